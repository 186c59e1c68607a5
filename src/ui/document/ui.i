/* Script module ui: the toolkit and the document. A widget joins with one %include below and its
   line in the list of component types (include/ui/document/ComponentTypeList.h), which also
   gives its down-cast.

   Index (search for "--- N."):
     1. Headers the wrapper compiles with, and the wrapper's helpers: document components,
        graphics lent to scripts, listeners, script documents.
     2. What scripts do not reach: %ignore lists (and hidden.i).
     3. Named values: class constants as read-only variables.
     4. Typemaps: operators, objects made for the caller, document components, globals, graphics,
        point lists, files, readers, timers, lists.
     5. Classes, lowest layer first: base, core, graphics, platform, then the widget families
        (panes, windows, lists, buttons, menus, text, dialogs), the document windows and the
        document. What scripts must not see of a header is %ignored before its %include.
     6. Extensions (%extend): what scripts call beyond the headers.
     7. Arrays of enumeration values.
     8. Down-casts. */
%module ui

%include "runtime.i"

/* --- 1. Headers and helpers. */
%{
#include <algorithm>

#include "bindings/state.h"
// The headers of the classes %included below (generated from them at configure time).
#include "ui_module_headers.h"
// The graphics lent to scripts.
#include "ui/graphics/Graphics2d.h"
#include "ui/document/ScriptGraphics.h"

namespace ui {
// The byte size of each storage type, in the storage types' order.
int32_t COLOR_MODEL_STORAGE_SIZE[7] = {1, 4, 4, 2, 1, 4, 2};
// The enumerations' values in declaration order, for scripts.
ColorModelStorage COLOR_MODEL_STORAGE[7] = {COLOR_MODEL_STORAGE_BYTE, COLOR_MODEL_STORAGE_FLOAT, COLOR_MODEL_STORAGE_INT, COLOR_MODEL_STORAGE_SHORT, COLOR_MODEL_STORAGE_UNSIGNED_BYTE, COLOR_MODEL_STORAGE_UNSIGNED_INT, COLOR_MODEL_STORAGE_UNSIGNED_SHORT};
ColorSpaceType COLOR_SPACE_TYPE[5] = {COLOR_SPACE_TYPE_CIEXYZ, COLOR_SPACE_TYPE_GRAY, COLOR_SPACE_TYPE_LINEAR_RGB, COLOR_SPACE_TYPE_PYCC, COLOR_SPACE_TYPE_SRGB};
ColorSpaceGroup COLOR_SPACE_GROUP[25] = {COLOR_SPACE_GROUP_CMY, COLOR_SPACE_GROUP_CMYK, COLOR_SPACE_GROUP_GENERIC2, COLOR_SPACE_GROUP_GENERIC3, COLOR_SPACE_GROUP_GENERIC4, COLOR_SPACE_GROUP_GENERIC5, COLOR_SPACE_GROUP_GENERIC6, COLOR_SPACE_GROUP_GENERIC7, COLOR_SPACE_GROUP_GENERIC8, COLOR_SPACE_GROUP_GENERIC9, COLOR_SPACE_GROUP_GENERIC10, COLOR_SPACE_GROUP_GENERIC11, COLOR_SPACE_GROUP_GENERIC12, COLOR_SPACE_GROUP_GENERIC13, COLOR_SPACE_GROUP_GENERIC14, COLOR_SPACE_GROUP_GENERIC15, COLOR_SPACE_GROUP_GRAY, COLOR_SPACE_GROUP_HLS, COLOR_SPACE_GROUP_HSV, COLOR_SPACE_GROUP_LAB, COLOR_SPACE_GROUP_LUV, COLOR_SPACE_GROUP_RGB, COLOR_SPACE_GROUP_XYZ, COLOR_SPACE_GROUP_YCBCR, COLOR_SPACE_GROUP_YXY};
ImageUpdateType IMAGE_UPDATE_TYPE[2] = {IMAGE_UPDATE_TYPE_DIMENSIONS, IMAGE_UPDATE_TYPE_PIXELS};
BufferedImageType BUFFERED_IMAGE_TYPE[2] = {BUFFERED_IMAGE_TYPE_INT_RGB, BUFFERED_IMAGE_TYPE_INT_RGBA};
ImageHint IMAGE_HINT[4] = {IMAGE_HINT_RANDOM, IMAGE_HINT_SCANLINES, IMAGE_HINT_SINGLE_PASS, IMAGE_HINT_TOPDOWNLEFTRIGHT};
ImageStatus IMAGE_STATUS[3] = {IMAGE_STATUS_ABORTED, IMAGE_STATUS_DONE, IMAGE_STATUS_ERROR};
HorizontalAlignment HORIZONTAL_ALIGNMENT[3] = {ALIGN_HORIZONTAL_CENTER, ALIGN_HORIZONTAL_LEFT, ALIGN_HORIZONTAL_RIGHT};
VerticalAlignment VERTICAL_ALIGNMENT[3] = {ALIGN_VERTICAL_BOTTOM, ALIGN_VERTICAL_CENTER, ALIGN_VERTICAL_TOP};
Axis AXIS[2] = {AXIS_X, AXIS_Y};
NativePeerType NATIVE_PEER_TYPE[3] = {NATIVE_PEER_TYPE_HIVIEW, NATIVE_PEER_TYPE_HWND, NATIVE_PEER_TYPE_NSVIEW};
Orientation ORIENTATION[2] = {ORIENT_HORIZONTAL, ORIENT_VERTICAL};
FontStyle FONT_STYLE[4] = {FONT_STYLE_PLAIN, FONT_STYLE_BOLD, FONT_STYLE_ITALIC, FONT_STYLE_UNDERLINE};
FocusTraversalDirection FOCUS_TRAVERSAL_DIRECTION[2] = {FOCUS_TRAVERSAL_DIRECTION_BACKWARD, FOCUS_TRAVERSAL_DIRECTION_FORWARD};
AdjustmentEventType ADJUSTMENT_EVENT_TYPE[2] = {ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED, AdjustmentEventType(0)};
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
Bias BIAS[2] = {BIAS_BACKWARD, BIAS_FORWARD};
ListSelectionMode LIST_SELECTION_MODE[3] = {LIST_SELECTION_MODE_MULTIPLE_INTERVAL, LIST_SELECTION_MODE_SINGLE, LIST_SELECTION_MODE_SINGLE_INTERVAL};
ScrollPaneLayoutLocation SCROLL_PANE_LAYOUT_LOCATION[9] = {SCROLL_PANE_LAYOUT_LOCATION_CENTER, SCROLL_PANE_LAYOUT_LOCATION_EAST, SCROLL_PANE_LAYOUT_LOCATION_NORTH, SCROLL_PANE_LAYOUT_LOCATION_NORTH_EAST, SCROLL_PANE_LAYOUT_LOCATION_NORTH_WEST, SCROLL_PANE_LAYOUT_LOCATION_SOUTH, SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST, SCROLL_PANE_LAYOUT_LOCATION_SOUTH_WEST, SCROLL_PANE_LAYOUT_LOCATION_WEST};
ScrollDirection SCROLL_DIRECTION[2] = {SCROLL_DIRECTION_DOWN, SCROLL_DIRECTION_UP};
ScrollBarPolicy SCROLL_BAR_POLICY[3] = {SCROLL_BAR_POLICY_ALWAYS, SCROLL_BAR_POLICY_AS_NEEDED, SCROLL_BAR_POLICY_NEVER};
ScrollPaneCorner SCROLL_PANE_CORNER[4] = {SCROLL_PANE_CORNER_TOP_LEFT, SCROLL_PANE_CORNER_TOP_RIGHT, SCROLL_PANE_CORNER_BOTTOM_RIGHT, SCROLL_PANE_CORNER_BOTTOM_LEFT};
TabLayout TAB_LAYOUT[2] = {TAB_LAYOUT_SCROLL, TAB_LAYOUT_WRAP};
TabPlacement TAB_PLACEMENT[4] = {TAB_PLACEMENT_BOTTOM, TAB_PLACEMENT_LEFT, TAB_PLACEMENT_RIGHT, TAB_PLACEMENT_TOP};
MessageType MESSAGE_TYPE[5] = {MESSAGE_TYPE_ERROR, MESSAGE_TYPE_INFORMATION, MESSAGE_TYPE_PLAIN, MESSAGE_TYPE_QUESTION, MESSAGE_TYPE_WARNING};
OptionType OPTION_TYPE[4] = {OPTION_TYPE_DEFAULT, OPTION_TYPE_OK_CANCEL, OPTION_TYPE_YES_NO, OPTION_TYPE_YES_NO_CANCEL};
OptionResult OPTION_RESULT[5] = {OPTION_RESULT_CANCEL, OPTION_RESULT_NO, OPTION_RESULT_OK, OPTION_RESULT_UNINITIALIZED, OPTION_RESULT_YES};
FileDialogMode FILE_DIALOG_MODE[2] = {FILE_DIALOG_OPEN, FILE_DIALOG_SAVE};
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

// A component's graphics belongs to the thread that draws the panel: a script gets a stand-in
// made from it (ui::ScriptGraphics), one per graphics for the call into Lua that asks,
// lent until that call returns.
static void releaseScriptGraphics(void* graphics) { delete static_cast<ui::ScriptGraphics*>(graphics); }

static bool lendGraphics(lua_State* L, ui::Graphics* graphics)
{
    if (graphics == nullptr) {
        lua_pushnil(L);
        return true;
    }
    auto* standIn = static_cast<ui::Graphics*>(bindings::findKeptForScope(L, graphics));
    if (standIn == nullptr) {
        void** slot = bindings::keepForScope(L, graphics, &releaseScriptGraphics);
        ui::GraphicsConfiguration configuration;
        if (auto* device = dynamic_cast<ui::Graphics2d*>(graphics)) {
            configuration = device->getDeviceConfiguration();
        }
        try {
            standIn = new ui::ScriptGraphics(configuration);
        } catch (const std::bad_alloc&) {
            SWIG_Lua_pusherrstring(L, "not enough memory");
            return false;
        }
        *slot = standIn;
    }
    bindings::pushLent(L, standIn, SWIGTYPE_p_ui__Graphics);
    return true;
}

// A point list's coordinates: one table of numbers, copied into memory the collector owns (an
// error leaves no allocation behind).
struct ScriptPoints {
    const float* values = nullptr;
    unsigned int count = 0;
};

static bool toPoints(lua_State* L, int index, ScriptPoints* points, const char* function)
{
    const size_t n = lua_objlen(L, index);
    if (n > UINT32_MAX / sizeof(float)) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), too many coordinates", function, index);
        return false;
    }
    auto* values = static_cast<float*>(lua_newuserdata(L, n * sizeof(float) + 1));
    for (size_t k = 0; k < n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k + 1));
        if (lua_type(L, -1) != LUA_TNUMBER) {
            lua_pop(L, 1);
            SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), element %d is not a number", function, index,
                                    static_cast<int>(k + 1));
            return false;
        }
        values[k] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    points->values = values;
    points->count = static_cast<unsigned int>(n);
    return true;
}

