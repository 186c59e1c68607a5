/*
 * Constructors that pass an optional owner and the frame kind to Window.
 */
#include "ui/widgets/windows/Frame.h"

namespace ui {

Frame::Frame(NativePanel* owner) : Window(owner, KIND_FRAME) {}

Frame::Frame(Window* owner) : Window(owner, KIND_FRAME) {}

Frame::Frame() : Window(KIND_FRAME) {}

Frame::~Frame() = default;

} // namespace ui
