// Cost of the editor's meters on the main thread: four 600-pixel level meters with ticks and
// labels, their levels moved as a signal moves them, painted (recorded) as one frame. Built into
// vantor_editor_bench.

#include <benchmark/benchmark.h>

#include <cmath>

#include "product/editor/LevelMeter.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/Container.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/DeferredGraphics.h"
#include "util/Ref.h"

namespace {

// A displayable root: what the native panel is to a real tree.
class BenchRoot : public ui::Container {
public:
    ui::Graphics* getGraphics() const override { return const_cast<ui::DeferredGraphics*>(&m_graphics); }
    ui::Graphics* getGraphics() override { return &m_graphics; }
    bool isValidateRoot() const override { return true; }

private:
    ui::DeferredGraphics m_graphics;
};

struct Editor {
    Editor()
    {
        root->setLayout(util::Ref<ui::BoxLayout>::adopt(new ui::BoxLayout(ui::AXIS_Y)).get());
        root->setBounds(0, 0, 700, 300);
        for (vantor::LevelMeter*& meter : meters) {
            const auto created = util::Ref<vantor::LevelMeter>::adopt(new vantor::LevelMeter(mask.get()));
            meter = created.get();
            meter->setMaxLevel(14.0f);
            meter->setMinLevel(-60.0f);
            meter->setAmberLevel(0.0f);
            meter->setRedLevel(4.0f);
            meter->setTicksEnabled(true);
            meter->setTickLabelsEnabled(true);
            meter->setTickAlignment(ui::ALIGN_VERTICAL_BOTTOM);
            root->add(meter);
        }
        root->validate();
    }
    // One timer tick: each meter takes a new level and hold.
    void update(int tick, bool silent)
    {
        for (int i = 0; i < 4; ++i) {
            const float level = silent ? -60.0f : -20.0f + 6.0f * std::sin(0.3f * static_cast<float>(tick + i));
            meters[i]->setLevel(level);
            meters[i]->setHoldLevel(silent ? -60.0f : -14.0f);
        }
    }

    // The mask outlives the tree that paints with it.
    util::Ref<ui::BufferedImage> mask =
        util::Ref<ui::BufferedImage>::adopt(new ui::BufferedImage(600, 12, ui::BUFFERED_IMAGE_TYPE_INT_RGBA));
    util::Ref<BenchRoot> root = util::Ref<BenchRoot>::adopt(new BenchRoot());
    // Held by the root.
    vantor::LevelMeter* meters[4] = {};
};

// A frame of four moving meters: the timer's updates and the recording of the panel.
void BM_MeterFrame(benchmark::State& state)
{
    Editor editor;
    int tick = 0;
    for (auto _ : state) {
        editor.update(++tick, false);
        ui::DeferredGraphics frame;
        editor.root->paint(frame);
        benchmark::DoNotOptimize(&frame);
    }
}
BENCHMARK(BM_MeterFrame);

// A timer tick on a silent signal: the levels do not change, nothing is repainted.
void BM_SilentTick(benchmark::State& state)
{
    Editor editor;
    int tick = 0;
    for (auto _ : state) {
        editor.update(++tick, true);
    }
}
BENCHMARK(BM_SilentTick);

} // namespace

BENCHMARK_MAIN();
