/*
 * Animates a component's background colour or location between two sets of values. The
 * constructors choose one setter per value by the type and group one tween for each, and update
 * passes elapsed seconds on to that group. Chaining replaces the tween with a sequence of both
 * transitions' tweens. The tweens get only raw component pointers, so the transition holds
 * references to its own component and to the chained ones.
 */
#include "ui/core/Transition.h"

#include <utility>

#include "tween/Group.h"
#include "tween/Sequence.h"
#include "tween/Single.h"
#include "ui/core/Component.h"
#include "util/Log.h"

namespace ui {

namespace {

// The setters write a channel or a coordinate and keep the rest as it is.
void setChannel(void* target, int channel, float value)
{
    // The colour is read afresh on each call, so the four tweens of a group build on each other's
    // writes: after setRed, setGreen finds the new red and keeps it. The channel must be 0 to 3.
    if (auto* component = static_cast<Component*>(target)) {
        const Color color = component->getBackgroundColor();
        float c[4] = {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
        c[channel] = value;
        component->setBackgroundColor(Color(c[0], c[1], c[2], c[3]));
    }
}

void setRed(void* target, float value) { setChannel(target, 0, value); }
void setGreen(void* target, float value) { setChannel(target, 1, value); }
void setBlue(void* target, float value) { setChannel(target, 2, value); }
void setAlpha(void* target, float value) { setChannel(target, 3, value); }

void setX(void* target, float value)
{
    if (auto* component = static_cast<Component*>(target)) {
        // The cast cuts toward zero: 12.9 lands on 12 and -0.5 on 0.
        component->setLocation(static_cast<int>(value), component->getY());
    }
}

void setY(void* target, float value)
{
    if (auto* component = static_cast<Component*>(target)) {
        component->setLocation(component->getX(), static_cast<int>(value));
    }
}

} // namespace

size_t Transition::getValueCount(int32_t type)
{
    switch (type) {
    case TRANSITION_TYPE_BACKGROUND_COLOR: return 4;
    case TRANSITION_TYPE_LOCATION: return 2;
    default: return 0;
    }
}

// No lengths come with these arrays: each must hold at least getValueCount(type) values, since
// build reads that many unchecked.
Transition::Transition(Component* component, TransitionType type, const float* from, const float* to,
    float duration, Easing easing)
    : m_component(component), m_type(type)
{
    build(from, to, duration, easing);
}

Transition::Transition(Component* component, TransitionType type, const float* from, size_t fromCount,
    const float* to, size_t toCount, float duration, Easing easing)
    : m_component(component), m_type(type)
{
    const size_t needed = getValueCount(type);
    // A location needs 2 values, so counts of 2 and 1 are refused and the tween stays as
    // default-made. An unknown type needs 0 and passes even with null arrays; build then returns
    // before reading them.
    if ((from == nullptr && needed > 0) || (to == nullptr && needed > 0) || fromCount < needed || toCount < needed) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Transition: type " << type << " needs " << needed
                                          << " values in 'from' and 'to'.";
        return;
    }
    build(from, to, duration, easing);
}

void Transition::build(const float* from, const float* to, float duration, Easing easing)
{
    const tween::EasingFunction curve = getEasingFunction(easing);
    static const tween::SetterFunction colorSetters[4] = {setRed, setGreen, setBlue, setAlpha};
    static const tween::SetterFunction locationSetters[2] = {setX, setY};
    const tween::SetterFunction* setters = nullptr;
    if (m_type == TRANSITION_TYPE_BACKGROUND_COLOR) {
        setters = colorSetters;
    } else if (m_type == TRANSITION_TYPE_LOCATION) {
        setters = locationSetters;
    } else {
        return;
    }
    tween::Group group;
    for (size_t i = 0; i < getValueCount(m_type); ++i) {
        group.add(tween::Single(setters[i], m_component.get(), curve, from[i], to[i], duration));
    }
    m_tween = group;
}

Transition::Transition(const Transition& other) = default;

// Everything the other transition holds is retained before anything of this one is released.
Transition& Transition::operator=(const Transition& other)
{
    if (this != &other) {
        Transition copy(other);
        m_component = std::move(copy.m_component);
        m_type = copy.m_type;
        m_tween = copy.m_tween;
        m_chained = std::move(copy.m_chained);
    }
    return *this;
}

Transition::~Transition() = default;

float Transition::update(float seconds) { return m_tween.update(seconds); }

bool Transition::isFinished() const { return m_tween.isFinished(); }

Transition& Transition::chain(const Transition& next)
{
    // Next may be this transition itself: everything is read before anything changes.
    std::vector<util::Ref<Component>> written = next.m_chained;
    // The sequence will also write to next's component, so a reference to it must be kept here. If
    // next has already chained C, the list is C, then next's own component.
    written.push_back(next.m_component);
    tween::Sequence sequence;
    sequence.add(m_tween);
    sequence.add(next.m_tween);
    for (util::Ref<Component>& c : written) {
        m_chained.push_back(std::move(c));
    }
    m_tween = sequence;
    return *this;
}

} // namespace ui