// A list's indices: one table of numbers, each a 32-bit unsigned index, copied into memory the
// collector owns (an error leaves no allocation behind).
static bool toIndices(lua_State* L, int index, const uint32_t** indices, uint32_t* count, const char* function)
{
    const size_t n = lua_objlen(L, index);
    if (n > UINT32_MAX / sizeof(uint32_t)) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), too many indices", function, index);
        return false;
    }
    auto* values = static_cast<uint32_t*>(lua_newuserdata(L, n * sizeof(uint32_t) + 1));
    for (size_t k = 0; k < n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k + 1));
        // stack: ..., values, element
        if (lua_type(L, -1) != LUA_TNUMBER) {
            lua_pop(L, 1);
            SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), element %d is not a number", function, index,
                                    static_cast<int>(k + 1));
            return false;
        }
        uint64_t bits = 0;
        if (!bindings::toInteger64(L, -1, true, &bits) || bits > UINT32_MAX) {
            lua_pop(L, 1);
            SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), element %d is not a 32-bit index", function, index,
                                    static_cast<int>(k + 1));
            return false;
        }
        values[k] = static_cast<uint32_t>(bits);
        lua_pop(L, 1);
    }
    *indices = values;
    *count = static_cast<uint32_t>(n);
    return true;
}

// A list's items: one table of wrapped objects (nil holes end it), into a vector.
static bool toItems(lua_State* L, int index, std::vector<ui::Object*>* items, const char* function)
{
    const size_t n = lua_objlen(L, index);
    for (size_t k = 0; k < n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k + 1));
        // stack: ..., element
        void* item = nullptr;
        if (lua_isnil(L, -1) || !SWIG_IsOK(bindings::convertPointer(L, -1, &item, SWIGTYPE_p_ui__Object, 0))) {
            lua_pop(L, 1);
            SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), element %d is not a ui::Object", function, index,
                                    static_cast<int>(k + 1));
            return false;
        }
        lua_pop(L, 1);
        items->push_back(static_cast<ui::Object*>(item));
    }
    return true;
}

// Whether the value at index is a file of Lua's io library (open or closed).
static bool isLuaFile(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(FILE*) || !lua_getmetatable(L, index)) {
        return false;
    }
    luaL_getmetatable(L, LUA_FILEHANDLE);
    const bool isFile = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isFile;
}

// Whether the document is the one whose Lua state runs the script (coroutines share its
// registry): the only document a script's reader is sure to be outlived by.
static bool isScriptDocument(lua_State* L, ui::Document* document)
{
    lua_State* own = document->getState();
    return own != nullptr && lua_topointer(own, LUA_REGISTRYINDEX) == lua_topointer(L, LUA_REGISTRYINDEX);
}

// The bytes a script's image of the size holds: none for a size the constructor refuses.
static uint64_t scriptImageBytes(int width, int height)
{
    if (width < 0 || height < 0 || width > ui::BufferedImage::MAX_SIZE || height > ui::BufferedImage::MAX_SIZE) {
        return 0;
    }
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
}
%}

%include <stdint.i>

%import "util.i"

namespace ui { class ImageListener; class TileListener; }

/* --- 2. What scripts do not reach. */
/* What scripts do not reach. */
%ignore operator=;
%ignore operator!=;
%ignore ui::Document::Document(NativePeerType, NativePanel*);
%ignore ui::Document::Document(NativePeerType, util::ByteBudget*);
%ignore ui::Container::MAX_TREE_DEPTH;
%ignore ui::NativePanel::isClosing;
%ignore ui::NativePanel::setClosing;
%ignore ui::NativePanel::isAnyClosing;
%ignore ui::NativePanel::setMemoryBudget;
%ignore ui::NativePanel::getMemoryBudget;
%ignore ui::NativeRoot::getMemoryBudget;
%ignore ui::Clipboard::getText(util::ByteBudget*);
%ignore ui::PopupMenu::MAX_ITEMS;
%ignore ui::Window::getPackedSize;
%ignore ui::Dialog::getModalWaitSeconds;
%ignore ui::Dialog::setModalRunHook;
%ignore ui::Dialog::ModalRunHook;
%ignore ui::EventDispatcher::dispatchPointerLeft;
/* Classes that scripts do not construct. */
%ignore ui::Component::Component;
%ignore ui::Event::Event;
%ignore ui::InputEvent::InputEvent;
%ignore ui::Border::Border;
%ignore ui::PaintPattern::PaintPattern;
%ignore ui::LayoutManager::LayoutManager;
%ignore ui::Document::isClosing;
/* A panel and its native view hold each other until the panel is disposed, which a script may
   never do: scripts reach the panels of their document and windows only. */
%ignore ui::NativePanel::create;
%ignore ui::NativePanel::beginDraw;
%ignore ui::KeyState::setKeyboardSource;
%ignore ui::KeyState::KeyState(const KeyMap&);
%ignore ui::KeyState::MAP_SIZE;
%ignore ui::KeyState::KeyMap;
%ignore ui::KeyState::KeyboardSource;
%ignore ui::ImageReader::ImageReader;
%ignore ui::NativePanel::endDraw;
%ignore ui::NativePanel::getContext;
%ignore ui::NativePanel::getView;
/* Which editor a window without an owner opens for is the toolkit's business. */
%ignore ui::NativePanel::getActivePanel;
%ignore ui::NativePanel::ActiveScope;
%ignore ui::Document::getState;
%ignore ui::Document::registerComponentType;
%ignore ui::Document::getScriptDocument;
%ignore ui::Document::getMemoryBudget;
%ignore ui::Document::MAX_MEMORY_BYTES;
%ignore ui::ImageReader::setBudget;
%ignore ui::ImageReader::getBudget;
%ignore ui::BufferedImage::holdBudget;
%ignore ui::Utilities::getNativePanel;
%ignore ui::NativeRoot::beginDraw;
%ignore ui::NativeRoot::endDraw;
%ignore ui::NativeRoot::getContext;
/* Scripts reach a panel's menus and tool tips as the widgets they are (see the extensions below);
   the panel alone installs them. */
%ignore ui::Global::getMenuRouter;
%ignore ui::Global::getToolTipRegistry;
%ignore ui::Global::setMenuRouter;
%ignore ui::Global::setToolTipRegistry;
%ignore ui::ToolTipRegistry::getToolTipMaker;
%ignore ui::ToolTipRegistry::setToolTipMaker;
%ignore ui::ToolTipManager::SHOW_DELAY;
/* A parent pointer is never retained, and the panel alone owns its repaint manager. */
%ignore ui::Component::setParent;
%ignore ui::Global::setRepaintManager;
/* The frame's area arithmetic and its limits are the repaint manager's own. */
%ignore ui::RepaintManager::damagedAreas;
%ignore ui::RepaintManager::MAX_AREAS;
%ignore ui::RepaintManager::MAX_MERGED_REPORTS;
%include "hidden.i"
%ignore ui::DialModel::MAX_TICK_COUNT;
%ignore ui::XmlReader::MAX_FILE_SIZE;
%ignore ui::XmlReader::MAX_VALUE_LENGTH;
%ignore ui::XmlReader::MAX_ENTITY_TEXT;
%ignore ui::XmlReader::MAX_ENTRY_SIZE;
%ignore ui::XmlReader::MAX_EXTRACTED_SIZE;
%ignore ui::XmlReader::MAX_EXTRACTED_ENTRIES;
%ignore ui::XmlReader::MAX_SCRIPT_TIME;
%ignore ui::XmlReader::MAX_ELEMENTS;
%ignore ui::XmlReader::MAX_DEPTH;
%ignore ui::XmlReader::MAX_NESTED_READS;

