# The layer map: every library of ours, what it uses and what it owns, lowest first. This is the
# one place that says so: each library's link line is derived from it (vantor_library), and
# scripts/check_layers.py (the test "layers") reads it to fail on any include, in the sources and
# in the tests, of a library that the including one does not use directly or through others.
#
# vantor_layer(NAME [USES library...] [PATHS path...] [TESTS folder...])
#   USES   the libraries of this map that NAME links and includes (the rest are in their folder).
#   PATHS  what NAME owns, relative to the project root: a folder (its files, not its
#          sub-folders) or a file without its extension (its .h, .cpp, .i). A file belongs to
#          the most specific path that names it (a file may also be named with its extension).
#          Headers under include/ are exported from there ("util/Log.h"), the product's from the
#          project root ("product/Plugin.h").
#   TESTS  the test folders (with their sub-folders, unless another library claims those) and
#          test files (without extension) whose files may include NAME and what it uses: a test
#          of a lower layer's folder that needs a higher layer is named here, with the higher
#          one. The tests' helpers (in tests/, and those of tools/ that tests use) belong to a
#          library the same way, and a test reaches a helper only if it may include the helper's
#          library.
# Each library is target NAME with the alias vantor::NAME.

set(VANTOR_LAYERS "" CACHE INTERNAL "The libraries of the layer map, lowest first")

function(vantor_layer name)
  cmake_parse_arguments(ARG "" "" "USES;PATHS;TESTS" ${ARGN})
  foreach(used ${ARG_USES})
    if(NOT used IN_LIST VANTOR_LAYERS)
      message(FATAL_ERROR "Layer ${name} uses ${used}, which is not declared before it")
    endif()
  endforeach()
  set(VANTOR_LAYERS ${VANTOR_LAYERS} ${name} CACHE INTERNAL "")
  set(VANTOR_LAYER_${name}_USES "${ARG_USES}" CACHE INTERNAL "")
  set(VANTOR_LAYER_${name}_PATHS "${ARG_PATHS}" CACHE INTERNAL "")
  set(VANTOR_LAYER_${name}_TESTS "${ARG_TESTS}" CACHE INTERNAL "")
endfunction()

# --- Below the toolkit and the product ------------------------------------------------------------
# The tests' shared helpers that use nothing of ours are util's: the GL driver's loader, the
# sanitizers' defaults, the allocation counter, the PNG writer and the X server.
vantor_layer(util PATHS include/util src/util TESTS tests/util tests/GlDriver tests/SanitizerDefaults
  tests/dsp/AllocationCounter tools/RgbaPng tools/host/XvfbServer)
# The in-process host (tools/host) is a helper of the tests over vst3.
vantor_layer(vst3 USES util PATHS include/vst3 src/vst3 TESTS tests/vst3 tools/host)
# The entry points compiled into each plug-in module (vst3_bundle).
vantor_layer(vst3_module USES vst3 PATHS src/vst3/module)
vantor_layer(platform USES util PATHS include/platform src/platform TESTS tests/platform)
vantor_layer(dsp USES util PATHS include/dsp src/dsp TESTS tests/dsp)
vantor_layer(tween USES util PATHS include/tween src/tween TESTS tests/tween)
# The processing kernel's interface, all the metering engine needs of the adaptor.
vantor_layer(plg_kernel PATHS include/plg/Kernel)
# The plug-in adaptor.
vantor_layer(plg USES util vst3 plg_kernel PATHS include/plg src/plg TESTS tests/plg)
# The script modules util and plg and the run time that every module shares.
vantor_layer(bindings USES util plg PATHS include/bindings src/bindings TESTS tests/bindings)

# --- The toolkit (namespace ui) ---------------------------------------------------------------------
vantor_layer(ui_base USES util PATHS include/ui/base src/ui/base TESTS tests/ui/base)
vantor_layer(ui_graphics USES ui_base platform
  PATHS include/ui/graphics src/ui/graphics TESTS tests/ui/graphics tests/ui/support/RecordingGraphics)
# The GL canvas (a context of the platform layer to draw into) and the graphics tests that draw
# on it.
vantor_layer(ui_platform USES ui_graphics platform
  PATHS include/ui/platform src/ui/platform TESTS tests/ui/platform tests/ui/graphics/GlCanvas
  tests/ui/graphics/OglGraphicsTest tests/ui/graphics/OglTextTest tests/ui/graphics/OglThreadsTest)
vantor_layer(ui_core USES ui_platform tween PATHS include/ui/core src/ui/core TESTS tests/ui/core)
# The widget families: each over core and the families it names.
vantor_layer(ui_widgets_panes USES ui_core
  PATHS include/ui/widgets/panes src/ui/widgets/panes TESTS tests/ui/widgets/panes)
vantor_layer(ui_widgets_buttons USES ui_core
  PATHS include/ui/widgets/buttons src/ui/widgets/buttons TESTS tests/ui/widgets/buttons)
vantor_layer(ui_widgets_lists USES ui_widgets_buttons ui_widgets_panes
  PATHS include/ui/widgets/lists src/ui/widgets/lists TESTS tests/ui/widgets/lists)
vantor_layer(ui_widgets_menus USES ui_widgets_buttons ui_widgets_panes ui_widgets_lists
  PATHS include/ui/widgets/menus src/ui/widgets/menus TESTS tests/ui/widgets/menus)
vantor_layer(ui_widgets_text USES ui_widgets_buttons ui_widgets_panes ui_widgets_lists ui_widgets_menus
  PATHS include/ui/widgets/text src/ui/widgets/text TESTS tests/ui/widgets/text)
