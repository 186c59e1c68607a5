// Benchmarks of text measurement: what every component that sizes itself pays per call.
#include <benchmark/benchmark.h>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GlyphVector.h"
#include "util/Ref.h"

namespace {

const char* const LINE = "Reference level -20 dB (K-20), peak hold 3.0 s";

// One line through the process-wide measuring cache, warm: the string bounds a label asks for.
void BM_MeasureLineWarm(benchmark::State& state)
{
    const auto font = util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", 0, 12));
    ui::FontCache& cache = ui::FontCache::getMeasuringCache();
    benchmark::DoNotOptimize(font->getStringBounds(cache, LINE));
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->getStringBounds(cache, LINE));
    }
}
BENCHMARK(BM_MeasureLineWarm);

// The width alone from the warm cache's metrics.
void BM_StringWidthWarm(benchmark::State& state)
{
    const auto font = util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", 0, 12));
    ui::FontCache& cache = ui::FontCache::getMeasuringCache();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.getFontMetrics(*font).stringWidth(LINE));
    }
}
BENCHMARK(BM_StringWidthWarm);

// A cache made for one measurement, as each component would without the shared one: the face is
// opened and 128 glyphs rasterised every time.
void BM_MeasureLineFreshCache(benchmark::State& state)
{
    const auto font = util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", 0, 12));
    for (auto _ : state) {
        const auto cache = util::Ref<ui::FontCache>::adopt(new ui::FontCache(1.0f));
        benchmark::DoNotOptimize(font->getStringBounds(*cache, LINE));
    }
}
BENCHMARK(BM_MeasureLineFreshCache)->Unit(benchmark::kMicrosecond);

// A glyph vector of the line found in the cache's list.
void BM_GlyphVectorWarm(benchmark::State& state)
{
    const auto font = util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", 0, 12));
    ui::FontCache cache(2.0f);
    for (auto _ : state) {
        ui::GlyphVector* vector = cache.createGlyphVector(*font, LINE);
        benchmark::DoNotOptimize(vector);
        cache.releaseGlyphVector(vector);
    }
}
BENCHMARK(BM_GlyphVectorWarm);

} // namespace
