/*
 * Checks that one font cache gives right answers while two threads use it at once. A cache used on
 * a single thread first supplies the expected widths; then one thread measures and the other makes
 * and releases glyph vectors, and the results are compared after both have joined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GlyphVector.h"
#include "util/RefCount.h"

namespace {

struct Releaser {
    void operator()(util::RefCount* object) const { util::release(object); }
};

// Measuring on one thread and making glyph vectors on another share one cache: both see the
// same figures as a cache used alone, and every reference comes back.
TEST(FontCacheThreadsTest, MeasuringAndGlyphVectorsFromTwoThreads)
{
    const char* families[] = {"SansSerif", "Serif", "Monospaced", "Digital"};
    std::vector<std::unique_ptr<ui::Font, Releaser>> fonts;
    for (const char* family : families) {
        for (int size : {9, 12}) {
            fonts.emplace_back(new ui::Font(family, 0, size));
        }
    }
    const char* text = "-23.5 dB";
    std::vector<int> expected;
    {
        ui::FontCache alone(1.0f);
        for (const auto& font : fonts) {
            expected.push_back(alone.getFontMetrics(*font).stringWidth(text));
        }
    }

    ui::FontCache shared(1.0f);
    // Each thread writes only its own vector, and these are read after the joins. The starting
    // values of -1 and 0 cannot pass for a result.
    std::vector<int> measured(fonts.size(), -1);
    std::vector<unsigned> counts(fonts.size(), 0);
    std::thread measuring([&] {
        for (int round = 0; round < 20; ++round) {
            for (size_t i = 0; i < fonts.size(); ++i) {
                measured[i] = shared.getFontMetrics(*fonts[i]).stringWidth(text);
            }
        }
    });
    std::thread drawing([&] {
        for (int round = 0; round < 20; ++round) {
            for (size_t i = 0; i < fonts.size(); ++i) {
                // Eight characters plus one digit give the 9 glyphs expected below. Three labels
                // per font mean that later rounds ask again for texts already made.
                const std::string label = text + std::to_string(round % 3);
                ui::GlyphVector* vector = shared.createGlyphVector(*fonts[i], label.c_str());
                counts[i] = vector != nullptr ? vector->getGlyphCount() : 0;
                shared.releaseGlyphVector(vector);
            }
        }
    });
    measuring.join();
    drawing.join();
    EXPECT_EQ(measured, expected);
    EXPECT_EQ(counts, std::vector<unsigned>(fonts.size(), 9u));
}

} // namespace
