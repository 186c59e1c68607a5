/* Script module ui: the toolkit and the document. A widget joins with one %include below (and
   one line in the document's component registry); its cast with one line in the casts. */
%module ui

%include "runtime.i"

%{
#include "bindings/state.h"
#include "ui/core/Object.h"
#include "ui/core/Point.h"
#include "ui/core/Dimension.h"
#include "ui/core/Insets.h"
#include "ui/core/Rectangle.h"
#include "ui/core/Truncate.h"
#include "ui/core/Easing.h"
#include "ui/core/Axis.h"
#include "ui/core/Orientation.h"
#include "ui/core/HorizontalAlignment.h"
#include "ui/core/BorderLayoutLocation.h"
#include "ui/core/FocusTraversalDirection.h"
#include "ui/core/TransitionType.h"
#include "ui/graphics/BlendFactor.h"
#include "ui/graphics/PaintPattern.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/AffineTransform.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/LineMetrics.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/core/Event.h"
#include "ui/core/EventListener.h"
#include "ui/core/ActionListener.h"
#include "ui/core/AdjustmentListener.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/ComponentListener.h"
#include "ui/core/FocusListener.h"
#include "ui/core/ItemListener.h"
#include "ui/core/KeyListener.h"
#include "ui/core/MenuDragMouseListener.h"
#include "ui/core/MenuKeyListener.h"
#include "ui/core/MouseListener.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseMotionListener.h"
#include "ui/core/MouseMotionAdapter.h"
#include "ui/core/MouseWheelListener.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/core/ListDataListener.h"
#include "ui/core/ListSelectionListener.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/InputEvent.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/AdjustmentEvent.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/ItemEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/ListDataEvent.h"
#include "ui/core/ListSelectionEvent.h"
#include "ui/core/KeyStroke.h"
#include "ui/core/Adjustable.h"
#include "ui/core/ItemSelectable.h"
#include "ui/core/Border.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/LineBorder.h"
#include "ui/core/ComponentUi.h"
#include "ui/core/LayoutManager.h"
#include "ui/core/Component.h"
#include "ui/core/Container.h"
#include "ui/core/AbsoluteLayout.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/CardLayout.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/GridLayout.h"
#include "ui/core/Box.h"
#include "ui/core/PropertyChangeSupport.h"
#include "ui/core/ComponentSearch.h"
#include "ui/core/Utilities.h"
#include "ui/core/PointerInfo.h"
#include "ui/core/Action.h"
#include "ui/core/AbstractAction.h"
#include "ui/core/String.h"
#include "ui/core/Integer.h"
#include "ui/core/Transition.h"
#include "ui/core/TransitionManager.h"
#include "ui/core/Global.h"
#include "ui/platform/NativePeer.h"
#include "ui/platform/Lock.h"
#include "ui/platform/RecursiveLock.h"
#include "ui/platform/AutoLock.h"
#include "ui/platform/TimerTask.h"
#include "ui/platform/Timer.h"
#include "ui/platform/VideoTimer.h"
#include "ui/platform/NativePanel.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/Separator.h"
#include "ui/widgets/Filler.h"
#include "ui/widgets/SpinnerIcon.h"
#include "ui/document/Document.h"

namespace ui {
// The enumerations' values in declaration order, for scripts.
HorizontalAlignment HORIZONTAL_ALIGNMENT[3] = {ALIGN_HORIZONTAL_CENTER, ALIGN_HORIZONTAL_LEFT, ALIGN_HORIZONTAL_RIGHT};
Axis AXIS[2] = {AXIS_X, AXIS_Y};
NativePeerType NATIVE_PEER_TYPE[3] = {NATIVE_PEER_TYPE_HIVIEW, NATIVE_PEER_TYPE_HWND, NATIVE_PEER_TYPE_NSVIEW};
Orientation ORIENTATION[2] = {ORIENT_HORIZONTAL, ORIENT_VERTICAL};
FontStyle FONT_STYLE[4] = {FONT_STYLE_PLAIN, FONT_STYLE_BOLD, FONT_STYLE_ITALIC, FONT_STYLE_UNDERLINE};
FocusTraversalDirection FOCUS_TRAVERSAL_DIRECTION[2] = {FOCUS_TRAVERSAL_DIRECTION_BACKWARD, FOCUS_TRAVERSAL_DIRECTION_FORWARD};
AdjustmentEventType ADJUSTMENT_EVENT_TYPE[1] = {ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED};
AdjustmentType ADJUSTMENT_TYPE[5] = {ADJUSTMENT_TYPE_BLOCK_DECREMENT, ADJUSTMENT_TYPE_BLOCK_INCREMENT, ADJUSTMENT_TYPE_TRACK, ADJUSTMENT_TYPE_UNIT_DECREMENT, ADJUSTMENT_TYPE_UNIT_INCREMENT};
ComponentEventType COMPONENT_EVENT_TYPE[4] = {COMPONENT_EVENT_TYPE_HIDDEN, COMPONENT_EVENT_TYPE_MOVED, COMPONENT_EVENT_TYPE_RESIZED, COMPONENT_EVENT_TYPE_SHOWN};
EventModifier EVENT_MODIFIER[7] = {EVENT_MODIFIER_ALT, EVENT_MODIFIER_BUTTON1, EVENT_MODIFIER_BUTTON2, EVENT_MODIFIER_BUTTON3, EVENT_MODIFIER_CONTROL, EVENT_MODIFIER_META, EVENT_MODIFIER_SHIFT};
FocusEventType FOCUS_EVENT_TYPE[2] = {FOCUS_EVENT_TYPE_GAINED, FOCUS_EVENT_TYPE_LOST};
ItemEventType ITEM_EVENT_TYPE[2] = {ITEM_EVENT_TYPE_DESELECTED, ITEM_EVENT_TYPE_SELECTED};
KeyEventType KEY_EVENT_TYPE[3] = {KEY_EVENT_TYPE_PRESSED, KEY_EVENT_TYPE_RELEASED, KEY_EVENT_TYPE_TYPED};
MouseButton MOUSE_BUTTON[4] = {MOUSE_BUTTON_NONE, MOUSE_BUTTON1, MOUSE_BUTTON2, MOUSE_BUTTON3};
MouseEventType MOUSE_EVENT_TYPE[8] = {MOUSE_EVENT_TYPE_CLICKED, MOUSE_EVENT_TYPE_DRAGGED, MOUSE_EVENT_TYPE_ENTERED, MOUSE_EVENT_TYPE_EXITED, MOUSE_EVENT_TYPE_MOVED, MOUSE_EVENT_TYPE_PRESSED, MOUSE_EVENT_TYPE_RELEASED, MOUSE_EVENT_TYPE_WHEEL};
ScrollType SCROLL_TYPE[2] = {SCROLL_TYPE_BLOCK, SCROLL_TYPE_WHEEL};
WindowEventType WINDOW_EVENT_TYPE[10] = {WINDOW_EVENT_TYPE_ACTIVATED, WINDOW_EVENT_TYPE_CLOSED, WINDOW_EVENT_TYPE_CLOSING, WINDOW_EVENT_TYPE_DEACTIVATED, WINDOW_EVENT_TYPE_DEICONIFIED, WINDOW_EVENT_TYPE_GAINED_FOCUS, WINDOW_EVENT_TYPE_ICONIFIED, WINDOW_EVENT_TYPE_LOST_FOCUS, WINDOW_EVENT_TYPE_OPENED, WINDOW_EVENT_TYPE_STATE_CHANGED};
BorderLayoutLocation BORDER_LAYOUT_LOCATION[5] = {BORDER_LAYOUT_LOCATION_CENTER, BORDER_LAYOUT_LOCATION_EAST, BORDER_LAYOUT_LOCATION_NORTH, BORDER_LAYOUT_LOCATION_SOUTH, BORDER_LAYOUT_LOCATION_WEST};
AffineTransformType AFFINE_TRANSFORM_TYPE[10] = {AFFINE_TRANSFORM_TYPE_FLIP, AFFINE_TRANSFORM_TYPE_GENERAL_ROTATION, AFFINE_TRANSFORM_TYPE_GENERAL_SCALE, AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM, AFFINE_TRANSFORM_TYPE_IDENTITY, AFFINE_TRANSFORM_TYPE_MASK_ROTATION, AFFINE_TRANSFORM_TYPE_MASK_SCALE, AFFINE_TRANSFORM_TYPE_QUADRANT_ROTATION, AFFINE_TRANSFORM_TYPE_TRANSLATION, AFFINE_TRANSFORM_TYPE_UNIFORM_SCALE};
BlendFactor BLEND_FACTOR[4] = {BLEND_FACTOR_ONE, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ZERO};
Easing EASING[23] = {EASING_BACK_IN, EASING_BACK_IN_OUT, EASING_BACK_OUT, EASING_BOUNCE_IN, EASING_BOUNCE_IN_OUT, EASING_BOUNCE_OUT, EASING_CIRCLE_IN, EASING_CIRCLE_IN_OUT, EASING_CIRCLE_OUT, EASING_CUBIC_IN, EASING_CUBIC_IN_OUT, EASING_CUBIC_OUT, EASING_ELASTIC_IN, EASING_ELASTIC_IN_OUT, EASING_ELASTIC_OUT, EASING_EXPONENTIAL_IN, EASING_EXPONENTIAL_IN_OUT, EASING_EXPONENTIAL_OUT, EASING_LINEAR, EASING_NONE, EASING_QUAD_IN, EASING_QUAD_IN_OUT, EASING_QUAD_OUT};
TransitionType TRANSITION_TYPE[2] = {TRANSITION_TYPE_BACKGROUND_COLOR, TRANSITION_TYPE_LOCATION};
}

// Components handed to scripts by the document arrive typed by their registered type.
static void pushDocumentComponent(lua_State* L, const ui::Document* document, ui::Component* component)
{
    if (component == nullptr) {
        lua_pushnil(L);
        return;
    }
    const char* typeName = document->getComponentSwigType(component);
    void* object = document->getComponentAddress(component);
    if (typeName != nullptr && object != nullptr && bindings::pushObject(L, object, typeName, false)) {
        return;
    }
    bindings::pushPointer(L, component, SWIGTYPE_p_ui__Component, 0);
}
%}