/* --- 3. Named values. */
/* The classes' named values are read-only variables: assigning one raises an error. */
%ignore ui::KeyEvent::CHAR_UNDEFINED;
%ignore ui::KeyEvent::KEY_TAB;
%ignore ui::KeyEvent::KEY_RETURN;
%ignore ui::KeyEvent::KEY_CAPS_LOCK;
%ignore ui::KeyEvent::KEY_ESCAPE;
%ignore ui::KeyEvent::KEY_SPACE;
%ignore ui::KeyEvent::KEY_BACKSPACE;
%ignore ui::KeyEvent::KEY_PAGE_UP;
%ignore ui::KeyEvent::KEY_PAGE_DOWN;
%ignore ui::KeyEvent::KEY_END;
%ignore ui::KeyEvent::KEY_HOME;
%ignore ui::KeyEvent::KEY_LEFT;
%ignore ui::KeyEvent::KEY_UP;
%ignore ui::KeyEvent::KEY_RIGHT;
%ignore ui::KeyEvent::KEY_DOWN;
%ignore ui::KeyEvent::KEY_INSERT;
%ignore ui::KeyEvent::KEY_DELETE;
%ignore ui::KeyEvent::KEY_NUM_LOCK;
%ignore ui::KeyEvent::KEY_SCROLL;
%ignore ui::KeyEvent::KEY_F1;
%ignore ui::KeyEvent::KEY_F2;
%ignore ui::KeyEvent::KEY_F3;
%ignore ui::KeyEvent::KEY_F4;
%ignore ui::KeyEvent::KEY_F5;
%ignore ui::KeyEvent::KEY_F6;
%ignore ui::KeyEvent::KEY_F7;
%ignore ui::KeyEvent::KEY_F8;
%ignore ui::KeyEvent::KEY_F9;
%ignore ui::KeyEvent::KEY_F10;
%ignore ui::KeyEvent::KEY_F11;
%ignore ui::KeyEvent::KEY_F12;
%ignore ui::KeyEvent::KEY_F13;
%ignore ui::KeyEvent::KEY_F14;
%ignore ui::KeyEvent::KEY_F15;
%ignore ui::KeyEvent::KEY_F16;
%ignore ui::KeyEvent::KEY_LEFT_SHIFT;
%ignore ui::KeyEvent::KEY_RIGHT_SHIFT;
%ignore ui::KeyEvent::KEY_LEFT_CONTROL;
%ignore ui::KeyEvent::KEY_RIGHT_CONTROL;
%ignore ui::KeyEvent::KEY_LEFT_ALT;
%ignore ui::KeyEvent::KEY_RIGHT_ALT;
%ignore ui::KeyEvent::KEY_APPLE;
%ignore ui::KeyEvent::KEY_1;
%ignore ui::KeyEvent::KEY_2;
%ignore ui::KeyEvent::KEY_3;
%ignore ui::KeyEvent::KEY_4;
%ignore ui::KeyEvent::KEY_5;
%ignore ui::KeyEvent::KEY_6;
%ignore ui::KeyEvent::KEY_7;
%ignore ui::KeyEvent::KEY_8;
%ignore ui::KeyEvent::KEY_9;
%ignore ui::KeyEvent::KEY_0;
%ignore ui::KeyEvent::KEY_A;
%ignore ui::KeyEvent::KEY_B;
%ignore ui::KeyEvent::KEY_C;
%ignore ui::KeyEvent::KEY_D;
%ignore ui::KeyEvent::KEY_E;
%ignore ui::KeyEvent::KEY_F;
%ignore ui::KeyEvent::KEY_G;
%ignore ui::KeyEvent::KEY_H;
%ignore ui::KeyEvent::KEY_I;
%ignore ui::KeyEvent::KEY_J;
%ignore ui::KeyEvent::KEY_K;
%ignore ui::KeyEvent::KEY_L;
%ignore ui::KeyEvent::KEY_M;
%ignore ui::KeyEvent::KEY_N;
%ignore ui::KeyEvent::KEY_O;
%ignore ui::KeyEvent::KEY_P;
%ignore ui::KeyEvent::KEY_Q;
%ignore ui::KeyEvent::KEY_R;
%ignore ui::KeyEvent::KEY_S;
%ignore ui::KeyEvent::KEY_T;
%ignore ui::KeyEvent::KEY_U;
%ignore ui::KeyEvent::KEY_V;
%ignore ui::KeyEvent::KEY_W;
%ignore ui::KeyEvent::KEY_X;
%ignore ui::KeyEvent::KEY_Y;
%ignore ui::KeyEvent::KEY_Z;
%ignore ui::KeyEvent::KEY_MINUS;
%ignore ui::KeyEvent::KEY_EQUAL;
%ignore ui::KeyEvent::KEY_LEFT_BRACKET;
%ignore ui::KeyEvent::KEY_RIGHT_BRACKET;
%ignore ui::KeyEvent::KEY_BACKWARD_SLASH;
%ignore ui::KeyEvent::KEY_SEMICOLON;
%ignore ui::KeyEvent::KEY_QUOTE;
%ignore ui::KeyEvent::KEY_COMMA;
%ignore ui::KeyEvent::KEY_PERIOD;
%ignore ui::KeyEvent::KEY_FORWARD_SLASH;
%ignore ui::KeyEvent::KEY_GRAVE;
%ignore ui::Dimension::MAX_WIDTH;
%ignore ui::Dimension::MAX_HEIGHT;
%ignore ui::ComponentSearch::NAMESPACE_SEPARATOR;
%rename(CHAR_UNDEFINED) ui::KeyEvent::CHAR_UNDEFINED_value;
%rename(KEY_TAB) ui::KeyEvent::KEY_TAB_value;
%rename(KEY_RETURN) ui::KeyEvent::KEY_RETURN_value;
%rename(KEY_CAPS_LOCK) ui::KeyEvent::KEY_CAPS_LOCK_value;
%rename(KEY_ESCAPE) ui::KeyEvent::KEY_ESCAPE_value;
%rename(KEY_SPACE) ui::KeyEvent::KEY_SPACE_value;
%rename(KEY_BACKSPACE) ui::KeyEvent::KEY_BACKSPACE_value;
%rename(KEY_PAGE_UP) ui::KeyEvent::KEY_PAGE_UP_value;
%rename(KEY_PAGE_DOWN) ui::KeyEvent::KEY_PAGE_DOWN_value;
%rename(KEY_END) ui::KeyEvent::KEY_END_value;
%rename(KEY_HOME) ui::KeyEvent::KEY_HOME_value;
%rename(KEY_LEFT) ui::KeyEvent::KEY_LEFT_value;
%rename(KEY_UP) ui::KeyEvent::KEY_UP_value;
%rename(KEY_RIGHT) ui::KeyEvent::KEY_RIGHT_value;
%rename(KEY_DOWN) ui::KeyEvent::KEY_DOWN_value;
%rename(KEY_INSERT) ui::KeyEvent::KEY_INSERT_value;
%rename(KEY_DELETE) ui::KeyEvent::KEY_DELETE_value;
%rename(KEY_NUM_LOCK) ui::KeyEvent::KEY_NUM_LOCK_value;
%rename(KEY_SCROLL) ui::KeyEvent::KEY_SCROLL_value;
%rename(KEY_F1) ui::KeyEvent::KEY_F1_value;
%rename(KEY_F2) ui::KeyEvent::KEY_F2_value;
%rename(KEY_F3) ui::KeyEvent::KEY_F3_value;
%rename(KEY_F4) ui::KeyEvent::KEY_F4_value;
%rename(KEY_F5) ui::KeyEvent::KEY_F5_value;
%rename(KEY_F6) ui::KeyEvent::KEY_F6_value;
%rename(KEY_F7) ui::KeyEvent::KEY_F7_value;
%rename(KEY_F8) ui::KeyEvent::KEY_F8_value;
%rename(KEY_F9) ui::KeyEvent::KEY_F9_value;
%rename(KEY_F10) ui::KeyEvent::KEY_F10_value;
%rename(KEY_F11) ui::KeyEvent::KEY_F11_value;
%rename(KEY_F12) ui::KeyEvent::KEY_F12_value;
%rename(KEY_F13) ui::KeyEvent::KEY_F13_value;
%rename(KEY_F14) ui::KeyEvent::KEY_F14_value;
%rename(KEY_F15) ui::KeyEvent::KEY_F15_value;
%rename(KEY_F16) ui::KeyEvent::KEY_F16_value;
%rename(KEY_LEFT_SHIFT) ui::KeyEvent::KEY_LEFT_SHIFT_value;
%rename(KEY_RIGHT_SHIFT) ui::KeyEvent::KEY_RIGHT_SHIFT_value;
%rename(KEY_LEFT_CONTROL) ui::KeyEvent::KEY_LEFT_CONTROL_value;
%rename(KEY_RIGHT_CONTROL) ui::KeyEvent::KEY_RIGHT_CONTROL_value;
%rename(KEY_LEFT_ALT) ui::KeyEvent::KEY_LEFT_ALT_value;
%rename(KEY_RIGHT_ALT) ui::KeyEvent::KEY_RIGHT_ALT_value;
%rename(KEY_APPLE) ui::KeyEvent::KEY_APPLE_value;
%rename(KEY_1) ui::KeyEvent::KEY_1_value;
%rename(KEY_2) ui::KeyEvent::KEY_2_value;
%rename(KEY_3) ui::KeyEvent::KEY_3_value;
%rename(KEY_4) ui::KeyEvent::KEY_4_value;
%rename(KEY_5) ui::KeyEvent::KEY_5_value;
%rename(KEY_6) ui::KeyEvent::KEY_6_value;
%rename(KEY_7) ui::KeyEvent::KEY_7_value;
%rename(KEY_8) ui::KeyEvent::KEY_8_value;
%rename(KEY_9) ui::KeyEvent::KEY_9_value;
%rename(KEY_0) ui::KeyEvent::KEY_0_value;
%rename(KEY_A) ui::KeyEvent::KEY_A_value;
%rename(KEY_B) ui::KeyEvent::KEY_B_value;
%rename(KEY_C) ui::KeyEvent::KEY_C_value;
%rename(KEY_D) ui::KeyEvent::KEY_D_value;
%rename(KEY_E) ui::KeyEvent::KEY_E_value;
%rename(KEY_F) ui::KeyEvent::KEY_F_value;
%rename(KEY_G) ui::KeyEvent::KEY_G_value;
%rename(KEY_H) ui::KeyEvent::KEY_H_value;
%rename(KEY_I) ui::KeyEvent::KEY_I_value;
%rename(KEY_J) ui::KeyEvent::KEY_J_value;
%rename(KEY_K) ui::KeyEvent::KEY_K_value;
%rename(KEY_L) ui::KeyEvent::KEY_L_value;
%rename(KEY_M) ui::KeyEvent::KEY_M_value;
%rename(KEY_N) ui::KeyEvent::KEY_N_value;
%rename(KEY_O) ui::KeyEvent::KEY_O_value;
%rename(KEY_P) ui::KeyEvent::KEY_P_value;
%rename(KEY_Q) ui::KeyEvent::KEY_Q_value;
%rename(KEY_R) ui::KeyEvent::KEY_R_value;
%rename(KEY_S) ui::KeyEvent::KEY_S_value;
%rename(KEY_T) ui::KeyEvent::KEY_T_value;
%rename(KEY_U) ui::KeyEvent::KEY_U_value;
%rename(KEY_V) ui::KeyEvent::KEY_V_value;
%rename(KEY_W) ui::KeyEvent::KEY_W_value;
%rename(KEY_X) ui::KeyEvent::KEY_X_value;
%rename(KEY_Y) ui::KeyEvent::KEY_Y_value;
%rename(KEY_Z) ui::KeyEvent::KEY_Z_value;
%rename(KEY_MINUS) ui::KeyEvent::KEY_MINUS_value;
%rename(KEY_EQUAL) ui::KeyEvent::KEY_EQUAL_value;
%rename(KEY_LEFT_BRACKET) ui::KeyEvent::KEY_LEFT_BRACKET_value;
%rename(KEY_RIGHT_BRACKET) ui::KeyEvent::KEY_RIGHT_BRACKET_value;
%rename(KEY_BACKWARD_SLASH) ui::KeyEvent::KEY_BACKWARD_SLASH_value;
%rename(KEY_SEMICOLON) ui::KeyEvent::KEY_SEMICOLON_value;
%rename(KEY_QUOTE) ui::KeyEvent::KEY_QUOTE_value;
%rename(KEY_COMMA) ui::KeyEvent::KEY_COMMA_value;
%rename(KEY_PERIOD) ui::KeyEvent::KEY_PERIOD_value;
%rename(KEY_FORWARD_SLASH) ui::KeyEvent::KEY_FORWARD_SLASH_value;
%rename(KEY_GRAVE) ui::KeyEvent::KEY_GRAVE_value;
%rename(MAX_WIDTH) ui::Dimension::MAX_WIDTH_value;
%rename(MAX_HEIGHT) ui::Dimension::MAX_HEIGHT_value;
%rename(NAMESPACE_SEPARATOR) ui::ComponentSearch::NAMESPACE_SEPARATOR_value;
%{
#define ui_KeyEvent_CHAR_UNDEFINED_value_get() (ui::KeyEvent::CHAR_UNDEFINED)
#define ui_KeyEvent_KEY_TAB_value_get() (ui::KeyEvent::KEY_TAB)
#define ui_KeyEvent_KEY_RETURN_value_get() (ui::KeyEvent::KEY_RETURN)
#define ui_KeyEvent_KEY_CAPS_LOCK_value_get() (ui::KeyEvent::KEY_CAPS_LOCK)
#define ui_KeyEvent_KEY_ESCAPE_value_get() (ui::KeyEvent::KEY_ESCAPE)
#define ui_KeyEvent_KEY_SPACE_value_get() (ui::KeyEvent::KEY_SPACE)
#define ui_KeyEvent_KEY_BACKSPACE_value_get() (ui::KeyEvent::KEY_BACKSPACE)
#define ui_KeyEvent_KEY_PAGE_UP_value_get() (ui::KeyEvent::KEY_PAGE_UP)
#define ui_KeyEvent_KEY_PAGE_DOWN_value_get() (ui::KeyEvent::KEY_PAGE_DOWN)
#define ui_KeyEvent_KEY_END_value_get() (ui::KeyEvent::KEY_END)
#define ui_KeyEvent_KEY_HOME_value_get() (ui::KeyEvent::KEY_HOME)
#define ui_KeyEvent_KEY_LEFT_value_get() (ui::KeyEvent::KEY_LEFT)
#define ui_KeyEvent_KEY_UP_value_get() (ui::KeyEvent::KEY_UP)
#define ui_KeyEvent_KEY_RIGHT_value_get() (ui::KeyEvent::KEY_RIGHT)
#define ui_KeyEvent_KEY_DOWN_value_get() (ui::KeyEvent::KEY_DOWN)
#define ui_KeyEvent_KEY_INSERT_value_get() (ui::KeyEvent::KEY_INSERT)
#define ui_KeyEvent_KEY_DELETE_value_get() (ui::KeyEvent::KEY_DELETE)
#define ui_KeyEvent_KEY_NUM_LOCK_value_get() (ui::KeyEvent::KEY_NUM_LOCK)
#define ui_KeyEvent_KEY_SCROLL_value_get() (ui::KeyEvent::KEY_SCROLL)
#define ui_KeyEvent_KEY_F1_value_get() (ui::KeyEvent::KEY_F1)
#define ui_KeyEvent_KEY_F2_value_get() (ui::KeyEvent::KEY_F2)
#define ui_KeyEvent_KEY_F3_value_get() (ui::KeyEvent::KEY_F3)
#define ui_KeyEvent_KEY_F4_value_get() (ui::KeyEvent::KEY_F4)
#define ui_KeyEvent_KEY_F5_value_get() (ui::KeyEvent::KEY_F5)
#define ui_KeyEvent_KEY_F6_value_get() (ui::KeyEvent::KEY_F6)
#define ui_KeyEvent_KEY_F7_value_get() (ui::KeyEvent::KEY_F7)
#define ui_KeyEvent_KEY_F8_value_get() (ui::KeyEvent::KEY_F8)
#define ui_KeyEvent_KEY_F9_value_get() (ui::KeyEvent::KEY_F9)
#define ui_KeyEvent_KEY_F10_value_get() (ui::KeyEvent::KEY_F10)
#define ui_KeyEvent_KEY_F11_value_get() (ui::KeyEvent::KEY_F11)
#define ui_KeyEvent_KEY_F12_value_get() (ui::KeyEvent::KEY_F12)
#define ui_KeyEvent_KEY_F13_value_get() (ui::KeyEvent::KEY_F13)
#define ui_KeyEvent_KEY_F14_value_get() (ui::KeyEvent::KEY_F14)
#define ui_KeyEvent_KEY_F15_value_get() (ui::KeyEvent::KEY_F15)
#define ui_KeyEvent_KEY_F16_value_get() (ui::KeyEvent::KEY_F16)
#define ui_KeyEvent_KEY_LEFT_SHIFT_value_get() (ui::KeyEvent::KEY_LEFT_SHIFT)
#define ui_KeyEvent_KEY_RIGHT_SHIFT_value_get() (ui::KeyEvent::KEY_RIGHT_SHIFT)
#define ui_KeyEvent_KEY_LEFT_CONTROL_value_get() (ui::KeyEvent::KEY_LEFT_CONTROL)
#define ui_KeyEvent_KEY_RIGHT_CONTROL_value_get() (ui::KeyEvent::KEY_RIGHT_CONTROL)
#define ui_KeyEvent_KEY_LEFT_ALT_value_get() (ui::KeyEvent::KEY_LEFT_ALT)
#define ui_KeyEvent_KEY_RIGHT_ALT_value_get() (ui::KeyEvent::KEY_RIGHT_ALT)
#define ui_KeyEvent_KEY_APPLE_value_get() (ui::KeyEvent::KEY_APPLE)
#define ui_KeyEvent_KEY_1_value_get() (ui::KeyEvent::KEY_1)
#define ui_KeyEvent_KEY_2_value_get() (ui::KeyEvent::KEY_2)
#define ui_KeyEvent_KEY_3_value_get() (ui::KeyEvent::KEY_3)
#define ui_KeyEvent_KEY_4_value_get() (ui::KeyEvent::KEY_4)
#define ui_KeyEvent_KEY_5_value_get() (ui::KeyEvent::KEY_5)
#define ui_KeyEvent_KEY_6_value_get() (ui::KeyEvent::KEY_6)
#define ui_KeyEvent_KEY_7_value_get() (ui::KeyEvent::KEY_7)
#define ui_KeyEvent_KEY_8_value_get() (ui::KeyEvent::KEY_8)
#define ui_KeyEvent_KEY_9_value_get() (ui::KeyEvent::KEY_9)
#define ui_KeyEvent_KEY_0_value_get() (ui::KeyEvent::KEY_0)
#define ui_KeyEvent_KEY_A_value_get() (ui::KeyEvent::KEY_A)
#define ui_KeyEvent_KEY_B_value_get() (ui::KeyEvent::KEY_B)
#define ui_KeyEvent_KEY_C_value_get() (ui::KeyEvent::KEY_C)
#define ui_KeyEvent_KEY_D_value_get() (ui::KeyEvent::KEY_D)
#define ui_KeyEvent_KEY_E_value_get() (ui::KeyEvent::KEY_E)
#define ui_KeyEvent_KEY_F_value_get() (ui::KeyEvent::KEY_F)
#define ui_KeyEvent_KEY_G_value_get() (ui::KeyEvent::KEY_G)
#define ui_KeyEvent_KEY_H_value_get() (ui::KeyEvent::KEY_H)
#define ui_KeyEvent_KEY_I_value_get() (ui::KeyEvent::KEY_I)
#define ui_KeyEvent_KEY_J_value_get() (ui::KeyEvent::KEY_J)
#define ui_KeyEvent_KEY_K_value_get() (ui::KeyEvent::KEY_K)
#define ui_KeyEvent_KEY_L_value_get() (ui::KeyEvent::KEY_L)
#define ui_KeyEvent_KEY_M_value_get() (ui::KeyEvent::KEY_M)
#define ui_KeyEvent_KEY_N_value_get() (ui::KeyEvent::KEY_N)
#define ui_KeyEvent_KEY_O_value_get() (ui::KeyEvent::KEY_O)
#define ui_KeyEvent_KEY_P_value_get() (ui::KeyEvent::KEY_P)
#define ui_KeyEvent_KEY_Q_value_get() (ui::KeyEvent::KEY_Q)
#define ui_KeyEvent_KEY_R_value_get() (ui::KeyEvent::KEY_R)
#define ui_KeyEvent_KEY_S_value_get() (ui::KeyEvent::KEY_S)
#define ui_KeyEvent_KEY_T_value_get() (ui::KeyEvent::KEY_T)
#define ui_KeyEvent_KEY_U_value_get() (ui::KeyEvent::KEY_U)
#define ui_KeyEvent_KEY_V_value_get() (ui::KeyEvent::KEY_V)
#define ui_KeyEvent_KEY_W_value_get() (ui::KeyEvent::KEY_W)
#define ui_KeyEvent_KEY_X_value_get() (ui::KeyEvent::KEY_X)
#define ui_KeyEvent_KEY_Y_value_get() (ui::KeyEvent::KEY_Y)
#define ui_KeyEvent_KEY_Z_value_get() (ui::KeyEvent::KEY_Z)
#define ui_KeyEvent_KEY_MINUS_value_get() (ui::KeyEvent::KEY_MINUS)
#define ui_KeyEvent_KEY_EQUAL_value_get() (ui::KeyEvent::KEY_EQUAL)
#define ui_KeyEvent_KEY_LEFT_BRACKET_value_get() (ui::KeyEvent::KEY_LEFT_BRACKET)
#define ui_KeyEvent_KEY_RIGHT_BRACKET_value_get() (ui::KeyEvent::KEY_RIGHT_BRACKET)
#define ui_KeyEvent_KEY_BACKWARD_SLASH_value_get() (ui::KeyEvent::KEY_BACKWARD_SLASH)
#define ui_KeyEvent_KEY_SEMICOLON_value_get() (ui::KeyEvent::KEY_SEMICOLON)
#define ui_KeyEvent_KEY_QUOTE_value_get() (ui::KeyEvent::KEY_QUOTE)
#define ui_KeyEvent_KEY_COMMA_value_get() (ui::KeyEvent::KEY_COMMA)
#define ui_KeyEvent_KEY_PERIOD_value_get() (ui::KeyEvent::KEY_PERIOD)
#define ui_KeyEvent_KEY_FORWARD_SLASH_value_get() (ui::KeyEvent::KEY_FORWARD_SLASH)
#define ui_KeyEvent_KEY_GRAVE_value_get() (ui::KeyEvent::KEY_GRAVE)
#define ui_Dimension_MAX_WIDTH_value_get() (ui::Dimension::MAX_WIDTH)
#define ui_Dimension_MAX_HEIGHT_value_get() (ui::Dimension::MAX_HEIGHT)
#define ui_ComponentSearch_NAMESPACE_SEPARATOR_value_get() (ui::ComponentSearch::NAMESPACE_SEPARATOR)
%}