vantor_layer(ui_widgets_tooltips USES ui_widgets_buttons ui_widgets_panes
  PATHS include/ui/widgets/tooltips src/ui/widgets/tooltips TESTS tests/ui/widgets/tooltips)
# The X11 host window and the modal watchdog of the tests are the windows'.
vantor_layer(ui_widgets_windows USES ui_widgets_panes ui_widgets_menus ui_widgets_tooltips
  PATHS include/ui/widgets/windows src/ui/widgets/windows TESTS tests/ui/widgets/windows
  tests/ui/support/X11HostWindow tests/ui/support/ModalWatchdog)
vantor_layer(ui_widgets_dialogs
  USES ui_widgets_panes ui_widgets_buttons ui_widgets_lists ui_widgets_windows ui_widgets_text
  PATHS include/ui/widgets/dialogs src/ui/widgets/dialogs TESTS tests/ui/widgets/dialogs)
# The whole toolkit below the document; the tests of several families and their shared helpers,
# among them the windowless test tree (tests/ui/support/TreeHarness: a native panel with menus
# and tool tips as its root) and the tests that run on it.
vantor_layer(ui USES ui_widgets_panes ui_widgets_buttons ui_widgets_lists ui_widgets_menus
  ui_widgets_text ui_widgets_tooltips ui_widgets_windows ui_widgets_dialogs
  TESTS tests/ui tests/ui/support tests/ui/widgets
  tests/ui/core/ComponentTest tests/ui/core/ContainerTest tests/ui/core/EventDispatcherTest
  tests/ui/core/LayoutTest tests/ui/core/LookAndFeelTest tests/ui/core/UtilitiesTest
  tests/ui/core/RepaintManagerTest tests/ui/core/RepaintManagerThreadsTest
  tests/ui/graphics/GlxPictureTest tests/ui/graphics/OglDiagnosticsTest tests/ui/graphics/OglImageTest
  tests/ui/widgets/panes/FillerTest tests/ui/widgets/panes/PanelTest tests/ui/widgets/panes/RootPaneTest
  tests/ui/widgets/panes/ScrollBarTest tests/ui/widgets/panes/ScrollPaneTest tests/ui/widgets/panes/SeparatorTest
  tests/ui/widgets/panes/TabbedPaneTest tests/ui/widgets/panes/ViewportTest
  tests/ui/widgets/buttons/ButtonTest tests/ui/widgets/buttons/ButtonUiTest tests/ui/widgets/buttons/DialTest
  tests/ui/widgets/buttons/LabelTest tests/ui/widgets/lists/ListPixelTest tests/ui/widgets/lists/ListTest
  tests/ui/widgets/menus/ComboBoxPixelTest tests/ui/widgets/menus/ComboPopupTest
  tests/ui/widgets/menus/MenuSelectionManagerTest tests/ui/widgets/menus/PopupMenuTest
  tests/ui/widgets/text/TextFieldTest tests/ui/widgets/tooltips/ToolTipManagerTest
  tests/ui/widgets/tooltips/ToolTipTest tests/ui/widgets/tooltips/ToolTipUiTest
  tests/ui/widgets/dialogs/OptionPaneTest)
# The document, the interface-file reader, the list of component types and the ui script module
# (ui.i, ScriptGraphics), over the toolkit and the bindings' run time.
vantor_layer(ui_document USES ui bindings PATHS include/ui/document src/ui/document TESTS tests/ui/document)

# --- The editor view and the product -------------------------------------------------------------
# The editor view over the adaptor and the document.
vantor_layer(plg_view USES plg ui_document platform
  PATHS include/plg/view src/plg/view TESTS tests/plg/view tests/plg/bundle/TestBundle)
# The metering engine: the kernel and the peak tracker, over dsp alone.
vantor_layer(vantor_meter USES util dsp plg_kernel
  PATHS product/Kernel product/PeakTracker product/AverageType product/KScale product/OutputMode product/Reading
    product/UpsampleRate)
# The product's plug-in over the engine and the adaptor.
vantor_layer(vantor USES vantor_meter util plg dsp PATHS product)
# The editor's classes: controller, level meter and its look.
vantor_layer(vantor_editor USES vantor ui PATHS product/editor TESTS tests/product/editor)
# The script module vantor and the view factory that opens it in the editor's document.
vantor_layer(vantor_editor_document USES vantor_editor plg_view ui_document bindings
  PATHS product/editor/ViewFactory product/editor/Vst3ViewFactory product/editor/vantor
  TESTS tests/product/editor/ViewFactoryTest tests/product/editor/ReadoutPixelTest)
# The plug-in module (the bundle) and the tests that load it.
vantor_layer(vantor_module USES vantor vantor_editor_document PATHS product/module TESTS tests/product)

# The map as scripts/check_layers.py reads it: one line per library,
# "NAME|USES|PATHS|TESTS" with the lists separated by spaces.
set(map "")
foreach(name ${VANTOR_LAYERS})
  foreach(part USES PATHS TESTS)
    string(REPLACE ";" " " ${part} "${VANTOR_LAYER_${name}_${part}}")
  endforeach()
  string(APPEND map "${name}|${USES}|${PATHS}|${TESTS}\n")
endforeach()
set(VANTOR_LAYER_MAP ${PROJECT_BINARY_DIR}/layers.txt CACHE INTERNAL "The layer map for the check")
file(CONFIGURE OUTPUT ${VANTOR_LAYER_MAP} CONTENT "${map}")