%include <stdint.i>

%import "util.i"

/* What scripts do not reach. */
%ignore operator=;
%ignore operator!=;
%ignore ui::Document::Document(NativePeerType, NativePanel*);
%ignore ui::Document::isClosing;
%ignore ui::Document::getState;
%ignore ui::Utilities::getNativePanel(const Component&);

/* Operators as the metamethod "__eq", also callable as a method. */
%rename(__eq) operator==;

/* Objects made for the caller. */
%newobject ui::Timer::create;
%newobject ui::VideoTimer::create;
%newobject ui::Font::deriveFont;
%newobject ui::Font::deriveFontWithSize;
%newobject ui::Font::deriveFontWithStyle;
%newobject ui::Font::createFont;
%newobject ui::Box::createHorizontalGlue;
%newobject ui::Box::createVerticalGlue;
%newobject ui::Box::createRigidArea;

/* The document's components arrive typed by their registered type. */
%typemap(out) ui::Component* ui::Document::createComponent, ui::Component* ui::Document::getComponentByName
%{ pushDocumentComponent(L, arg1, $1); SWIG_arg++; %}
%typemap(out) ui::Container* ui::Document::getRootContentPane
%{ pushDocumentComponent(L, arg1, $1); SWIG_arg++; %}

/* A global is bound only to a wrapped object that is of the named type or derives from it. */
%typemap(in, checkfn="lua_isuserdata") void* object
%{ {
    swig_type_info* bound = bindings::findType(L, lua_tostring(L, $input - 1));
    $1 = nullptr;
    if (bound == nullptr || lua_islightuserdata(L, $input) || !SWIG_IsOK(SWIG_ConvertPtr(L, $input, &$1, bound, SWIG_POINTER_NO_NULL))) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), expected '%s' got '%s'", "$symname", $argnum,
                                bound != nullptr ? bound->str : "a bound class", bindings::typeName(L, $input));
        SWIG_fail;
    }
} %}
%typemap(typecheck) void* object "$1 = lua_isuserdata(L, $input);"

