// Benchmarks of text measurement: what every component that sizes itself pays per call.
#include <benchmark/benchmark.h>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GlyphVector.h"
#include "util/RefCount.h"

namespace {

const char* const LINE = "Reference level -20 dB (K-20), peak hold 3.0 s";

// One line through the process-wide measuring cache, warm: the string bounds a label asks for.
void BM_MeasureLineWarm(benchmark::State& state)
{
    ui::Font* font = new ui::Font("SansSerif", 0, 12);
    ui::FontCache& cache = ui::FontCache::getMeasuringCache();
    benchmark::DoNotOptimize(font->getStringBounds(cache, LINE));
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->getStringBounds(cache, LINE));
    }
    util::release(font);
}
BENCHMARK(BM_MeasureLineWarm);

// The width alone from the warm cache's metrics.
void BM_StringWidthWarm(benchmark::State& state)
{
    ui::Font* font = new ui::Font("SansSerif", 0, 12);
    ui::FontCache& cache = ui::FontCache::getMeasuringCache();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.getFontMetrics(*font).stringWidth(LINE));
    }
    util::release(font);
}
BENCHMARK(BM_StringWidthWarm);

// A cache made for one measurement, as each component would without the shared one: the face is
// opened and 128 glyphs rasterised every time.
void BM_MeasureLineFreshCache(benchmark::State& state)
{
    ui::Font* font = new ui::Font("SansSerif", 0, 12);
    for (auto _ : state) {
        auto* cache = new ui::FontCache(1.0f);
        benchmark::DoNotOptimize(font->getStringBounds(*cache, LINE));
        util::release(cache);
    }
    util::release(font);
}
BENCHMARK(BM_MeasureLineFreshCache)->Unit(benchmark::kMicrosecond);

// A glyph vector of the line found in the cache's list.
void BM_GlyphVectorWarm(benchmark::State& state)
{
    ui::Font* font = new ui::Font("SansSerif", 0, 12);
    ui::FontCache cache(2.0f);
    for (auto _ : state) {
        ui::GlyphVector* vector = cache.createGlyphVector(*font, LINE);
        benchmark::DoNotOptimize(vector);
        cache.releaseGlyphVector(vector);
    }
    util::release(font);
}
BENCHMARK(BM_GlyphVectorWarm);

} // namespace

BENCHMARK_MAIN();