/* --- 4. Typemaps. */
/* Operators as the metamethod "__eq", also callable as a method. */
%rename(__eq) operator==;

/* Objects made for the caller. */
%newobject ui::Timer::create;
%newobject ui::PaintPattern::clone;
%newobject ui::ImageReader::createImageReader;
%newobject ui::ImageReader::read;
%newobject ui::Color::clone;
%newobject ui::Gradient::clone;
%newobject ui::ColorSpace::getInstance;
%newobject ui::VideoTimer::create;
%newobject ui::Clipboard::getText;
/* A script's image is charged to its editor's memory budget before its pixels are allocated:
   beyond the budget, or beyond the pixels an image may hold, it is refused with an error. */
%exception ui::BufferedImage::BufferedImage {
  ui::Document* owner = ui::Document::getScriptDocument(L);
  util::ByteBudget* budget = owner != nullptr ? owner->getMemoryBudget() : nullptr;
  const uint64_t bytes = scriptImageBytes(arg1, arg2);
  if (budget != nullptr && !budget->reserve(bytes)) {
    const uint64_t limit = budget->getLimit();
    SWIG_Lua_pushferrstring(L, "Error in %s, an image of %d x %d needs %llu bytes, more than the %llu left of the memory budget",
      "$symname", arg1, arg2, static_cast<unsigned long long>(bytes),
      static_cast<unsigned long long>(limit - std::min(budget->getUsed(), limit)));
    SWIG_fail;
  }
  if (bytes / 4 > ui::BufferedImage::MAX_DECODED_PIXELS) {
    if (budget != nullptr) {
      budget->giveBack(bytes);
    }
    SWIG_Lua_pushferrstring(L, "Error in %s, an image of %d x %d has %llu pixels, more than the %llu an image may hold",
      "$symname", arg1, arg2, static_cast<unsigned long long>(bytes / 4),
      static_cast<unsigned long long>(ui::BufferedImage::MAX_DECODED_PIXELS));
    SWIG_fail;
  }
  try {
    $action
  } catch (const std::bad_alloc&) {
    if (budget != nullptr) {
      budget->giveBack(bytes);
    }
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  }
  if (budget != nullptr) {
    result->holdBudget(budget, bytes);
  }
}
/* A modal run's set-up (layout, the window shown) is the script's time: a show asked after the
   call's limit has passed stops the script, and the limit is looked at again when it returns
   (the user's time in the run is not the script's). */
