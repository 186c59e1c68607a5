// Costs of a long list (100 000 items, and 1000 for comparison) in a viewport on the main thread: one scroll step, and
// one frame of the visible page recorded as the repaint manager records it. The cells have a
// fixed size (from a prototype value), or heights measured per item (once, when the list is
// set up). Built into vantor_list_bench.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchRoot.h"
#include "ui/core/Container.h"
#include "ui/core/LayoutManager.h"
#include "ui/core/String.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace {

constexpr int PAGE_WIDTH = 200;
constexpr int PAGE_HEIGHT = 300;

// A list of texts in a page-sized viewport under a displayable root, measured once.
struct Page {
    Page(bool prototype, uint32_t items)
    {
        const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
        for (uint32_t i = 0; i < items; ++i) {
            model->addElement(util::Ref<ui::String>::adopt(new ui::String(("item " + std::to_string(i)).c_str())).get());
        }
        list = util::Ref<ui::List>::adopt(new ui::List(model.get()));
        viewport = util::Ref<ui::Viewport>::adopt(new ui::Viewport(list.get()));
        root.add(viewport.get());
        if (prototype) {
            list->setPrototypeCellValue(util::Ref<ui::String>::adopt(new ui::String("item 99999")).get());
        }
        list->setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
        list->setSelectionInterval(1000, 60000);
        root.setBounds(0, 0, PAGE_WIDTH, PAGE_HEIGHT);
        viewport->setBounds(0, 0, PAGE_WIDTH, PAGE_HEIGHT);
        viewport->getLayout()->layoutContainer(*viewport);
        rowHeight = list->getCellBounds(0, 0).getHeight();
        end = list->getHeight() - PAGE_HEIGHT;
    }

    // Scrolls by one row, from the top to the end and over again.
    void step()
    {
        position = position + rowHeight > end ? 0 : position + rowHeight;
        viewport->setViewPosition(ui::Point(0, position));
    }

    BenchRoot root;
    util::Ref<ui::List> list;
    util::Ref<ui::Viewport> viewport;
    int rowHeight = 0;
    int end = 0;
    int position = 0;
};

void BM_ListScrollStep(benchmark::State& state)
{
    Page page(state.range(0) != 0, uint32_t(state.range(1)));
    for (auto _ : state) {
        page.step();
        benchmark::DoNotOptimize(page.list->getFirstVisibleIndex());
    }
    state.counters["rowHeight"] = page.rowHeight;
}
BENCHMARK(BM_ListScrollStep)->ArgNames({"prototype", "items"})->ArgsProduct({{1, 0}, {1000, 100000}});

void BM_ListPageFrame(benchmark::State& state)
{
    Page page(state.range(0) != 0, uint32_t(state.range(1)));
    page.viewport->setViewPosition(ui::Point(0, page.end / 2));
    for (auto _ : state) {
        ui::DeferredGraphics frame;
        page.root.paint(frame);
        benchmark::DoNotOptimize(&frame);
    }
    state.counters["rowHeight"] = page.rowHeight;
}
BENCHMARK(BM_ListPageFrame)->ArgNames({"prototype", "items"})->ArgsProduct({{1, 0}, {1000, 100000}});

// A scroll step followed by the frame it asks for.
void BM_ListScrollAndFrame(benchmark::State& state)
{
    Page page(state.range(0) != 0, uint32_t(state.range(1)));
    for (auto _ : state) {
        page.step();
        ui::DeferredGraphics frame;
        page.root.paint(frame);
        benchmark::DoNotOptimize(&frame);
    }
}
BENCHMARK(BM_ListScrollAndFrame)->ArgNames({"prototype", "items"})->ArgsProduct({{1, 0}, {1000, 100000}});

} // namespace
