#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordingGraphics.h"
#include "ui/core/Container.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/KeyboardFocusManager.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "ui/widgets/windows/NativePanel.h"

// A component tree without a window, for tests of components, layouts and widgets:
// - TestGlobal is a real global (dispatcher, focus, menus, tool tips, transitions) whose
//   repaint manager records repaint reports and revalidations;
// - TestRoot stands in for the native panel: a validate root that is displayable (has a
//   graphics and a global) while shown, with screen coordinates offset by a settable origin;
// - TreeHarness owns both, validates like the repaint manager and paints into recorded
//   graphics, replayed into a RecordingGraphics for inspection;
// - Probe and ProbeContainer log their notifications, layouts and paints into a shared log
//   and let tests send events. Declare the log before the harness: the tree outlives the
//   test's own references and its probes log until it is gone.
namespace test {

class TestGlobal : public ui::Global {
public:
    struct DirtyRegion {
        ui::Component* component;
        ui::Rectangle region;
    };

    TestGlobal();
    ~TestGlobal() override;

    void clear();
    ui::KeyboardFocusManager& focus() { return *getEventDispatcher()->getKeyboardFocusManager(); }
    ui::MenuSelectionManager* getMenuSelectionManager() const
    {
        return dynamic_cast<ui::MenuSelectionManager*>(getMenuRouter());
    }
    ui::ToolTipManager* getToolTipManager() const { return dynamic_cast<ui::ToolTipManager*>(getToolTipRegistry()); }

    // What the tree reported, in order. Component pointers are only compared, never followed.
    std::vector<DirtyRegion> dirtyRegions;
    std::vector<ui::Component*> invalidComponents;
};

// The root of a test tree: a validate root with no layout, displayable while shown.
class TestRoot : public ui::NativePanel {
public:
    explicit TestRoot(TestGlobal& global);
    ~TestRoot() override;

    ui::Global* getGlobal() const override;
    ui::Graphics* getGraphics() const override;
    ui::Graphics* getGraphics() override;
    bool isValidateRoot() const override;
    ui::Point toLocalCoordinates(const ui::Point& point) const override;
    ui::Point toGlobalCoordinates(const ui::Point& point) const override;
    // Where the root's top-left corner lies on the screen.
    void setScreenOrigin(const ui::Point& origin) { m_screenOrigin = origin; }

    // Makes the tree displayable (children get addNotify) or takes that away (removeNotify).
    void show();
    void hide();
    bool isShown() const { return m_shown; }

private:
    TestGlobal& m_global;
    // Measuring through the root's graphics answers the recording graphics' fixed metrics.
    RecordingGraphics m_measuring;
    ui::DeferredGraphics m_graphics;
    ui::Point m_screenOrigin;
    bool m_shown = false;
};

class TreeHarness {
public:
    // A shown root of the given size.
    explicit TreeHarness(int width = 400, int height = 300);
    ~TreeHarness();
    TreeHarness(const TreeHarness&) = delete;
    TreeHarness& operator=(const TreeHarness&) = delete;

    TestRoot& root() { return *m_root; }
    TestGlobal& global() { return m_global; }

    // Adds the child to the root (the root keeps it; the caller keeps its own reference).
    void add(ui::Component* child);
    // Validates every invalid component the tree reported, as the repaint manager would.
    void validate();
    // Paints the whole tree into recorded graphics and replays it into a recording graphics.
    // The recording lives until the next paint.
    RecordingGraphics& paint();

private:
    TestGlobal m_global;
    TestRoot* m_root;
    std::unique_ptr<RecordingGraphics> m_recording;
};

// A shared log of what probes did, one line per event: "<name> <what>".
using ProbeLog = std::vector<std::string>;

// A plain component that logs addNotify, removeNotify, doLayout and paintComponent and can be
// sent events.
class Probe : public ui::Component {
public:
    Probe(const char* name, ProbeLog* log, int width = 0, int height = 0);
    ~Probe() override;

    void addNotify() override;
    void removeNotify() override;
    void dispatch(ui::Event& event) { processEvent(event); }

protected:
    void doLayout() override;
    void paintComponent(ui::Graphics& g) override;

private:
    ProbeLog* m_log;
};

// A container that logs like a probe; it keeps the default flow layout unless told otherwise.
class ProbeContainer : public ui::Container {
public:
    ProbeContainer(const char* name, ProbeLog* log);
    ~ProbeContainer() override;

    void addNotify() override;
    void removeNotify() override;
    void dispatch(ui::Event& event) { processEvent(event); }

protected:
    void doLayout() override;
    void paintComponent(ui::Graphics& g) override;

private:
    ProbeLog* m_log;
};

// A new component with the three sizes set; one reference for the caller.
ui::Component* sizedComponent(ui::Dimension minimum, ui::Dimension preferred, ui::Dimension maximum);

} // namespace test
