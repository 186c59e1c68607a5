/*
 * A value-like handle that owns one heap-allocated tween or none: copying clones it, moving takes
 * the pointer and empties the source, destruction deletes it.
 */
#include "tween/Tween.h"

#include <utility>

namespace tween {

Tween::Tween(const AbstractTween& tween) : m_tween(tween.clone()) {}

Tween::Tween(const Tween& other) : m_tween(other.m_tween != nullptr ? other.m_tween->clone() : nullptr) {}

Tween::Tween(Tween&& other) noexcept : m_tween(std::exchange(other.m_tween, nullptr)) {}

Tween& Tween::operator=(const Tween& other)
{
    if (this != &other) {
        // The other handle may be owned by our own tween (a child of a group): clone first.
        AbstractTween* copy = other.m_tween != nullptr ? other.m_tween->clone() : nullptr;
        delete m_tween;
        m_tween = copy;
    }
    return *this;
}

Tween& Tween::operator=(Tween&& other) noexcept
{
    if (this != &other) {
        // Taken out before the delete, since the other handle may live inside the tween being
        // deleted.
        AbstractTween* taken = std::exchange(other.m_tween, nullptr);
        delete m_tween;
        m_tween = taken;
    }
    return *this;
}

Tween::~Tween()
{
    delete m_tween;
}

bool Tween::isFinished() const
{
    return m_tween != nullptr && m_tween->isFinished();
}

float Tween::update(float step)
{
    // An empty handle uses none of the step, yet it does not count as finished.
    return m_tween != nullptr ? m_tween->update(step) : step;
}

} // namespace tween
