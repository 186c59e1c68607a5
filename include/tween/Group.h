#pragma once

#include <vector>

#include "tween/AbstractTween.h"
#include "tween/Tween.h"

namespace tween {

// Runs its children side by side.
class Group : public AbstractTween {
public:
    // Appends a clone of the handle's tween.
    void add(const Tween& tween);

    Group* clone() const override;
    // True when every child is finished (also when there are none).
    bool isFinished() const override;
    // Updates every child with the whole step and answers the time left after the child
    // that needed most.
    float update(float step) override;

private:
    std::vector<Tween> m_children;
};

} // namespace tween