%include "ui/core/Object.h"
%include "ui/core/Point.h"
%include "ui/core/Dimension.h"
%include "ui/core/Insets.h"
%include "ui/core/Rectangle.h"
%include "ui/core/Truncate.h"
%include "ui/core/Easing.h"
%include "ui/core/Axis.h"
%include "ui/core/Orientation.h"
%include "ui/core/HorizontalAlignment.h"
%include "ui/core/BorderLayoutLocation.h"
%include "ui/core/FocusTraversalDirection.h"
%include "ui/core/TransitionType.h"
%include "ui/graphics/BlendFactor.h"
%include "ui/graphics/PaintPattern.h"
%include "ui/graphics/Color.h"
%include "ui/graphics/Gradient.h"
%include "ui/graphics/AffineTransform.h"
%include "ui/graphics/Icon.h"
%include "ui/graphics/Font.h"
%include "ui/graphics/LineMetrics.h"
%include "ui/graphics/FontMetrics.h"
%include "ui/core/Event.h"
%include "ui/core/EventListener.h"
%include "ui/core/ActionListener.h"
%include "ui/core/AdjustmentListener.h"
%include "ui/core/ChangeListener.h"
%include "ui/core/ComponentListener.h"
%include "ui/core/FocusListener.h"
%include "ui/core/ItemListener.h"
%include "ui/core/KeyListener.h"
%include "ui/core/MenuDragMouseListener.h"
%include "ui/core/MenuKeyListener.h"
%include "ui/core/MouseListener.h"
%include "ui/core/MouseAdapter.h"
%include "ui/core/MouseMotionListener.h"
%include "ui/core/MouseMotionAdapter.h"
%include "ui/core/MouseWheelListener.h"
%include "ui/core/PropertyChangeListener.h"
%include "ui/core/ListDataListener.h"
%include "ui/core/ListSelectionListener.h"
%include "ui/core/ComponentEvent.h"
%include "ui/core/InputEvent.h"
%include "ui/core/ActionEvent.h"
%include "ui/core/ChangeEvent.h"
%include "ui/core/AdjustmentEvent.h"
%include "ui/core/FocusEvent.h"
%include "ui/core/ItemEvent.h"
%include "ui/core/KeyEvent.h"
%include "ui/core/MouseEvent.h"
%include "ui/core/MouseWheelEvent.h"
%include "ui/core/PropertyChangeEvent.h"
%include "ui/core/ListDataEvent.h"
%include "ui/core/ListSelectionEvent.h"
%include "ui/core/KeyStroke.h"
%include "ui/core/Adjustable.h"
%include "ui/core/ItemSelectable.h"
%include "ui/core/Border.h"
%include "ui/core/EmptyBorder.h"
%include "ui/core/LineBorder.h"
%include "ui/core/ComponentUi.h"
%include "ui/core/LayoutManager.h"
%include "ui/core/Component.h"
%include "ui/core/Container.h"
%include "ui/core/AbsoluteLayout.h"
%include "ui/core/BorderLayout.h"
%include "ui/core/BoxLayout.h"
%include "ui/core/CardLayout.h"
%include "ui/core/FlowLayout.h"
%include "ui/core/GridLayout.h"
%include "ui/core/Box.h"
%include "ui/core/PropertyChangeSupport.h"
%include "ui/core/ComponentSearch.h"
%include "ui/core/Utilities.h"
%include "ui/core/PointerInfo.h"
%include "ui/core/Action.h"
%include "ui/core/AbstractAction.h"
%include "ui/core/String.h"
%include "ui/core/Integer.h"
%include "ui/core/Transition.h"
%include "ui/core/TransitionManager.h"
%include "ui/core/Global.h"
%include "ui/platform/NativePeer.h"
%include "ui/platform/Lock.h"
%include "ui/platform/RecursiveLock.h"
%include "ui/platform/AutoLock.h"
%include "ui/platform/TimerTask.h"
%include "ui/platform/Timer.h"
%include "ui/platform/VideoTimer.h"
%include "ui/platform/NativePanel.h"
%include "ui/widgets/Panel.h"
%include "ui/widgets/Separator.h"
%include "ui/widgets/Filler.h"
%include "ui/widgets/SpinnerIcon.h"
%include "ui/document/Document.h"