%exception ui::Dialog::show {
  bindings::checkTimeLimit(L);
  $action
  bindings::checkTimeLimit(L);
}
/* A read waits at most what is left of the call's time limit; once that has passed, the next
   one stops the script instead of starting. What it holds meanwhile is charged to the script's
   editor. */
%exception ui::Clipboard::getText {
  bindings::checkTimeLimit(L);
  try {
    ui::Document* reader = ui::Document::getScriptDocument(L);
    result = ui::Clipboard::getText(reader != nullptr ? reader->getMemoryBudget() : nullptr);
  } catch (const std::bad_alloc&) {
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  }
}
%newobject ui::GlyphVector::getGlyphRaster;
%newobject ui::Font::deriveFont;
%newobject ui::Font::deriveFontWithSize;
%newobject ui::Font::deriveFontWithStyle;
%newobject ui::Font::createFont;
%newobject ui::Box::createHorizontalGlue;
%newobject ui::Box::createVerticalGlue;
%newobject ui::Box::createRigidArea;
%newobject ui::Component::createToolTip;
%newobject ui::ListCellRenderer::getListCellRendererComponent;

/* The document's components arrive typed by their registered type. */
%typemap(out) ui::Component* ui::Document::createComponent, ui::Component* ui::Document::getComponentByName
%{ pushDocumentComponent(L, arg1, $1); SWIG_arg++; %}
%typemap(out) ui::Container* ui::Document::getRootContentPane
%{ pushDocumentComponent(L, arg1, $1); SWIG_arg++; %}

/* A global is bound only to nil or to a wrapped object that is of the named type or derives
   from it, and never to a lent one (a graphics, an event), which would outlive its lease. The
   global's wrapper retains a reference-counted object; a plain one it cannot keep, so it is
   bound only when no wrapper owns it and only into the script's own document (a document's
   timers, the document itself), which goes with the state. */
%typemap(in, checkfn="SWIG_isptrtype") void* object
%{ {
    swig_type_info* bound = bindings::findType(L, lua_tostring(L, $input - 1));
    $1 = nullptr;
    if (bindings::isLent(L, $input)) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), this '%s' is lent to the script only for one call and cannot be "
                                "bound to a global", "$symname", $argnum, bindings::typeName(L, $input));
        SWIG_fail;
    }
    if (bound == nullptr || lua_islightuserdata(L, $input) || !SWIG_IsOK(SWIG_ConvertPtr(L, $input, &$1, bound, 0))) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), expected '%s' got '%s'", "$symname", $argnum,
                                bound != nullptr ? bound->str : "a bound class", bindings::typeName(L, $input));
        SWIG_fail;
    }
    const int ownership = bindings::ownership(L, $input);
    if ($1 != nullptr && (ownership & bindings::HOLDS_REFERENCE) == 0
        && ((ownership & bindings::OWN) != 0 || !isScriptDocument(L, arg1))) {
        SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), this '%s' is not reference counted: a global would not keep it",
                                "$symname", $argnum, bindings::typeName(L, $input));
        SWIG_fail;
    }
} %}
%typemap(typecheck) void* object "$1 = SWIG_isptrtype(L, $input);"

/* Graphics. Scripts reach a graphics only as a stand-in lent for one call into Lua (see
   lendGraphics above); the overloads that take floats stand for their integer twins. */
%ignore ui::Graphics::drawLine(int, int, int, int);
%ignore ui::Graphics::drawPolygon(const int*, const int*, unsigned int);
%ignore ui::Graphics::drawPolyline(const int*, const int*, unsigned int);
%ignore ui::Graphics::fillPolygon(const int*, const int*, unsigned int);
%ignore ui::Graphics::drawString(const char*, int, int);
%ignore ui::Graphics::translate(int, int);
%typemap(out) ui::Graphics* getGraphics %{ if (!lendGraphics(L, $1)) SWIG_fail; SWIG_arg++; %}
%typemap(typecheck, precedence=SWIG_TYPECHECK_POINTER) ui::Graphics*, ui::Graphics&, const ui::Graphics&
%{ $1 = bindings::isPointerArgument(L, $input, $descriptor); %}
/* Point lists are two tables of numbers of one length. */
%ignore ui::Graphics::drawPolygon(const float*, const float*, unsigned int);
%ignore ui::Graphics::drawPolyline(const float*, const float*, unsigned int);
%ignore ui::Graphics::fillPolygon(const float*, const float*, unsigned int);
%typemap(in) ScriptPoints
%{ if (!lua_istable(L, $input)) {
    bindings::pushArgumentError(L, "$symname", $argnum, "table");
    SWIG_fail;
  }
  if (!toPoints(L, $input, &$1, "$symname")) SWIG_fail; %}
/* Used only by the three methods below, whose xs is arg2. */
%typemap(check) ScriptPoints ys
%{ if ($1.count != arg2.count) {
    SWIG_Lua_pushferrstring(L, "Error in %s, the coordinate tables differ in length", "$symname");
    SWIG_fail;
  } %}
%extend ui::Graphics {
    void drawPolygon(ScriptPoints xs, ScriptPoints ys) { $self->drawPolygon(xs.values, ys.values, xs.count); }
    void drawPolyline(ScriptPoints xs, ScriptPoints ys) { $self->drawPolyline(xs.values, ys.values, xs.count); }
    void fillPolygon(ScriptPoints xs, ScriptPoints ys) { $self->fillPolygon(xs.values, ys.values, xs.count); }
}
/* The four flags of the colour mask as four results. */
%typemap(out) const bool* ui::Graphics::getColorMask
%{ for (int i = 0; i < 4; ++i) { lua_pushboolean(L, $1 != nullptr && $1[i]); } SWIG_arg += 4; %}
/* The graphics' paint lasts only until it is set again: scripts get a copy of their own. */
%typemap(out) ui::PaintPattern* ui::Graphics::getPaintPattern
%{ bindings::pushPointer(L, $1 != nullptr ? $1->clone() : nullptr, SWIGTYPE_p_ui__PaintPattern, 1); SWIG_arg++; %}
/* A state is written to an open file of Lua's io library. */
%typemap(in, checkfn="lua_isuserdata") FILE* file
%{ if (!isLuaFile(L, $input)) {
    bindings::pushArgumentError(L, "$symname", $argnum, "FILE *");
    SWIG_fail;
  }
  $1 = *static_cast<FILE**>(lua_touserdata(L, $input));
  if ($1 == nullptr) {
    SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), the file is closed", "$symname", $argnum);
    SWIG_fail;
  } %}
/* A read runs the file's scripts, which must not free the reader under it. */
%exception ui::XmlReader::read {
  bindings::markInUse(L, arg1, true);
  try {
    $action
  } catch (const std::bad_alloc&) {
    bindings::markInUse(L, arg1, false);
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  }
  bindings::markInUse(L, arg1, false);
}
/* A document deletes its timers with it (timers are not reference counted): only its own
   scripts, which go with it, get them. */
%exception ui::Document::createTimer {
  if (!isScriptDocument(L, arg1)) {
    SWIG_Lua_pushferrstring(L, "Error in %s, a document's timers are made only by its own scripts", "$symname");
    SWIG_fail;
  }
  try {
    $action
  } catch (const std::bad_alloc&) {
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  }
}
/* A document dropped by a script while a script of its own runs (reached through a hook or a
   global bound into it) goes when that run returns. */
%feature("unref") ui::Document "ui::Document::destroyWhenIdle($this);"
/* A script's image readers charge what they decode to the script's document. */
%typemap(out) ui::ImageReader* ui::ImageReader::createImageReader
%{ if ($1 != nullptr) {
    if (ui::Document* owner = ui::Document::getScriptDocument(L)) {
      $1->setBudget(owner->getMemoryBudget());
    }
  }
  SWIG_NewPointerObj(L, $1, $1_descriptor, $owner); SWIG_arg++; %}
/* A reader reads into the script's own document, which outlives it. */
%typemap(check) ui::Document* document
%{ if ($1 != nullptr && !isScriptDocument(L, $1)) {
    SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), a reader reads only into the document of the script that makes it",
                            "$symname", $argnum);
    SWIG_fail;
  } %}

