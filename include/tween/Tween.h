#pragma once

#include "tween/AbstractTween.h"

namespace tween {

// Value handle that owns one heap tween, or nothing.
class Tween {
public:
    Tween() = default;
    // Holds a clone of the tween.
    Tween(const AbstractTween& tween);
    Tween(const Tween& other);
    Tween(Tween&& other) noexcept;
    // Clones the other's tween before deleting its own, so the other may live inside it.
    Tween& operator=(const Tween& other);
    Tween& operator=(Tween&& other) noexcept;
    ~Tween();

    // False when empty.
    bool isFinished() const;
    // The tween's answer; the whole step when empty.
    float update(float step);

private:
    AbstractTween* m_tween = nullptr;
};

} // namespace tween
