// Runs each Lua test script of the ui module through a document on a headless panel. A script
// fails by raising an error.

#include "DocumentFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bindings/runtime.h"
#include "bindings/state.h"

namespace {

// Tests the Lua ui module in three ways: whole scripts run through a document, native arrays
// compared with the module's constants, and a component made in Lua inspected from C++ after its
// wrapper is gone. ModuleScript adds a file name to the fixture, so each script becomes a test
// case of its own, while the other two tests use the fixture directly. The array test is driven by
// a table and works on the document's Lua stack by hand, so each path that goes on to the next row
// must pop what it pushed. The last test runs inline Lua and then reads the result through the
// harness's component tree.
class ModuleScript : public DocumentFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModuleScript, Passes)
{
    // The parameter is a bare file name without a directory, so finding the script is left to
    // runFile.
    runFile(GetParam());
}

// A script runs only if it is listed here; nothing searches for new files. The lambda supplies the
// last part of each test's name, which must be unique within the suite, so two files may not share
// the part before their first dot.
INSTANTIATE_TEST_SUITE_P(Scripts, ModuleScript,
                         ::testing::Values("names.lua", "errors.lua", "ownership.lua", "document.lua", "graphics.lua", "reader.lua",
                                           "census.lua", "casts.lua", "hidden.lua",
                                           "lists.lua", "scroll.lua", "combo.lua", "menus.lua", "tabs.lua",
                                           "clipboard.lua", "text.lua"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows no dot in a parameter name, so the extension is
                             // cut off: for "names.lua" find returns 4 and substr(0, 4) gives
                             // "names". A name without a dot would be kept whole, since find then
                             // returns npos.
                             return name.substr(0, name.find('.'));
                         });

// An array of the module: its name, its element type, and its elements in order, each the name of
// a constant of the module or a number.
struct ModuleArray {
    // Looked up as a field of the Lua table ui, and compared by content with kPendingArrays when
    // that field is nil.
    const char* name;
    // Passed as it stands to bindings::findType, so it has to match the registered spelling,
    // including the space before the star.
    const char* type;
    // The first character decides how an element is read: a digit makes it a literal number,
    // anything else the name of a constant. The size of this list is also the number of values
    // read from the native array, so it must not exceed that array's length.
    std::vector<const char*> elements;
};