%clear void* object;

namespace ui {
HorizontalAlignment HORIZONTAL_ALIGNMENT[3];
Axis AXIS[2];
NativePeerType NATIVE_PEER_TYPE[3];
Orientation ORIENTATION[2];
FontStyle FONT_STYLE[4];
FocusTraversalDirection FOCUS_TRAVERSAL_DIRECTION[2];
AdjustmentEventType ADJUSTMENT_EVENT_TYPE[1];
AdjustmentType ADJUSTMENT_TYPE[5];
ComponentEventType COMPONENT_EVENT_TYPE[4];
EventModifier EVENT_MODIFIER[7];
FocusEventType FOCUS_EVENT_TYPE[2];
ItemEventType ITEM_EVENT_TYPE[2];
KeyEventType KEY_EVENT_TYPE[3];
MouseButton MOUSE_BUTTON[4];
MouseEventType MOUSE_EVENT_TYPE[8];
ScrollType SCROLL_TYPE[2];
WindowEventType WINDOW_EVENT_TYPE[10];
BorderLayoutLocation BORDER_LAYOUT_LOCATION[5];
AffineTransformType AFFINE_TRANSFORM_TYPE[10];
BlendFactor BLEND_FACTOR[4];
Easing EASING[23];
TransitionType TRANSITION_TYPE[2];
}

/* Down-casts: the same object as the named class, or nil. */
%define BINDINGS_CAST(NAME, FROM, TO)
%inline %{
ui::TO* NAME(ui::FROM* object) { return dynamic_cast<ui::TO*>(object); }
%}
%enddef
BINDINGS_CAST(castToContainer, Component, Container)
BINDINGS_CAST(castToPanel, Component, Panel)
BINDINGS_CAST(castToAbsoluteLayout, LayoutManager, AbsoluteLayout)
BINDINGS_CAST(castToBorderLayout, LayoutManager, BorderLayout)
BINDINGS_CAST(castToBoxLayout, LayoutManager, BoxLayout)
BINDINGS_CAST(castToCardLayout, LayoutManager, CardLayout)
BINDINGS_CAST(castToFlowLayout, LayoutManager, FlowLayout)
BINDINGS_CAST(castToGridLayout, LayoutManager, GridLayout)