/* Lists: indices and items as tables; the list's listener roles and the selection's
   intervals stay inside. */
%ignore ui::List::contentsChanged;
%ignore ui::List::intervalAdded;
%ignore ui::List::intervalRemoved;
%ignore ui::List::valueChanged;
%ignore ui::List::setSelectedIndices(const std::vector<uint32_t>&);
%ignore ui::ListSelectionModel::Interval;
%ignore ui::ListSelectionModel::getIntervals;
%ignore ui::AbstractListModel::fireContentsChanged;
%ignore ui::AbstractListModel::fireIntervalAdded;
%ignore ui::AbstractListModel::fireIntervalRemoved;
%typemap(in) (const uint32_t* indices, uint32_t count)
%{ if (!lua_istable(L, $input)) {
    bindings::pushArgumentError(L, "$symname", $argnum, "table");
    SWIG_fail;
  }
  {
    const uint32_t* indices = nullptr;
    if (!toIndices(L, $input, &indices, &$2, "$symname")) SWIG_fail;
    $1 = ($1_ltype)indices;
  } %}
%typemap(typecheck) (const uint32_t* indices, uint32_t count) "$1 = lua_istable(L, $input);"
%typemap(in) const std::vector<ui::Object*>& items (std::vector<ui::Object*> items)
%{ if (!lua_istable(L, $input)) {
    bindings::pushArgumentError(L, "$symname", $argnum, "table");
    SWIG_fail;
  }
  if (!toItems(L, $input, &items, "$symname")) SWIG_fail;
  $1 = &items; %}
%typemap(out) std::vector<uint32_t>
%{ {
  const std::vector<uint32_t>& indices = $1;
  lua_createtable(L, static_cast<int>(indices.size()), 0);
  for (size_t k = 0; k < indices.size(); ++k) {
    lua_pushnumber(L, static_cast<lua_Number>(indices[k]));
    lua_rawseti(L, -2, static_cast<int>(k + 1));
  }
  SWIG_arg++;
} %}
%typemap(out) std::vector<ui::Object*>
%{ {
  const std::vector<ui::Object*>& items = $1;
  lua_createtable(L, static_cast<int>(items.size()), 0);
  for (size_t k = 0; k < items.size(); ++k) {
    bindings::pushPointer(L, items[k], SWIGTYPE_p_ui__Object, 0);
    lua_rawseti(L, -2, static_cast<int>(k + 1));
  }
  SWIG_arg++;
} %}
/* --- 5. Classes. */
%include "ui/base/Object.h"
%include "ui/base/Point.h"
%include "ui/base/Dimension.h"
%include "ui/base/Insets.h"
%include "ui/base/Rectangle.h"
%include "ui/base/Truncate.h"
%include "ui/core/Easing.h"
%include "ui/core/Axis.h"
%include "ui/base/Orientation.h"
%include "ui/base/HorizontalAlignment.h"
%include "ui/base/VerticalAlignment.h"
%include "ui/core/BorderLayoutLocation.h"
%include "ui/core/FocusTraversalDirection.h"
%include "ui/core/TransitionType.h"
%include "ui/graphics/BlendFactor.h"
%include "ui/graphics/PaintPattern.h"
%include "ui/graphics/Color.h"
%include "ui/graphics/Gradient.h"
%ignore ui::AffineTransform::getUnitLength;
%include "ui/graphics/AffineTransform.h"
%include "ui/graphics/Icon.h"
%include "ui/graphics/Font.h"
%include "ui/graphics/LineMetrics.h"
%include "ui/graphics/FontMetrics.h"
%include "constants.i"
%include "ui/core/Event.h"
%include "ui/base/EventListener.h"
%include "ui/core/ActionListener.h"
%include "ui/widgets/panes/AdjustmentListener.h"
%include "ui/core/ChangeListener.h"
%include "ui/core/ComponentListener.h"
%include "ui/core/FocusListener.h"
%include "ui/widgets/buttons/ItemListener.h"
%include "ui/core/KeyListener.h"
%include "ui/widgets/menus/MenuDragMouseListener.h"
%include "ui/widgets/menus/MenuKeyListener.h"
%include "ui/widgets/menus/PopupMenuListener.h"
%include "ui/core/MouseListener.h"
%include "ui/core/MouseAdapter.h"
%include "ui/core/MouseMotionListener.h"
%include "ui/core/MouseMotionAdapter.h"
%include "ui/core/MouseWheelListener.h"
%include "ui/core/PropertyChangeListener.h"
%include "ui/widgets/lists/ListDataListener.h"
%include "ui/widgets/lists/ListSelectionListener.h"
%include "ui/core/ComponentEvent.h"
%include "ui/core/InputEvent.h"
%include "ui/core/ActionEvent.h"
%include "ui/core/ChangeEvent.h"
%include "ui/widgets/panes/AdjustmentEvent.h"
%include "ui/core/FocusEvent.h"
%include "ui/widgets/buttons/ItemEvent.h"
%include "ui/core/KeyEvent.h"
%include "ui/core/MouseEvent.h"
%include "ui/core/MouseWheelEvent.h"
%include "ui/core/PropertyChangeEvent.h"
%include "ui/core/IndexedPropertyChangeEvent.h"
%include "ui/widgets/lists/ListDataEvent.h"
%include "ui/widgets/lists/ListSelectionEvent.h"
%include "ui/core/KeyState.h"
%include "ui/core/KeyStroke.h"
%include "ui/widgets/panes/Adjustable.h"
%include "ui/widgets/buttons/ItemSelectable.h"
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
%include "ui/widgets/panes/Box.h"
%include "ui/core/PropertyChangeSupport.h"
%include "ui/core/ComponentSearch.h"
%include "ui/core/Utilities.h"
%include "ui/core/PointerInfo.h"
%include "ui/core/MouseInfo.h"
%include "ui/core/Action.h"
%include "ui/core/AbstractAction.h"
%include "ui/core/String.h"
%include "ui/core/Integer.h"
%include "ui/core/Transition.h"
%include "ui/core/TransitionManager.h"
%include "ui/core/MenuRouter.h"
%include "ui/core/ToolTipRegistry.h"
%include "ui/core/Global.h"
%include "ui/core/KeyboardFocusManager.h"
%include "ui/core/EventDispatcher.h"
%include "ui/core/RepaintManager.h"
%include "ui/core/LookAndFeel.h"
%include "ui/core/DefaultLookAndFeel.h"
%include "ui/core/LookAndFeelRegistry.h"
%include "ui/graphics/ColorSpace.h"
%include "ui/graphics/LinearRgbColorSpace.h"
%include "ui/graphics/ColorModel.h"
%include "ui/graphics/ComponentRgbColorModel.h"
%include "ui/graphics/PackedRgbColorModel.h"
%include "ui/graphics/Raster.h"
%include "ui/graphics/ImageConsumer.h"
%include "ui/graphics/ImageProducer.h"
%include "ui/graphics/Image.h"
%include "ui/graphics/MultiResolutionImage.h"
%include "ui/graphics/AbstractMultiResolutionImage.h"
%include "ui/graphics/BaseMultiResolutionImage.h"
%include "ui/graphics/BufferedImage.h"
%include "ui/graphics/BufferedImageProducer.h"
%include "ui/graphics/ImageListener.h"
%include "ui/graphics/TileListener.h"
%include "ui/graphics/ImageReader.h"
%include "ui/graphics/ImageIcon.h"
%include "ui/graphics/GlyphMetrics.h"
%include "ui/graphics/GlyphBitmap.h"
%include "ui/graphics/GlyphVector.h"
%include "ui/platform/NativePeer.h"
%include "ui/platform/Lock.h"
%include "ui/platform/RecursiveLock.h"
%include "ui/platform/AutoLock.h"
%include "ui/platform/TimerTask.h"
%include "ui/platform/Timer.h"
%include "ui/platform/VideoTimer.h"
%include "ui/platform/Clipboard.h"
%include "ui/core/NativeRoot.h"
%include "ui/widgets/panes/RootPaneContainer.h"
%include "ui/widgets/windows/NativePanel.h"
%include "ui/widgets/panes/Panel.h"
%include "ui/widgets/panes/Separator.h"
%include "ui/widgets/panes/Filler.h"
%include "ui/widgets/panes/SpinnerIcon.h"
%include "ui/widgets/panes/PanelUi.h"
%include "ui/widgets/panes/RoundedPanelUi.h"
%include "ui/widgets/panes/SeparatorUi.h"
%include "ui/widgets/panes/ScrollDirection.h"
%include "ui/widgets/panes/ScrollBarPolicy.h"
%include "ui/widgets/panes/ScrollPaneCorner.h"
%include "ui/widgets/panes/ScrollPaneLayoutLocation.h"
/* A class that listens to its own parts for itself keeps those listener bases out of the script
   modules' sight in its header (#ifndef SWIG); their methods are ignored here. Scroll bars and
   panes listen to their models and parts so. A bar's model has no methods for scripts; it is
   known by its type so that a script holding one holds a reference. */
%ignore ui::BoundedRangeModel::BoundedRangeModel;
%rename("$ignore", regextarget=1, fullname=1) "^ui::BoundedRangeModel::[a-z]";
%include "ui/widgets/panes/BoundedRangeModel.h"
%ignore ui::ScrollBar::stateChanged;
%include "ui/widgets/panes/ScrollBar.h"
%ignore ui::Viewport::remove;
%include "ui/widgets/panes/Viewport.h"
%include "ui/widgets/panes/ViewportLayout.h"
%include "ui/widgets/panes/ViewportUi.h"
%ignore ui::ScrollPane::isHorizontalScrollBarNeeded;
%ignore ui::ScrollPane::isVerticalScrollBarNeeded;
%ignore ui::ScrollPane::adjustmentValueChanged;
%ignore ui::ScrollPane::stateChanged;
%include "ui/widgets/panes/ScrollPane.h"
%ignore ui::ScrollPaneLayout::getComponent;
%include "ui/widgets/panes/ScrollPaneLayout.h"
%include "ui/widgets/panes/ScrollPaneUi.h"
%include "ui/widgets/panes/TabLayout.h"
%include "ui/widgets/panes/TabPlacement.h"
/* A tabbed pane's selection model has no methods for scripts; it is known by its type so that a
   script holding one holds a reference. */
