/*
 * Runs children one after another: each unfinished child gets what the one before it left of the
 * step, until nothing remains.
 */
#include "tween/Sequence.h"

namespace tween {

void Sequence::add(const Tween& tween)
{
    m_children.push_back(tween);
}

Sequence* Sequence::clone() const
{
    return new Sequence(*this);
}

bool Sequence::isFinished() const
{
    for (const Tween& child : m_children) {
        if (!child.isFinished()) {
            return false;
        }
    }
    return true;
}

float Sequence::update(float step)
{
    // Zero, negative and NaN steps go straight back, so no child is touched.
    if (!(step > 0.0f)) {
        return step;
    }
    float left = step;
    for (Tween& child : m_children) {
        if (child.isFinished()) {
            continue;
        }
        left = child.update(left);
        if (!(left > 0.0f)) {
            return left;
        }
    }
    return left;
}

} // namespace tween
