#include "platform/PeerView.h"

#include "platform/PeerViewClient.h"

namespace platform {

PeerView::PeerView() = default;

PeerView::~PeerView() = default;

PeerView::X11Drawable PeerView::getX11Drawable() const
{
    return {};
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
