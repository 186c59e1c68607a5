/*
 * Runs children side by side: each gets the whole step, and the smallest unused part is returned,
 * so the child needing the most time decides. Without children the step comes back whole.
 */
#include "tween/Group.h"

namespace tween {

void Group::add(const Tween& tween)
{
    m_children.push_back(tween);
}

Group* Group::clone() const
{
    return new Group(*this);
}

bool Group::isFinished() const
{
    for (const Tween& child : m_children) {
        if (!child.isFinished()) {
            return false;
        }
    }
    return true;
}

float Group::update(float step)
{
    float left = step;
    for (Tween& child : m_children) {
        const float answer = child.update(step);
        if (answer < left) {
            left = answer;
        }
    }
    return left;
}

} // namespace tween
