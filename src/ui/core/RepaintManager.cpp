#include "ui/core/RepaintManager.h"

namespace ui {

RepaintManager::~RepaintManager() = default;

} // namespace ui
