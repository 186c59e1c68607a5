#pragma once

#include "tween/AbstractTween.h"

namespace tween {

// Receives each new value for the target it was given.
typedef void (*SetterFunction)(void* target, float value);
// Maps progress 0..1 to an eased fraction.
typedef float (*EasingFunction)(float progress);

// Moves one value from a start to an end over a duration along an easing curve.
// A duration that is not above 0 ends at once: the first update sets the end value.
class Single : public AbstractTween {
public:
    // The target is passed to the setter and not owned; setter and easing may be null.
    Single(SetterFunction setter, void* target, EasingFunction easing, float from, float to, float duration);

    Single* clone() const override;
    bool isFinished() const override;
    // Sets the current value (also when finished or for a step of 0) and answers
    // the part of the step after the end.
    float update(float step) override;

    float getDuration() const;
    EasingFunction getEasing() const;
    float getFrom() const;
    SetterFunction getSetter() const;
    float getTo() const;
    void setDuration(float duration);
    void setEasing(EasingFunction easing);
    void setFrom(float from);
    void setSetter(SetterFunction setter);
    void setTo(float to);

private:
    float m_from;
    float m_to;
    float m_duration;
    float m_elapsed = 0.0f;
    SetterFunction m_setter;
    EasingFunction m_easing;
    void* m_target;
};

} // namespace tween
