#pragma once

#include <vector>

#include "tween/AbstractTween.h"
#include "tween/Tween.h"

namespace tween {

// Runs its children one after another; time left over when one finishes flows into the next
// within the same step.
class Sequence : public AbstractTween {
public:
    // Appends a clone of the handle's tween.
    void add(const Tween& tween);

    Sequence* clone() const override;
    // True when every child is finished (also when there are none).
    bool isFinished() const override;
    // A step that is not above 0 (NaN included) changes nothing and is answered as is.
    float update(float step) override;

private:
    std::vector<Tween> m_children;
};

} // namespace tween
