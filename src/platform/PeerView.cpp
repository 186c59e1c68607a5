/*
 * Holds what view backends share: the list of attached views, the surface's charge against a
 * memory budget, and the passing of input and notifications to the client. m_charged is what the
 * view owes its budget, given back when the budget changes or the view dies. Input goes through
 * m_translator, and the resulting events reach the client one by one. Without a client,
 * notifications are dropped.
 */
#include "platform/PeerView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/PeerViewClient.h"
#include "util/Log.h"

namespace platform {

namespace {

// The attached views, the one that entered its window last at the back. Main thread.
std::vector<PeerView*>& attachedViews()
{
    static std::vector<PeerView*> views;
    return views;
}

// A surface's bytes: 4 a backing pixel, in one buffer.
uint64_t surfaceBytes(double pixelsWide, double pixelsHigh)
{
    // NaN, infinite and non-positive sides count as 0, and fractions round up: 100.5 x 50 gives
    // 101 * 50 * 4 = 20200 bytes.
    auto side = [](double pixels) { return std::isfinite(pixels) && pixels > 0.0 ? std::ceil(pixels) : 0.0; };
    return static_cast<uint64_t>(side(pixelsWide) * side(pixelsHigh)) * 4;
}

} // namespace

PeerView::PeerView() = default;

PeerView::~PeerView()
{
    markDetached();
    if (m_budget.get() != nullptr) {
        m_budget->giveBack(m_charged);
    }
}

void PeerView::setMemoryBudget(util::ByteBudget* budget)
{
    if (budget == m_budget.get()) {
        return;
    }
    if (m_budget.get() != nullptr) {
        m_budget->giveBack(m_charged);
    }
    m_budget = util::Ref<util::ByteBudget>(budget);
    if (budget != nullptr && !budget->reserve(m_charged)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PeerView: the surface's " << m_charged
                                          << " bytes do not fit in the memory budget; it stays uncharged.";
        // Nothing was reserved, so nothing may be given back later; the next chargeSurface() asks
        // for the full size.
        m_charged = 0;
    }
}

bool PeerView::chargeSurface(double pixelsWide, double pixelsHigh, const char* caller)
{
    const uint64_t bytes = surfaceBytes(pixelsWide, pixelsHigh);
    if (m_budget.get() == nullptr || bytes == m_charged) {
        // Recorded even with no budget, so setMemoryBudget() knows how much to reserve later.
        m_charged = bytes;
        return true;
    }
    // Only the difference moves: growing from 4000 to 10000 bytes reserves 6000.
    if (bytes < m_charged) {
        m_budget->giveBack(m_charged - bytes);
    } else if (!m_budget->reserve(bytes - m_charged)) {
        // The view's own charge counts as available: limit 100 and used 80, of which 30 here,
        // leaves 50. std::min keeps the unsigned subtraction from wrapping if used exceeds the
        // limit.
        const uint64_t limit = m_budget->getLimit();
        UTIL_LOG(util::LOG_LEVEL_WARNING) << caller << ": a surface of " << pixelsWide << " x " << pixelsHigh
                                          << " needs " << bytes << " bytes, more than the "
                                          << limit - std::min(m_budget->getUsed(), limit) + m_charged
                                          << " the memory budget of " << limit << " leaves it; the size stays.";
        return false;
    }
    m_charged = bytes;
    return true;
}

void PeerView::getSurfaceSize(double& width, double& height) const
{
    const PeerRect frame = getFrame();
    width = frame.width * getBackingScale();
    height = frame.height * getBackingScale();
}

PeerView* PeerView::getLastAttached()
{
    const auto& views = attachedViews();
    return views.empty() ? nullptr : views.back();
}

void PeerView::markAttached()
{
    // Removed first, so a view is listed once and attaching again moves it to the back.
    markDetached();
    attachedViews().push_back(this);
}

void PeerView::markDetached()
{
    auto& views = attachedViews();
    // Does nothing for a view not in the list, so the destructor can call it after a detach.
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

PeerView::X11Drawable PeerView::getX11Drawable() const
{
    return {};
}

bool PeerView::readKeyboard(KeyMap& map) const
{
    map.fill(0);
    return false;
}

bool PeerView::readPointer(double& x, double& y) const
{
    x = 0.0;
    y = 0.0;
    return false;
}

bool PeerView::deliver(const NativeInput& input, double when, std::shared_ptr<bool> alive)
{
    PeerEvent events[InputTranslator::MAX_EVENTS];
    const size_t count = m_translator.translate(input, when, events);
    bool handled = false;
    for (size_t i = 0; i < count; ++i) {
        // Tested before each event, as the previous callback may also have cleared the client.
        if (!*alive || m_client == nullptr) {
            break;
        }
        // The client may delete this view: nothing of it is touched once `alive` turns false.
        handled = m_client->peerEvent(events[i]) || handled;
    }
    return handled;
}

void PeerView::notifyAttached()
{
    if (m_client != nullptr) {
        m_client->peerAttached();
    }
}

void PeerView::notifyDetaching()
{
    if (m_client != nullptr) {
        m_client->peerDetaching();
    }
}

void PeerView::notifyDraw()
{
    if (m_client != nullptr) {
        m_client->peerDraw();
    }
}

void PeerView::notifyReshape()
{
    if (m_client != nullptr) {
        m_client->peerReshape();
    }
}

void PeerView::notifyPointerLeft()
{
    if (m_client != nullptr) {
        m_client->peerPointerLeft();
    }
}

void PeerView::notifyVisibility(bool viewable)
{
    if (m_client != nullptr) {
        m_client->peerVisibilityChanged(viewable);
    }
}

} // namespace platform
