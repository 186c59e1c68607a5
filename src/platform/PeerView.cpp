#include "platform/PeerView.h"

#include <algorithm>
#include <vector>

#include "platform/PeerViewClient.h"

namespace platform {

namespace {

// The attached views, the one that entered its window last at the back. Main thread.
std::vector<PeerView*>& attachedViews()
{
    static std::vector<PeerView*> views;
    return views;
}

} // namespace

PeerView::PeerView() = default;

PeerView::~PeerView()
{
    markDetached();
}

PeerView* PeerView::getLastAttached()
{
    const auto& views = attachedViews();
    return views.empty() ? nullptr : views.back();
}

void PeerView::markAttached()
{
    markDetached();
    attachedViews().push_back(this);
}

void PeerView::markDetached()
{
    auto& views = attachedViews();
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
