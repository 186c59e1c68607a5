#include "tween/Single.h"

namespace tween {

Single::Single(SetterFunction setter, void* target, EasingFunction easing, float from, float to, float duration)
    : m_from(from), m_to(to), m_duration(duration), m_setter(setter), m_easing(easing), m_target(target)
{
}

Single* Single::clone() const
{
    return new Single(*this);
}

bool Single::isFinished() const
{
    // Written so that a NaN duration counts as finished.
    return !(m_elapsed < m_duration);
}

float Single::update(float step)
{
    const float start = m_elapsed;
    // Elapsed stays within 0..duration whatever the step or duration (NaN included).
    const float limit = m_duration > 0.0f ? m_duration : 0.0f;
    float elapsed = start + step;
    if (!(elapsed < limit)) {
        elapsed = elapsed == elapsed ? limit : start;
    }
    if (!(elapsed > 0.0f)) {
        elapsed = 0.0f;
    }
    m_elapsed = elapsed;

    // Without a duration the tween is at its end.
    float progress = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
    if (!(progress <= 1.0f)) {
        progress = 1.0f; // an infinite duration reached by an infinite step
    }
    const float eased = m_easing != nullptr ? m_easing(progress) : 0.0f;
    if (m_setter != nullptr) {
        m_setter(m_target, m_from + eased * (m_to - m_from));
    }

    // A tween already past a shortened duration uses none of the step; the answer never
    // exceeds the step.
    const float needed = limit > start ? limit - start : 0.0f;
    const float unused = step - needed;
    return unused > 0.0f ? unused : 0.0f;
}

float Single::getDuration() const
{
    return m_duration;
}

EasingFunction Single::getEasing() const
{
    return m_easing;
}

float Single::getFrom() const
{
    return m_from;
}

SetterFunction Single::getSetter() const
{
    return m_setter;
}

float Single::getTo() const
{
    return m_to;
}

void Single::setDuration(float duration)
{
    m_duration = duration;
}

void Single::setEasing(EasingFunction easing)
{
    m_easing = easing;
}

void Single::setFrom(float from)
{
    m_from = from;
}

void Single::setSetter(SetterFunction setter)
{
    m_setter = setter;
}

void Single::setTo(float to)
{
    m_to = to;
}

} // namespace tween