%ignore ui::SingleSelectionModel::SingleSelectionModel;
%rename("$ignore", regextarget=1, fullname=1) "^ui::SingleSelectionModel::[a-z]";
%include "ui/widgets/panes/SingleSelectionModel.h"
%ignore ui::TabbedPane::fireStateChanged;
%include "ui/widgets/panes/TabbedPane.h"
%include "ui/widgets/panes/TabbedPaneLayout.h"
%ignore ui::TabbedPaneUi::TAB_WIDTH;
%ignore ui::TabbedPaneUi::TAB_HEIGHT;
%include "ui/widgets/panes/TabbedPaneUi.h"
%include "ui/widgets/menus/MenuElement.h"
%include "ui/widgets/menus/MenuSelectionManager.h"
%include "ui/widgets/tooltips/ToolTipManager.h"
%include "ui/widgets/tooltips/ToolTip.h"
%include "ui/widgets/tooltips/ToolTipUi.h"
%include "ui/widgets/panes/RootLayout.h"
%include "ui/widgets/panes/LayeredPane.h"
%include "ui/widgets/panes/RootPane.h"
/* The windows family. A window lives until it is disposed (its native window holds it); scripts
   reach the toolkit's side of it. A dialog listens to its own window for itself, and its
   modal loop is the toolkit's. */
%include "ui/widgets/windows/WindowListener.h"
%include "ui/widgets/windows/WindowEvent.h"
/* A native window is a handle that scripts only pass on. */
namespace ui { class NativeWindow; }
%ignore ui::Window::getX;
%ignore ui::Window::getY;
%ignore ui::Window::getWidth;
%ignore ui::Window::getHeight;
%ignore ui::Window::getNativePanel;
%ignore ui::Window::getNativePeerType;
%ignore ui::Window::getOwnerPanel;
%ignore ui::Window::fireWindowActivated;
%ignore ui::Window::fireWindowClosed;
%ignore ui::Window::fireWindowClosing;
%ignore ui::Window::fireWindowDeactivated;
%ignore ui::Window::fireWindowDeiconified;
%ignore ui::Window::fireWindowIconified;
%ignore ui::Window::fireWindowOpened;
%ignore ui::Window::disposeWindowsOf;
%ignore ui::Window::getOpenWindowCount;
%ignore ui::Window::MAX_OPEN_WINDOWS;
%ignore ui::Window::Kind;
%ignore ui::Window::KIND_WINDOW;
%ignore ui::Window::KIND_DIALOG;
%ignore ui::Window::KIND_FRAME;
%ignore ui::Window::getKind;
%include "ui/widgets/windows/Window.h"
%include "ui/widgets/windows/Frame.h"
%ignore ui::Dialog::isLoopIdle;
%ignore ui::Dialog::getModalRunDepth;
%ignore ui::Dialog::windowActivated;
%ignore ui::Dialog::windowClosed;
%ignore ui::Dialog::windowClosing;
%ignore ui::Dialog::windowDeactivated;
%ignore ui::Dialog::windowDeiconified;
%ignore ui::Dialog::windowIconified;
%ignore ui::Dialog::windowOpened;
%include "ui/widgets/windows/Dialog.h"
/* A list of components (an option pane's message) holds a reference on each. */
%ignore util::Vector::operator=;
%ignore util::Vector::items;
%ignore util::Vector::MAX_SIZE;
%include "util/Vector.h"
%template(ComponentVector) util::Vector<ui::Component*>;
%include "ui/widgets/lists/Bias.h"
%include "ui/widgets/lists/ListSelectionMode.h"
%include "ui/widgets/lists/ListModel.h"
%include "ui/widgets/lists/AbstractListModel.h"
%include "ui/widgets/lists/ListSelectionModel.h"
%include "ui/widgets/lists/ListCellRenderer.h"
%include "ui/widgets/lists/ListUi.h"
%include "ui/widgets/lists/List.h"
/* The buttons family. A label over a graphics keeps it past the call into Lua that lent it,
   so scripts make those labels without one; the looks' helpers stay inside. */
%ignore ui::AbstractButton::AbstractButton;
%ignore ui::LabelUi::layout;
%ignore ui::LabelUi::Layout;
%ignore ui::ButtonUi::getFaceColor;
%ignore ui::ButtonUi::getTextColor;
%ignore ui::ButtonUi::getStateIcon;
%ignore ui::ButtonUi::paintFace;
%ignore ui::ButtonUi::paintLabel;
%ignore ui::ButtonUi::textColorOf;
%ignore ui::ButtonUi::stateIconOf;
%ignore ui::ButtonUi::configureLabelContent;
%typemap(check) ui::Graphics* lentGraphics
%{ if ($1 != nullptr) {
    SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), a graphics is lent to the script only for one call and cannot be "
                            "kept by a label", "$symname", $argnum);
    SWIG_fail;
  } %}
%include "ui/widgets/buttons/Label.h"
%include "ui/widgets/buttons/LabelUi.h"
%include "ui/widgets/buttons/ButtonLabel.h"
%include "ui/widgets/buttons/ConstButtonLabel.h"
%clear ui::Graphics* lentGraphics;
%include "ui/widgets/buttons/ButtonModel.h"
%include "ui/widgets/buttons/AbstractButton.h"
%include "ui/widgets/buttons/Button.h"
%include "ui/widgets/buttons/ToggleButton.h"
%include "ui/widgets/buttons/CheckBox.h"
%include "ui/widgets/buttons/ButtonUi.h"
%include "ui/widgets/buttons/CheckBoxUi.h"
%include "ui/widgets/buttons/ButtonBorder.h"
%include "ui/widgets/buttons/DialModel.h"
%include "ui/widgets/buttons/Dial.h"
%include "ui/widgets/buttons/DialUi.h"
/* The menus family. The event builders, firing functions and looks' helpers stay inside; a
   popup menu takes menu items and texts only (the container's add and its component lookup stay
   inside). A popup's selection model is declared with the tabbed pane's. */
%include "ui/widgets/menus/MenuKeyEvent.h"
%include "ui/widgets/menus/MenuDragMouseEvent.h"
%ignore ui::MenuItem::removeNotify;
%ignore ui::MenuItem::activate;
%ignore ui::MenuItem::fireMenuKeyPressed;
%ignore ui::MenuItem::fireMenuKeyReleased;
%ignore ui::MenuItem::fireMenuKeyTyped;
%ignore ui::MenuItem::fireMenuDragMouseDragged;
%ignore ui::MenuItem::fireMenuDragMouseEntered;
%ignore ui::MenuItem::fireMenuDragMouseExited;
%ignore ui::MenuItem::fireMenuDragMouseReleased;
%ignore ui::MenuItem::createMenuKeyEvent;
%ignore ui::MenuItem::createMenuDragMouseEvent;
%include "ui/widgets/menus/MenuItem.h"
%ignore ui::MenuItemUi::getCurrentIcon;
%ignore ui::MenuItemUi::getHighlightColor;
%include "ui/widgets/menus/MenuItemUi.h"
%ignore ui::PopupMenu::removeNotify;
%ignore ui::PopupMenu::add(Component*, uint32_t, const void*);
%ignore ui::PopupMenu::isInvokerShowing;
%ignore ui::PopupMenu::firePopupMenuCanceled;
%ignore ui::PopupMenu::firePopupMenuWillBecomeInvisible;
%ignore ui::PopupMenu::firePopupMenuWillBecomeVisible;
%rename("$ignore", match="using") add;
%rename("$ignore", match="using") getComponent;
/* With the container's getComponent brought in by using, SWIG misses the menu element's
   getComponent in the popups and would take them for abstract classes. */
%feature("notabstract") ui::PopupMenu;
%feature("notabstract") ui::BasicComboPopup;
%include "ui/widgets/menus/PopupMenu.h"
%rename("%s", match="using") add;
%rename("%s", match="using") getComponent;
/* The combo box listens to its model, its look to the box and the popup to both for themselves;
   the popup shows itself where the box says. */
%include "ui/widgets/menus/ComboBoxModel.h"
%ignore ui::ComboBox::contentsChanged;
%ignore ui::ComboBox::intervalAdded;
%ignore ui::ComboBox::intervalRemoved;
%ignore ui::ComboBox::removeNotify;
%include "ui/widgets/menus/ComboBox.h"
%ignore ui::ComboBoxUi::mousePressed;
%ignore ui::ComboBoxUi::getPopup;
%include "ui/widgets/menus/ComboBoxUi.h"
%include "ui/widgets/menus/ComboPopup.h"
%ignore ui::BasicComboPopup::setVisible;
%ignore ui::BasicComboPopup::processKeyEvent;
%ignore ui::BasicComboPopup::itemStateChanged;
%ignore ui::BasicComboPopup::keyPressed;
%ignore ui::BasicComboPopup::keyReleased;
%ignore ui::BasicComboPopup::keyTyped;
%ignore ui::BasicComboPopup::contentsChanged;
%ignore ui::BasicComboPopup::intervalAdded;
%ignore ui::BasicComboPopup::intervalRemoved;
%ignore ui::BasicComboPopup::valueChanged;
%ignore ui::BasicComboPopup::mousePressed;
%ignore ui::BasicComboPopup::mouseReleased;
%ignore ui::BasicComboPopup::mouseDragged;
%ignore ui::BasicComboPopup::mouseMoved;
%ignore ui::BasicComboPopup::propertyChange;
%rename("$ignore", match="using") show;
%include "ui/widgets/menus/BasicComboPopup.h"
%rename("%s", match="using") show;
/* The text field listens to its own edit menu for itself; scripts do not make a bare text
   component. */
%newobject ui::TextComponent::getSelectedText;
%ignore ui::TextComponent::TextComponent;
%ignore ui::TextComponent::MAX_TEXT_LENGTH;
%include "ui/widgets/text/TextComponent.h"
%ignore ui::TextField::actionPerformed;
%ignore ui::TextField::removeNotify;
%ignore ui::TextField::postActionEvent;
%ignore ui::TextField::getEditMenu;
%include "ui/widgets/text/TextField.h"
%ignore ui::TextFieldUi::isCaretOn;
%include "ui/widgets/text/TextFieldUi.h"
/* The dialogs family and the toolkit. The option pane listens to its answer buttons for
   itself; a script gets a copy of the message components, and neither the panes nor the dialogs
   of the file dialog and the colour chooser. Dialogs made for scripts and the toolkit's images
   are the caller's. */