// The order within a row is part of what is tested, so rows must not be sorted: FONT_STYLE starts
// with PLAIN, then BOLD. COLOR_MODEL_STORAGE_SIZE runs parallel to COLOR_MODEL_STORAGE, seven
// entries each: BYTE pairs with 1, FLOAT with 4, SHORT with 2.
const ModuleArray kArrays[] = {
    {"ALIGNMENT", "ui::Alignment *", {"ALIGN_BOTTOM", "ALIGN_CENTER", "ALIGN_LEFT", "ALIGN_RIGHT", "ALIGN_TOP"}},
    {"HORIZONTAL_ALIGNMENT", "ui::HorizontalAlignment *",
     {"ALIGN_HORIZONTAL_CENTER", "ALIGN_HORIZONTAL_LEFT", "ALIGN_HORIZONTAL_RIGHT"}},
    {"VERTICAL_ALIGNMENT", "ui::VerticalAlignment *",
     {"ALIGN_VERTICAL_BOTTOM", "ALIGN_VERTICAL_CENTER", "ALIGN_VERTICAL_TOP"}},
    {"AXIS", "ui::Axis *", {"AXIS_X", "AXIS_Y"}},
    {"NATIVE_PEER_TYPE", "ui::NativePeerType *",
     {"NATIVE_PEER_TYPE_HIVIEW", "NATIVE_PEER_TYPE_HWND", "NATIVE_PEER_TYPE_NSVIEW"}},
    {"ORIENTATION", "ui::Orientation *", {"ORIENT_HORIZONTAL", "ORIENT_VERTICAL"}},
    {"COLOR_MODEL_STORAGE", "ui::ColorModelStorage *",
     {"COLOR_MODEL_STORAGE_BYTE", "COLOR_MODEL_STORAGE_FLOAT", "COLOR_MODEL_STORAGE_INT", "COLOR_MODEL_STORAGE_SHORT",
      "COLOR_MODEL_STORAGE_UNSIGNED_BYTE", "COLOR_MODEL_STORAGE_UNSIGNED_INT", "COLOR_MODEL_STORAGE_UNSIGNED_SHORT"}},
    {"COLOR_MODEL_STORAGE_SIZE", "int32_t *", {"1", "4", "4", "2", "1", "4", "2"}},
    {"COLOR_SPACE_TYPE", "ui::ColorSpaceType *",
     {"COLOR_SPACE_TYPE_CIEXYZ", "COLOR_SPACE_TYPE_GRAY", "COLOR_SPACE_TYPE_LINEAR_RGB", "COLOR_SPACE_TYPE_PYCC",
      "COLOR_SPACE_TYPE_SRGB"}},
    {"COLOR_SPACE_GROUP", "ui::ColorSpaceGroup *",
     {"COLOR_SPACE_GROUP_CMY", "COLOR_SPACE_GROUP_CMYK", "COLOR_SPACE_GROUP_GENERIC2", "COLOR_SPACE_GROUP_GENERIC3",
      "COLOR_SPACE_GROUP_GENERIC4", "COLOR_SPACE_GROUP_GENERIC5", "COLOR_SPACE_GROUP_GENERIC6",
      "COLOR_SPACE_GROUP_GENERIC7", "COLOR_SPACE_GROUP_GENERIC8", "COLOR_SPACE_GROUP_GENERIC9",
      "COLOR_SPACE_GROUP_GENERIC10", "COLOR_SPACE_GROUP_GENERIC11", "COLOR_SPACE_GROUP_GENERIC12",
      "COLOR_SPACE_GROUP_GENERIC13", "COLOR_SPACE_GROUP_GENERIC14", "COLOR_SPACE_GROUP_GENERIC15",
      "COLOR_SPACE_GROUP_GRAY", "COLOR_SPACE_GROUP_HLS", "COLOR_SPACE_GROUP_HSV", "COLOR_SPACE_GROUP_LAB",
      "COLOR_SPACE_GROUP_LUV", "COLOR_SPACE_GROUP_RGB", "COLOR_SPACE_GROUP_XYZ", "COLOR_SPACE_GROUP_YCBCR",
      "COLOR_SPACE_GROUP_YXY"}},
    {"IMAGE_UPDATE_TYPE", "ui::ImageUpdateType *", {"IMAGE_UPDATE_TYPE_DIMENSIONS", "IMAGE_UPDATE_TYPE_PIXELS"}},
    {"BUFFERED_IMAGE_TYPE", "ui::BufferedImageType *", {"BUFFERED_IMAGE_TYPE_INT_RGB", "BUFFERED_IMAGE_TYPE_INT_RGBA"}},
    {"FONT_STYLE", "ui::FontStyle *",
     {"FONT_STYLE_PLAIN", "FONT_STYLE_BOLD", "FONT_STYLE_ITALIC", "FONT_STYLE_UNDERLINE"}},
    {"FOCUS_TRAVERSAL_DIRECTION", "ui::FocusTraversalDirection *",
     {"FOCUS_TRAVERSAL_DIRECTION_BACKWARD", "FOCUS_TRAVERSAL_DIRECTION_FORWARD"}},
    {"ADJUSTMENT_EVENT_TYPE", "ui::AdjustmentEventType *", {"ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED", "0"}},
    {"ADJUSTMENT_TYPE", "ui::AdjustmentType *",
     {"ADJUSTMENT_TYPE_BLOCK_DECREMENT", "ADJUSTMENT_TYPE_BLOCK_INCREMENT", "ADJUSTMENT_TYPE_TRACK",
      "ADJUSTMENT_TYPE_UNIT_DECREMENT", "ADJUSTMENT_TYPE_UNIT_INCREMENT"}},
    {"COMPONENT_EVENT_TYPE", "ui::ComponentEventType *",
     {"COMPONENT_EVENT_TYPE_HIDDEN", "COMPONENT_EVENT_TYPE_MOVED", "COMPONENT_EVENT_TYPE_RESIZED",
      "COMPONENT_EVENT_TYPE_SHOWN"}},
    {"EVENT_MODIFIER", "ui::EventModifier *",
     {"EVENT_MODIFIER_ALT", "EVENT_MODIFIER_BUTTON1", "EVENT_MODIFIER_BUTTON2", "EVENT_MODIFIER_BUTTON3",
      "EVENT_MODIFIER_CONTROL", "EVENT_MODIFIER_META", "EVENT_MODIFIER_SHIFT"}},
    {"FOCUS_EVENT_TYPE", "ui::FocusEventType *", {"FOCUS_EVENT_TYPE_GAINED", "FOCUS_EVENT_TYPE_LOST"}},
    {"ITEM_EVENT_TYPE", "ui::ItemEventType *", {"ITEM_EVENT_TYPE_DESELECTED", "ITEM_EVENT_TYPE_SELECTED"}},
    {"KEY_EVENT_TYPE", "ui::KeyEventType *",
     {"KEY_EVENT_TYPE_PRESSED", "KEY_EVENT_TYPE_RELEASED", "KEY_EVENT_TYPE_TYPED"}},
    {"MOUSE_BUTTON", "ui::MouseButton *", {"MOUSE_BUTTON_NONE", "MOUSE_BUTTON1", "MOUSE_BUTTON2", "MOUSE_BUTTON3"}},
    {"MOUSE_EVENT_TYPE", "ui::MouseEventType *",
     {"MOUSE_EVENT_TYPE_CLICKED", "MOUSE_EVENT_TYPE_DRAGGED", "MOUSE_EVENT_TYPE_ENTERED", "MOUSE_EVENT_TYPE_EXITED",
      "MOUSE_EVENT_TYPE_MOVED", "MOUSE_EVENT_TYPE_PRESSED", "MOUSE_EVENT_TYPE_RELEASED", "MOUSE_EVENT_TYPE_WHEEL"}},
    {"SCROLL_TYPE", "ui::ScrollType *", {"SCROLL_TYPE_BLOCK", "SCROLL_TYPE_WHEEL"}},
    {"WINDOW_EVENT_TYPE", "ui::WindowEventType *",
     {"WINDOW_EVENT_TYPE_ACTIVATED", "WINDOW_EVENT_TYPE_CLOSED", "WINDOW_EVENT_TYPE_CLOSING",
      "WINDOW_EVENT_TYPE_DEACTIVATED", "WINDOW_EVENT_TYPE_DEICONIFIED", "WINDOW_EVENT_TYPE_GAINED_FOCUS",
      "WINDOW_EVENT_TYPE_ICONIFIED", "WINDOW_EVENT_TYPE_LOST_FOCUS", "WINDOW_EVENT_TYPE_OPENED",
      "WINDOW_EVENT_TYPE_STATE_CHANGED"}},
    {"MESSAGE_TYPE", "ui::MessageType *",
     {"MESSAGE_TYPE_ERROR", "MESSAGE_TYPE_INFORMATION", "MESSAGE_TYPE_PLAIN", "MESSAGE_TYPE_QUESTION",
      "MESSAGE_TYPE_WARNING"}},
    {"OPTION_TYPE", "ui::OptionType *",
     {"OPTION_TYPE_DEFAULT", "OPTION_TYPE_OK_CANCEL", "OPTION_TYPE_YES_NO", "OPTION_TYPE_YES_NO_CANCEL"}},
    {"OPTION_RESULT", "ui::OptionResult *",
     {"OPTION_RESULT_CANCEL", "OPTION_RESULT_NO", "OPTION_RESULT_OK", "OPTION_RESULT_UNINITIALIZED",
      "OPTION_RESULT_YES"}},
    {"BORDER_LAYOUT_LOCATION", "ui::BorderLayoutLocation *",
     {"BORDER_LAYOUT_LOCATION_CENTER", "BORDER_LAYOUT_LOCATION_EAST", "BORDER_LAYOUT_LOCATION_NORTH",
      "BORDER_LAYOUT_LOCATION_SOUTH", "BORDER_LAYOUT_LOCATION_WEST"}},
    {"SCROLL_PANE_LAYOUT_LOCATION", "ui::ScrollPaneLayoutLocation *",
     {"SCROLL_PANE_LAYOUT_LOCATION_CENTER", "SCROLL_PANE_LAYOUT_LOCATION_EAST", "SCROLL_PANE_LAYOUT_LOCATION_NORTH",
      "SCROLL_PANE_LAYOUT_LOCATION_NORTH_EAST", "SCROLL_PANE_LAYOUT_LOCATION_NORTH_WEST",
      "SCROLL_PANE_LAYOUT_LOCATION_SOUTH", "SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST",
      "SCROLL_PANE_LAYOUT_LOCATION_SOUTH_WEST", "SCROLL_PANE_LAYOUT_LOCATION_WEST"}},
    {"AFFINE_TRANSFORM_TYPE", "ui::AffineTransformType *",
     {"AFFINE_TRANSFORM_TYPE_FLIP", "AFFINE_TRANSFORM_TYPE_GENERAL_ROTATION", "AFFINE_TRANSFORM_TYPE_GENERAL_SCALE",
      "AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM", "AFFINE_TRANSFORM_TYPE_IDENTITY",
      "AFFINE_TRANSFORM_TYPE_MASK_ROTATION", "AFFINE_TRANSFORM_TYPE_MASK_SCALE",
      "AFFINE_TRANSFORM_TYPE_QUADRANT_ROTATION", "AFFINE_TRANSFORM_TYPE_TRANSLATION",
      "AFFINE_TRANSFORM_TYPE_UNIFORM_SCALE"}},
    {"BIAS", "ui::Bias *", {"BIAS_BACKWARD", "BIAS_FORWARD"}},
    {"FILE_DIALOG_MODE", "ui::FileDialogMode *", {"FILE_DIALOG_OPEN", "FILE_DIALOG_SAVE"}},
    {"BLEND_FACTOR", "ui::BlendFactor *",
     {"BLEND_FACTOR_ONE", "BLEND_FACTOR_ONE_MINUS_SRC_ALPHA", "BLEND_FACTOR_SRC_ALPHA", "BLEND_FACTOR_ZERO"}},
    {"IMAGE_HINT", "ui::ImageHint *",
     {"IMAGE_HINT_RANDOM", "IMAGE_HINT_SCANLINES", "IMAGE_HINT_SINGLE_PASS", "IMAGE_HINT_TOPDOWNLEFTRIGHT"}},
    {"IMAGE_STATUS", "ui::ImageStatus *", {"IMAGE_STATUS_ABORTED", "IMAGE_STATUS_DONE", "IMAGE_STATUS_ERROR"}},
    {"LIST_SELECTION_MODE", "ui::ListSelectionMode *",
     {"LIST_SELECTION_MODE_MULTIPLE_INTERVAL", "LIST_SELECTION_MODE_SINGLE", "LIST_SELECTION_MODE_SINGLE_INTERVAL"}},
    {"SCROLL_DIRECTION", "ui::ScrollDirection *", {"SCROLL_DIRECTION_DOWN", "SCROLL_DIRECTION_UP"}},
    {"SCROLL_BAR_POLICY", "ui::ScrollBarPolicy *",
     {"SCROLL_BAR_POLICY_ALWAYS", "SCROLL_BAR_POLICY_AS_NEEDED", "SCROLL_BAR_POLICY_NEVER"}},
    {"SCROLL_PANE_CORNER", "ui::ScrollPaneCorner *",
     {"SCROLL_PANE_CORNER_TOP_LEFT", "SCROLL_PANE_CORNER_TOP_RIGHT", "SCROLL_PANE_CORNER_BOTTOM_RIGHT",
      "SCROLL_PANE_CORNER_BOTTOM_LEFT"}},
    {"TAB_LAYOUT", "ui::TabLayout *", {"TAB_LAYOUT_SCROLL", "TAB_LAYOUT_WRAP"}},
    {"TAB_PLACEMENT", "ui::TabPlacement *",
     {"TAB_PLACEMENT_BOTTOM", "TAB_PLACEMENT_LEFT", "TAB_PLACEMENT_RIGHT", "TAB_PLACEMENT_TOP"}},
    {"EASING", "ui::Easing *",
     {"EASING_BACK_IN", "EASING_BACK_IN_OUT", "EASING_BACK_OUT", "EASING_BOUNCE_IN", "EASING_BOUNCE_IN_OUT",
      "EASING_BOUNCE_OUT", "EASING_CIRCLE_IN", "EASING_CIRCLE_IN_OUT", "EASING_CIRCLE_OUT", "EASING_CUBIC_IN",
      "EASING_CUBIC_IN_OUT", "EASING_CUBIC_OUT", "EASING_ELASTIC_IN", "EASING_ELASTIC_IN_OUT", "EASING_ELASTIC_OUT",
      "EASING_EXPONENTIAL_IN", "EASING_EXPONENTIAL_IN_OUT", "EASING_EXPONENTIAL_OUT", "EASING_LINEAR", "EASING_NONE",
      "EASING_QUAD_IN", "EASING_QUAD_IN_OUT", "EASING_QUAD_OUT"}},
    {"TRANSITION_TYPE", "ui::TransitionType *", {"TRANSITION_TYPE_BACKGROUND_COLOR", "TRANSITION_TYPE_LOCATION"}},
};

