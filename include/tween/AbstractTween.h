#pragma once

namespace tween {

// Something that moves over time. Advanced by steps in seconds; main thread.
class AbstractTween {
public:
    virtual ~AbstractTween();

    // A heap copy of the same dynamic type, owned by the caller.
    virtual AbstractTween* clone() const = 0;
    virtual bool isFinished() const = 0;
    // Advances by step seconds and answers the part of the step not used. Never allocates.
    virtual float update(float step) = 0;
};

} // namespace tween