%newobject ui::OptionPane::createDialog;
%newobject ui::OptionPane::getMessage;
%newobject ui::Toolkit::getImage;
%newobject ui::DefaultToolkit::getImage;
%include "ui/platform/Toolkit.h"
%include "ui/platform/DefaultToolkit.h"
%include "ui/widgets/dialogs/MessageType.h"
%include "ui/widgets/dialogs/OptionType.h"
%include "ui/widgets/dialogs/OptionResult.h"
%include "ui/widgets/dialogs/FileDialogMode.h"
%ignore ui::OptionPane::actionPerformed;
%ignore ui::OptionPane::ComponentVector;
/* The header's getMessage gives way to the copy made below (the %rename takes the %ignore back
   for the extension). */
%ignore ui::OptionPane::getMessage() const;
%include "ui/widgets/dialogs/OptionPane.h"
%rename("%s") ui::OptionPane::getMessage() const;
%ignore ui::FileDialog::getPane;
%ignore ui::FileDialog::getDialog;
%include "ui/widgets/dialogs/FileDialog.h"
%ignore ui::ColorChooser::getDialog;
%ignore ui::ColorChooser::getPane;
%include "ui/widgets/dialogs/ColorChooser.h"
%extend ui::OptionPane {
    util::Vector<ui::Component*>* getMessage() const { return new util::Vector<ui::Component*>($self->getMessage()); }
}
/* Scripts reach a document window's document through the non-const getter; the instances are
   known by their template names below, not by the header's aliases. */
namespace ui { class Document; }
%ignore ui::DocumentWindowT::getDocument() const;
%ignore ui::DocumentDialog;
%ignore ui::DocumentFrame;
%ignore ui::DocumentWindow;
%include "ui/document/DocumentWindow.h"
%template(DocumentDialog) ui::DocumentWindowT<ui::Dialog>;
%template(DocumentFrame) ui::DocumentWindowT<ui::Frame>;
%template(DocumentWindow) ui::DocumentWindowT<ui::Window>;
%include "ui/graphics/Graphics.h"
%include "ui/graphics/GraphicsState.h"
%include "ui/document/Document.h"
%include "ui/document/XmlReader.h"

/* --- 6. Extensions. */
%clear void* object;
%clear ui::Document* document;
%clear FILE* file;
/* Modules that import this one have no lendGraphics. */
%clear ui::Graphics* getGraphics;

%immutable;
%extend ui::KeyEvent {
    static const int32_t CHAR_UNDEFINED_value;
    static const int32_t KEY_TAB_value;
    static const int32_t KEY_RETURN_value;
    static const int32_t KEY_CAPS_LOCK_value;
    static const int32_t KEY_ESCAPE_value;
    static const int32_t KEY_SPACE_value;
    static const int32_t KEY_BACKSPACE_value;
    static const int32_t KEY_PAGE_UP_value;
    static const int32_t KEY_PAGE_DOWN_value;
    static const int32_t KEY_END_value;
    static const int32_t KEY_HOME_value;
    static const int32_t KEY_LEFT_value;
    static const int32_t KEY_UP_value;
    static const int32_t KEY_RIGHT_value;
    static const int32_t KEY_DOWN_value;
    static const int32_t KEY_INSERT_value;
    static const int32_t KEY_DELETE_value;
    static const int32_t KEY_NUM_LOCK_value;
    static const int32_t KEY_SCROLL_value;
    static const int32_t KEY_F1_value;
    static const int32_t KEY_F2_value;
    static const int32_t KEY_F3_value;
    static const int32_t KEY_F4_value;
    static const int32_t KEY_F5_value;
    static const int32_t KEY_F6_value;
    static const int32_t KEY_F7_value;
    static const int32_t KEY_F8_value;
    static const int32_t KEY_F9_value;
    static const int32_t KEY_F10_value;
    static const int32_t KEY_F11_value;
    static const int32_t KEY_F12_value;
    static const int32_t KEY_F13_value;
    static const int32_t KEY_F14_value;
    static const int32_t KEY_F15_value;
    static const int32_t KEY_F16_value;
    static const int32_t KEY_LEFT_SHIFT_value;
    static const int32_t KEY_RIGHT_SHIFT_value;
    static const int32_t KEY_LEFT_CONTROL_value;
    static const int32_t KEY_RIGHT_CONTROL_value;
    static const int32_t KEY_LEFT_ALT_value;
    static const int32_t KEY_RIGHT_ALT_value;
    static const int32_t KEY_APPLE_value;
    static const int32_t KEY_1_value;
    static const int32_t KEY_2_value;
    static const int32_t KEY_3_value;
    static const int32_t KEY_4_value;
    static const int32_t KEY_5_value;
    static const int32_t KEY_6_value;
    static const int32_t KEY_7_value;
    static const int32_t KEY_8_value;
    static const int32_t KEY_9_value;
    static const int32_t KEY_0_value;
    static const int32_t KEY_A_value;
    static const int32_t KEY_B_value;
    static const int32_t KEY_C_value;
    static const int32_t KEY_D_value;
    static const int32_t KEY_E_value;
    static const int32_t KEY_F_value;
    static const int32_t KEY_G_value;
    static const int32_t KEY_H_value;
    static const int32_t KEY_I_value;
    static const int32_t KEY_J_value;
    static const int32_t KEY_K_value;
    static const int32_t KEY_L_value;
    static const int32_t KEY_M_value;
    static const int32_t KEY_N_value;
    static const int32_t KEY_O_value;
    static const int32_t KEY_P_value;
    static const int32_t KEY_Q_value;
    static const int32_t KEY_R_value;
    static const int32_t KEY_S_value;
    static const int32_t KEY_T_value;
    static const int32_t KEY_U_value;
    static const int32_t KEY_V_value;
    static const int32_t KEY_W_value;
    static const int32_t KEY_X_value;
    static const int32_t KEY_Y_value;
    static const int32_t KEY_Z_value;
    static const int32_t KEY_MINUS_value;
    static const int32_t KEY_EQUAL_value;
    static const int32_t KEY_LEFT_BRACKET_value;
    static const int32_t KEY_RIGHT_BRACKET_value;
    static const int32_t KEY_BACKWARD_SLASH_value;
    static const int32_t KEY_SEMICOLON_value;
    static const int32_t KEY_QUOTE_value;
    static const int32_t KEY_COMMA_value;
    static const int32_t KEY_PERIOD_value;
    static const int32_t KEY_FORWARD_SLASH_value;
    static const int32_t KEY_GRAVE_value;
}
%extend ui::Global {
    ui::MenuSelectionManager* getMenuSelectionManager() const
    {
        return dynamic_cast<ui::MenuSelectionManager*>($self->getMenuRouter());
    }
    ui::ToolTipManager* getToolTipManager() const { return dynamic_cast<ui::ToolTipManager*>($self->getToolTipRegistry()); }
}
%rename(getNativePanel) ui::Utilities::getNativePanelOf;
%extend ui::Utilities {
    static ui::NativePanel* getNativePanelOf(ui::Component& component)
    {
        return dynamic_cast<ui::NativePanel*>(ui::Utilities::getNativePanel(component));
    }
}
%extend ui::Dimension {
    static const double MAX_WIDTH_value;
    static const double MAX_HEIGHT_value;
}
%extend ui::ComponentSearch {
    static const char NAMESPACE_SEPARATOR_value;
}
%mutable;


/* --- 7. Arrays of enumeration values. */
namespace ui {
int32_t COLOR_MODEL_STORAGE_SIZE[7];
ColorModelStorage COLOR_MODEL_STORAGE[7];
ColorSpaceType COLOR_SPACE_TYPE[5];
ColorSpaceGroup COLOR_SPACE_GROUP[25];
ImageUpdateType IMAGE_UPDATE_TYPE[2];
BufferedImageType BUFFERED_IMAGE_TYPE[2];
ImageHint IMAGE_HINT[4];
ImageStatus IMAGE_STATUS[3];
HorizontalAlignment HORIZONTAL_ALIGNMENT[3];
VerticalAlignment VERTICAL_ALIGNMENT[3];
Axis AXIS[2];
NativePeerType NATIVE_PEER_TYPE[3];
Orientation ORIENTATION[2];
FontStyle FONT_STYLE[4];
FocusTraversalDirection FOCUS_TRAVERSAL_DIRECTION[2];
AdjustmentEventType ADJUSTMENT_EVENT_TYPE[2];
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
Bias BIAS[2];
ListSelectionMode LIST_SELECTION_MODE[3];
ScrollPaneLayoutLocation SCROLL_PANE_LAYOUT_LOCATION[9];
ScrollDirection SCROLL_DIRECTION[2];
ScrollBarPolicy SCROLL_BAR_POLICY[3];
ScrollPaneCorner SCROLL_PANE_CORNER[4];
TabLayout TAB_LAYOUT[2];
TabPlacement TAB_PLACEMENT[4];
MessageType MESSAGE_TYPE[5];
OptionType OPTION_TYPE[4];
OptionResult OPTION_RESULT[5];
FileDialogMode FILE_DIALOG_MODE[2];
}

/* --- 8. Down-casts. */
/* Down-casts: the same object as the named class, or nil. The component types' come from their
   list (a type listed with COMPONENT_TYPE_CAST), the bases' and the layouts' are below. */
%define BINDINGS_CAST(NAME, FROM, TO)
%inline %{
ui::TO* NAME(ui::FROM* object) { return dynamic_cast<ui::TO*>(object); }
%}
%enddef
#define COMPONENT_TYPE(descriptor)
#define COMPONENT_TYPE_CAST(descriptor, scriptClass) BINDINGS_CAST(castTo##scriptClass, Component, scriptClass)
%include "ui/document/ComponentTypeList.h"
BINDINGS_CAST(castToContainer, Component, Container)
BINDINGS_CAST(castToAbstractButton, Component, AbstractButton)
BINDINGS_CAST(castToRootLayout, LayoutManager, RootLayout)
BINDINGS_CAST(castToAbsoluteLayout, LayoutManager, AbsoluteLayout)
BINDINGS_CAST(castToBorderLayout, LayoutManager, BorderLayout)
BINDINGS_CAST(castToBoxLayout, LayoutManager, BoxLayout)
BINDINGS_CAST(castToCardLayout, LayoutManager, CardLayout)
BINDINGS_CAST(castToFlowLayout, LayoutManager, FlowLayout)
BINDINGS_CAST(castToGridLayout, LayoutManager, GridLayout)
BINDINGS_CAST(castToScrollPaneLayout, LayoutManager, ScrollPaneLayout)
BINDINGS_CAST(castToViewportLayout, LayoutManager, ViewportLayout)
BINDINGS_CAST(castToTabbedPaneLayout, LayoutManager, TabbedPaneLayout)
