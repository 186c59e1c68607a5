#include "tween/AbstractTween.h"

namespace tween {

AbstractTween::~AbstractTween() {}

} // namespace tween
