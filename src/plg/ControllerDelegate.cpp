/*
 * Keeps a mutex-guarded list of change listeners, free of nulls and duplicates, and calls them in
 * the order they were added.
 */
#include "plg/ControllerDelegate.h"

#include <algorithm>

namespace plg {

void ControllerDelegate::addChangeListener(ChangeListener* listener)
{
    const std::lock_guard<std::mutex> lock(m_listenersLock);
    if (listener != nullptr && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void ControllerDelegate::removeChangeListener(ChangeListener* listener)
{
    const std::lock_guard<std::mutex> lock(m_listenersLock);
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void ControllerDelegate::notifyChanged()
{
    // The lock is held during the callbacks, so a listener must not add or remove listeners from
    // controllerChanged.
    const std::lock_guard<std::mutex> lock(m_listenersLock);
    for (ChangeListener* listener : m_listeners) {
        listener->controllerChanged();
    }
}

} // namespace plg
