/*
 * Builds a component tree that works without a window and records what it does. The harness puts a
 * root into a global whose repaint manager only collects reports; showing the root gives the tree
 * that global and a graphics, and hiding it takes both away. Tests change the tree, settle it with
 * validate, then paint it into a recording they can inspect. The probes write their events to a
 * log passed in by the test.
 */
#include "TreeHarness.h"

#include "ui/graphics/Graphics.h"

namespace test {

// --- TestGlobal ---

namespace {

// Records what the tree reports into the global's lists.
class RecordingRepaintManager : public ui::RepaintManager {
public:
    explicit RecordingRepaintManager(TestGlobal& global) : m_global(global) {}

    void addDirtyRegion(ui::Component& component, int x, int y, int width, int height) override
    {
        m_global.dirtyRegions.push_back({&component, ui::Rectangle(x, y, width, height)});
    }

    void addInvalidComponent(ui::Component& component) override { m_global.invalidComponents.push_back(&component); }

private:
    TestGlobal& m_global;
};

} // namespace

// The services that the native panel gives its global.
TestGlobal::TestGlobal()
{
    setMenuRouter(new ui::MenuSelectionManager());
    setToolTipRegistry(new ui::ToolTipManager());
    setRepaintManager(new RecordingRepaintManager(*this));
}

TestGlobal::~TestGlobal() = default;

void TestGlobal::clear()
{
    dirtyRegions.clear();
    invalidComponents.clear();
}

// --- TestRoot ---

TestRoot::TestRoot(TestGlobal& global) : m_global(global)
{
    m_graphics.setTarget(&m_measuring);
    setLayout(nullptr);
}

TestRoot::~TestRoot() { m_shown = false; }

ui::Global* TestRoot::getGlobal() const { return m_shown ? &m_global : nullptr; }

ui::Graphics* TestRoot::getGraphics() const { return m_shown ? const_cast<ui::DeferredGraphics*>(&m_graphics) : nullptr; }

ui::Graphics* TestRoot::getGraphics() { return m_shown ? &m_graphics : nullptr; }

bool TestRoot::isValidateRoot() const { return true; }

ui::Point TestRoot::toLocalCoordinates(const ui::Point& point) const
{
    // With the origin at (100, 50), the screen point (130, 70) becomes (30, 20);
    // toGlobalCoordinates adds the origin back.
    return ui::Point(point.x - m_screenOrigin.x, point.y - m_screenOrigin.y);
}

ui::Point TestRoot::toGlobalCoordinates(const ui::Point& point) const
{
    return ui::Point(point.x + m_screenOrigin.x, point.y + m_screenOrigin.y);
}

void TestRoot::show()
{
    if (!m_shown) {
        // The flag goes up before addNotify, because getGlobal and getGraphics answer null until
        // it is set and components may ask for them while being notified.
        m_shown = true;
        addNotify();
    }
}

void TestRoot::hide()
{
    if (m_shown) {
        // The reverse order of show: the global and the graphics stay reachable until removeNotify
        // has returned.
        removeNotify();
        m_shown = false;
    }
}

// --- TreeHarness ---

TreeHarness::TreeHarness(int width, int height) : m_root(new TestRoot(m_global))
{
    m_root->setBounds(0, 0, width, height);
    m_root->show();
    // Drops whatever sizing and showing the root reported, so a test starts with empty lists.
    m_global.clear();
}

TreeHarness::~TreeHarness()
{
    // The tree is hidden while m_global still exists; members are destroyed only after this body.
    m_root->hide();
    util::release(m_root);
}

void TreeHarness::add(ui::Component* child) { m_root->add(child); }

void TreeHarness::validate()
{
    // Validation may report more; the list is taken until it stays empty.
    for (int round = 0; round < 8 && !m_global.invalidComponents.empty(); ++round) {
        // A validation can append to the global's list, so the loop walks a copy, and the list is
        // emptied first to leave new reports for the next round. Reported components must still be
        // alive, because their pointers are followed here. Eight rounds bound a tree that keeps
        // reporting.
        const std::vector<ui::Component*> invalid = m_global.invalidComponents;
        m_global.invalidComponents.clear();
        for (ui::Component* c : invalid) {
            c->validate();
        }
    }
    m_root->validate();
}

RecordingGraphics& TreeHarness::paint()
{
    ui::DeferredGraphics recorded;
    m_recording = std::make_unique<RecordingGraphics>();
    // As in the root's own graphics, the target answers measurements while the tree paints; the
    // commands reach it with the replay below.
    recorded.setTarget(m_recording.get());
    m_root->paint(recorded);
    recorded.setTarget(nullptr);
    recorded.replay(*m_recording);
    return *m_recording;
}

// --- probes ---

Probe::Probe(const char* name, ProbeLog* log, int width, int height) : m_log(log)
{
    setName(name);
    setBounds(0, 0, width, height);
}

Probe::~Probe() = default;

void Probe::addNotify()
{
    m_log->push_back(std::string(getName()) + " addNotify");
    ui::Component::addNotify();
}

void Probe::removeNotify()
{
    m_log->push_back(std::string(getName()) + " removeNotify");
    ui::Component::removeNotify();
}

void Probe::doLayout() { m_log->push_back(std::string(getName()) + " doLayout"); }

void Probe::paintComponent(ui::Graphics& g)
{
    m_log->push_back(std::string(getName()) + " paint");
    g.fillRect(0, 0, getWidth(), getHeight());
}

ProbeContainer::ProbeContainer(const char* name, ProbeLog* log) : m_log(log) { setName(name); }

ProbeContainer::~ProbeContainer() = default;

void ProbeContainer::addNotify()
{
    // Logged before the base class passes the notification on, so a parent's line precedes its
    // children's.
    m_log->push_back(std::string(getName()) + " addNotify");
    ui::Container::addNotify();
}

// Logged after the children, which leave first.
void ProbeContainer::removeNotify()
{
    ui::Container::removeNotify();
    m_log->push_back(std::string(getName()) + " removeNotify");
}

void ProbeContainer::doLayout()
{
    m_log->push_back(std::string(getName()) + " doLayout");
    ui::Container::doLayout();
}

void ProbeContainer::paintComponent(ui::Graphics& g)
{
    m_log->push_back(std::string(getName()) + " paint");
    g.fillRect(0, 0, getWidth(), getHeight());
}

ui::Component* sizedComponent(ui::Dimension minimum, ui::Dimension preferred, ui::Dimension maximum)
{
    auto* c = new ui::Component();
    c->setMinimumSize(minimum);
    c->setPreferredSize(preferred);
    c->setMaximumSize(maximum);
    return c;
}

} // namespace test
