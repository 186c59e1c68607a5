// Costs of the component tree on the main thread: laying out and painting (recording) a panel of
// a few hundred components, as the repaint manager does after a resize. Built into
// vantor_toolkit_bench.

#include <benchmark/benchmark.h>

#include "ui/core/BorderLayout.h"
#include "ui/core/GridLayout.h"
#include "ui/core/LineBorder.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/widgets/panes/Box.h"
#include "ui/widgets/panes/Filler.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RoundedPanelUi.h"
#include "ui/widgets/panes/Separator.h"
#include "util/Ref.h"

namespace {

constexpr int CELLS = 24;
constexpr int ROWS_PER_CELL = 3;

// A displayable root: what the native panel is to a real tree.
class BenchRoot : public ui::Container {
public:
    ui::Graphics* getGraphics() const override { return const_cast<ui::DeferredGraphics*>(&m_graphics); }
    ui::Graphics* getGraphics() override { return &m_graphics; }
    bool isValidateRoot() const override { return true; }

private:
    ui::DeferredGraphics m_graphics;
};

// Adds a new child (the caller's reference goes to the parent); answers the child.
template <typename T>
T* addTo(ui::Container& parent, T* created, const void* constraints = nullptr)
{
    const auto child = util::Ref<T>::adopt(created);
    parent.add(child.get(), constraints);
    return child.get();
}

// A grid of cells, each a panel holding a header, a separator and rows of boxes with rigid
// areas, glue and bordered leaves: about 12 components a cell.
util::Ref<BenchRoot> buildTree(int& count)
{
    auto root = util::Ref<BenchRoot>::adopt(new BenchRoot());
    root->setLayout(util::Ref<ui::GridLayout>::adopt(new ui::GridLayout(4, 0, 4, 4)).get());
    root->setBounds(0, 0, 1200, 800);
    const auto border = util::Ref<ui::LineBorder>::adopt(new ui::LineBorder(ui::Color(0.5f, 0.5f, 0.5f, 1.0f), 1));
    count = 1;
    for (int cell = 0; cell < CELLS; ++cell) {
        auto* panel = addTo(*root, new ui::Panel());
        panel->setLayout(util::Ref<ui::BorderLayout>::adopt(new ui::BorderLayout()).get());
        const ui::BorderLayoutLocation north = ui::BORDER_LAYOUT_LOCATION_NORTH;
        auto* header = addTo(*panel, new ui::Panel(), &north);
        header->setUi(util::Ref<ui::RoundedPanelUi>::adopt(new ui::RoundedPanelUi(6)).get());
        header->setPreferredSize(40, 18);
        auto* body = addTo(*panel, new ui::Box(ui::AXIS_Y));
        addTo(*body, new ui::Separator(ui::ORIENT_HORIZONTAL));
        count += 4;
        for (int row = 0; row < ROWS_PER_CELL; ++row) {
            auto* line = addTo(*body, new ui::Box(ui::AXIS_X));
            addTo(*line, ui::Box::createRigidArea(ui::Dimension(4, 4)));
            auto* leaf = addTo(*line, new ui::Panel());
            leaf->setBorder(border.get());
            leaf->setPreferredSize(30, 14);
            addTo(*line, ui::Box::createHorizontalGlue());
            count += 4;
        }
    }
    return root;
}

void invalidateAll(ui::Component& c)
{
    c.invalidate();
    if (auto* container = dynamic_cast<ui::Container*>(&c)) {
        for (uint32_t i = 0; i < container->getComponentCount(); ++i) {
            invalidateAll(*container->getComponent(i));
        }
    }
}

void BM_ValidateTree(benchmark::State& state)
{
    int count = 0;
    const util::Ref<BenchRoot> root = buildTree(count);
    for (auto _ : state) {
        invalidateAll(*root);
        root->validate();
    }
    state.counters["components"] = count;
}
BENCHMARK(BM_ValidateTree);

void BM_RecordTreePaint(benchmark::State& state)
{
    int count = 0;
    const util::Ref<BenchRoot> root = buildTree(count);
    root->validate();
    for (auto _ : state) {
        ui::DeferredGraphics frame;
        root->paint(frame);
        benchmark::DoNotOptimize(&frame);
    }
    state.counters["components"] = count;
}
BENCHMARK(BM_RecordTreePaint);

} // namespace
