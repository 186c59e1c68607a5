#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/core/Easing.h"
#include "ui/core/TransitionType.h"
#include "tween/Tween.h"
#include "util/Ref.h"

namespace ui {

class Component;

// Animates one property of one component (its background colour or its location) over a
// duration along an easing curve, through a tween whose setters write the component. A value
// type: copies retain the components and clone the tween. Main thread.
class Transition {
public:
    // How many floats `from` and `to` hold for the type: 4 (red, green, blue, alpha) for the
    // background colour, 2 (x, y) for the location, 0 for any other type value.
    static size_t getValueCount(int32_t type);

    // Reads getValueCount(type) floats from each of `from` and `to`. A type value other than 0
    // and 1 makes a transition without a tween, which never finishes. The component is retained.
    Transition(Component* component, TransitionType type, const float* from, const float* to, float duration,
        Easing easing = EASING_ELASTIC_IN);
    // For values that come from a script: arrays shorter than the type needs (or missing) are
    // logged and give a transition without a tween.
    Transition(Component* component, TransitionType type, const float* from, size_t fromCount, const float* to,
        size_t toCount, float duration, Easing easing = EASING_ELASTIC_IN);
    Transition(const Transition& other);
    Transition& operator=(const Transition& other);
    ~Transition();

    // Advances by the step; answers the part of the step not used.
    float update(float seconds);
    // False without a tween.
    bool isFinished() const;
    // Runs the next transition's animation after this one's: this transition's tween becomes a
    // sequence of a copy of its own and a copy of next's. Next's components are held as long as
    // this transition lives. Answers this transition.
    Transition& chain(const Transition& next);

    // Not retained for the caller.
    Component* getComponent() const { return m_component.get(); }
    int32_t getType() const { return m_type; }

private:
    void build(const float* from, const float* to, float duration, Easing easing);

    util::Ref<Component> m_component;
    int32_t m_type;
    tween::Tween m_tween;
    // The components of chained transitions.
    std::vector<util::Ref<Component>> m_chained;
};

} // namespace ui
