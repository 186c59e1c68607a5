#pragma once

// What the editor's meters show in a picture read back from its window: the bars found by the
// LED mask's pattern, and each bar's columns compared with where the look's scale puts a level
// and its hold.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace producttest {

inline double amplitude(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

// The meters' scale: -60 dB to the K-System's headroom, 0 dB at the scale's reference level.
struct Scale {
    const char* name;
    int32_t property; // written to the engine before the editor opens; -1: the engine's default
    double reference; // dBFS shown as 0 dB
    float maximum;    // the top of the meters
};
const Scale K12{"K-12", 1, -12.0, 12.0f};
const Scale K14{"K-14", -1, -14.0, 14.0f};
const Scale K20{"K-20", 3, -20.0, 20.0f};
constexpr float MINIMUM = -60.0f;
constexpr float AMBER = 0.0f;
constexpr float RED = 4.0f;

// Where the look puts a level on a meter of width w: below -24 dB half as many pixels per dB.
inline int pixelOf(float v, float m, float top, int w)
{
    v = std::max(std::min(v, top), m);
    const float k = -24.0f - m;
    const float s = static_cast<float>(w) / (k / 2.0f + top + 24.0f);
    const float p = v <= -24.0f ? (s / 2.0f) * (v - m) : s * (v + 24.0f) + (s / 2.0f) * k;
    return std::clamp(static_cast<int>(p + 0.5f), 0, w);
}

// The child window's pixels (0xRRGGBB).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A meter's bar as found in a picture: its left end, width and middle row.
struct Bar {
    int x = 0;
    int width = 0;
    int y = 0;
};

// What a segment column shows.
enum class Segment { GAP, UNLIT, GREEN, AMBER, RED, OTHER };

inline const char* segmentName(Segment s)
{
    static const char* names[] = {"gap", "unlit", "lit green", "lit amber", "lit red", "other"};
    return names[static_cast<int>(s)];
}

inline Segment classify(uint32_t pixel, uint32_t ground)
{
    if (pixel == ground) {
        return Segment::GAP;
    }
    const int r = static_cast<int>(pixel >> 16 & 0xff);
    const int g = static_cast<int>(pixel >> 8 & 0xff);
    const int b = static_cast<int>(pixel & 0xff);
    if (std::max({r, g, b}) < 0x80) {
        return Segment::UNLIT;
    }
    if (g >= 0xb0 && r < 0x80) {
        return Segment::GREEN;
    }
    if (r >= 0xb0 && g >= 0xb0) {
        return Segment::AMBER;
    }
    if (r >= 0xb0 && g < 0x80) {
        return Segment::RED;
    }
    return Segment::OTHER;
}

// The meters' bars from top to bottom: rows where the LED mask's pattern (three lit columns and
// a gap in every four) runs for at least a hundred segments; the bar starts where the pattern
// starts, left of it are the captions.
inline std::vector<Bar> findBars(const Picture& picture, uint32_t ground)
{
    auto segmentsFrom = [&](int x, int y) {
        int segments = 0;
        for (; x + 3 < picture.width; x += 4, ++segments) {
            if (picture.at(x + 3, y) != ground || picture.at(x + 1, y) == ground) {
                break;
            }
        }
        return segments;
    };
    // The leftmost column from which a row runs the pattern; -1 for none.
    auto patternStart = [&](int y) {
        for (int x = 0; x + 400 < picture.width; ++x) {
            if (picture.at(x, y) != ground && (x == 0 || picture.at(x - 1, y) == ground) && segmentsFrom(x, y) >= 100) {
                return x;
            }
        }
        return -1;
    };
    std::vector<Bar> bars;
    for (int y = 0; y < picture.height;) {
        const int left = patternStart(y);
        if (left < 0) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < picture.height && patternStart(y) == left) {
            ++y;
        }
        Bar bar;
        bar.x = left;
        bar.y = (top + y) / 2;
        // The last segment ends one gap before the meter's right end.
        bar.width = segmentsFrom(left, bar.y) * 4;
        bars.push_back(bar);
    }
    return bars;
}

// What a meter should show: lit up to the level, the hold mark (two pixels either side of the
// hold level, never over the bar) lit, all else unlit, each piece in its zone's colour.
struct Shown {
    float level;
    float hold;
    int tolerance; // columns either side of a lit edge left unchecked
};

// Empty when the bar shows it; otherwise what differs.
inline std::string compare(const Picture& picture, uint32_t ground, const Bar& bar, const Scale& scale, const Shown& shown)
{
    auto pixel = [&](float v) { return pixelOf(v, MINIMUM, scale.maximum, bar.width); };
    const int levelEnd = pixel(shown.level);
    const int holdStart = std::max(std::min(pixel(shown.hold) - 2, pixel(scale.maximum)), levelEnd);
    const int holdEnd = std::max(std::min(pixel(shown.hold) + 2, pixel(scale.maximum)), holdStart);
    const int amber = pixel(AMBER);
    const int red = pixel(RED);
    // Column c shows [c, c + 1); how many whole columns lie between it and the edge at e.
    auto apart = [](int c, int e) { return c >= e ? c - e : e - 1 - c; };
    char text[160];
    for (int c = 0; c < bar.width && bar.x + c < picture.width; ++c) {
        if (c % 4 == 3) {
            continue;
        }
        if (std::min({apart(c, levelEnd), apart(c, holdStart), apart(c, holdEnd)}) < shown.tolerance) {
            continue;
        }
        const bool lit = c < levelEnd || (c >= holdStart && c < holdEnd);
        const Segment got = classify(picture.at(bar.x + c, bar.y), ground);
        const Segment zone = c < amber ? Segment::GREEN : c < red ? Segment::AMBER : Segment::RED;
        const bool zoneEdge = apart(c, amber) < 1 || apart(c, red) < 1;
        const bool litAnyZone = got == Segment::GREEN || got == Segment::AMBER || got == Segment::RED;
        if (lit ? (zoneEdge ? litAnyZone : got == zone) : got == Segment::UNLIT) {
            continue;
        }
        std::snprintf(text, sizeof text, "column %d (level at %d, hold %d to %d): %s expected, %s (#%06x) shown", c,
            levelEnd, holdStart, holdEnd, lit ? segmentName(zone) : "unlit", segmentName(got),
            picture.at(bar.x + c, bar.y));
        return text;
    }
    return {};
}

} // namespace producttest