// Arrays that branches not yet merged bring with their enumerations.
const char* const kPendingArrays[] = {"FILE_DIALOG_MODE", "MESSAGE_TYPE", "OPTION_TYPE", "OPTION_RESULT"};

// Each array holds the values of its enumeration's constants, in declaration order.
TEST_F(DocumentFixture, EveryArrayHoldsTheValuesOfItsConstants)
{
    // The stack has to be empty at this point, because the check after the loop expects a depth of
    // exactly 0.
    lua_State* L = document->getState();
    // Counts the arrays whose elements were compared; rows skipped as pending are left out.
    int checked = 0;
    for (const ModuleArray& array : kArrays) {
        SCOPED_TRACE(array.name);
        lua_getglobal(L, "ui");
        // A field that is not bound arrives as nil, which the next check turns into a skip or a
        // failure. The table ui itself must exist, since indexing nil here would raise a Lua error
        // outside a protected call.
        lua_getfield(L, -1, array.name);
        // stack: ui, array
        if (lua_isnil(L, -1)) {
            // Pops both ui and the nil, because continue bypasses the pops further down.
            lua_pop(L, 2);
            EXPECT_NE(std::find_if(std::begin(kPendingArrays), std::end(kPendingArrays),
                          [&](const char* name) { return std::string(name) == array.name; }),
                std::end(kPendingArrays))
                << "not bound";
            // A missing array that is not pending has failed the test by now, but the loop goes on
            // so that one run reports every such array.
            continue;
        }
        void* pointer = nullptr;
        swig_type_info* type = bindings::findType(L, array.type);
        ASSERT_NE(type, nullptr) << array.type;
        // A negative result means the value is not a pointer of the expected type. These checks
        // are ASSERTs because the pointer is read through below; a failure leaves the test at
        // once.
        ASSERT_GE(bindings::convertPointer(L, -1, &pointer, type, 0), 0);
        ASSERT_NE(pointer, nullptr);
        // Removes the array so that ui is on top again, where the lookups of constants expect it
        // at index -1.
        lua_pop(L, 1);
        // stack: ui
        const auto* values = static_cast<const int32_t*>(pointer);
        // The elements are read as int32_t whatever the enumeration, so each one must be 32 bits
        // wide.
        for (size_t i = 0; i < array.elements.size(); ++i) {
            const char* element = array.elements[i];
            double expected = 0.0;
            // For example "4" becomes 4.0 without touching the stack, while "AXIS_X" is fetched
            // from ui. A negative number would be taken for a constant's name.
            if (element[0] >= '0' && element[0] <= '9') {
                expected = std::atof(element);
            } else {
                lua_getfield(L, -1, element);
                // Catches a constant that is misspelled or not bound: lua_tonumber would turn its
                // nil into 0, which could match a real element.
                ASSERT_TRUE(lua_isnumber(L, -1)) << element;
                expected = lua_tonumber(L, -1);
                // Brings ui back to the top for the next element.
                lua_pop(L, 1);
            }
            // The comparison is made in double, which holds every int32_t exactly, so no tolerance
            // is needed. A mismatch does not stop the loop, and the remaining elements are still
            // checked.
            EXPECT_EQ(values[i], expected) << "element " << i << " (" << element << ")";
        }
        // Drops ui, so that the next row starts at the depth this one started from.
        lua_pop(L, 1);
        ++checked;
    }
    // Shows that the pushes and pops balanced over all rows, skipped ones included.
    EXPECT_EQ(lua_gettop(L), 0);
    // Keeps the test from passing with most arrays skipped. The table has 44 rows and four names
    // may be pending, which leaves 40; adding a row or changing the pending list changes this
    // minimum.
    EXPECT_GE(checked, 40);
}

// What the ownership script leaves in the panel outlives its wrappers.
TEST_F(DocumentFixture, AScriptMadeComponentAddedToAContainerOutlivesItsWrapper)
{
    // Clearing p drops the script's last reference to the wrapper. The first collection can then
    // finalize it and the second can free its memory, so the C++ checks see the component without
    // its wrapper.
    run(R"(
        local p = ui.Panel()
        p:setName("made by a script")
        panel:add(p)
        p = nil
        collectgarbage()
        collectgarbage()
    )");
    // An ASSERT, because the child at index 0 is dereferenced next.
    ASSERT_EQ(harness.root().getComponentCount(), 1u);
    ui::Component* child = harness.root().getComponent(0);
    EXPECT_STREQ(child->getName(), "made by a script");
    // The one reference left is the container's. A count of 2 would mean that the wrapper's
    // reference was not given up.
    EXPECT_EQ(child->getRefCount(), 1);
}

} // namespace
