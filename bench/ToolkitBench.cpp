// Costs of the toolkit's paint road on the main thread. Configured as scripts/bench.sh does, then
//   cmake --build build/release --target vantor_toolkit_bench && build/release/bench/vantor_toolkit_bench
//
// Recording: one frame of a meter panel (two meter channels with their scales and labels, and a
// row of buttons and dials painted between graphics-state saves and restores), recorded into a
// new deferred graphics and deleted again, as the repaint manager does every 0.03 s.
//
// OpenGL: one frame of an editor at 700 x 300 (meters, a grid of widgets with their text, a
// scale of labels) recorded once and replayed into the headless OpenGL context, read back, against
// the floor of clearing and reading back an empty frame of the same size.

#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/GlDrawable.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/GraphicsState.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/platform/Context.h"
#include "util/Ref.h"

namespace {

constexpr int WIDTH = 420;
constexpr int HEIGHT = 300;
constexpr int CHANNELS = 2;
constexpr int TICKS = 40;
constexpr int LABELS = 10;
// Four to a row, so three rows; the last column ends at 160 + 3 * 64 + 60 = 412, inside WIDTH.
constexpr int WIDGETS = 12;

void paintMeter(ui::Graphics2d& g, int channel)
{
    const int x = 20 + channel * 60;
    g.setColor(ui::Color(0.1f, 0.1f, 0.12f, 1.0f));
    g.fillRect(x, 20, 40, 240);
    // The gradient spans the whole column from 260 up to 20, not the bar, so a colour belongs to a
    // height and a shorter bar shows less of the red end.
    ui::Gradient bar(ui::Color(0.0f, 0.8f, 0.0f, 1.0f), ui::Color(0.9f, 0.1f, 0.0f, 1.0f), 0, 260, 0, 20);
    g.setPaintPattern(&bar);
    // Top and height change by the same amount, which keeps the foot at 260: 80 + 180 for channel
    // 0, 87 + 173 for channel 1.
    g.fillRect(x + 4, 80 + channel * 7, 32, 180 - channel * 7);
    g.setColor(ui::Color(0.8f, 0.8f, 0.8f, 1.0f));
    for (int i = 0; i < TICKS; ++i) {
        const float y = 20.0f + 6.0f * static_cast<float>(i);
        // Ticks start 6 left of the column; every fifth is 8 long, the others 4.
        g.drawLine(static_cast<float>(x) - 6.0f, y, static_cast<float>(x) - (i % 5 == 0 ? 14.0f : 10.0f), y);
    }
    char text[8];
    for (int i = 0; i < LABELS; ++i) {
        // Runs from 4 down to -32 in steps of 4, so the longest text takes four bytes with its
        // NUL. More labels or larger steps must still fit the buffer.
        std::snprintf(text, sizeof text, "%d", 4 - 4 * i);
        g.drawString(text, x - 40, 14 + 24 * i);
    }
    g.setColor(ui::Color(1.0f, 1.0f, 0.0f, 1.0f));
    g.drawLine(x + 4, 70, x + 36, 70);
}

void paintWidget(ui::Graphics2d& g, int index)
{
    const ui::GraphicsState state(g);
    // Index 5 is column 1 of row 1 and lands at (224, 160). The clip and all shapes after this use
    // the widget's own coordinates, so the translation has to come first.
    g.translate(160 + (index % 4) * 64, 40 + (index / 4) * 120);
    g.clipRect(0, 0, 60, 100);
    g.setColor(ui::Color(0.3f, 0.3f, 0.35f, 1.0f));
    g.fillRoundRect(0, 0, 60, 100, 6, 6);
    g.setColor(ui::Color(0.6f, 0.6f, 0.65f, 1.0f));
    g.drawRoundRect(0, 0, 59, 99, 6, 6);
    g.setLineWidth(2.0f);
    g.fillArc(10, 10, 40, 40, 225, -270);
    g.setColor(ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Half of the 270 degree sweep filled above, from the same start: a dial at its middle.
    g.drawArc(10, 10, 40, 40, 225, -135);
    g.drawString("Gain", 14.0f, 70.0f);
    // Takes back the translation and the clip; otherwise the next widget would be placed relative
    // to this one.
    state.restore(g);
}

void paintPanel(ui::DeferredGraphics& g)
{
    g.setTransform(g.getDeviceConfiguration().getDefaultTransform());
    g.setClip(0, 0, WIDTH, HEIGHT);
    g.setClipEnabled(true);
    g.setColor(ui::Color(0.2f, 0.2f, 0.22f, 1.0f));
    g.fillRect(0, 0, WIDTH, HEIGHT);
    for (int channel = 0; channel < CHANNELS; ++channel) {
        paintMeter(g, channel);
    }
    for (int i = 0; i < WIDGETS; ++i) {
        paintWidget(g, i);
    }
}

// Counts the commands of a frame by replaying it into a recorder that counts nothing else.
class Counter {
public:
    // Records a panel of its own, so callers get the number without touching the frame they
    // measure.
    static int commands()
    {
        ui::DeferredGraphics frame;
        paintPanel(frame);
        return commandsOf(frame);
    }

    static int commandsOf(const ui::DeferredGraphics& frame)
    {
        int count = 0;
        // Holds a reference to the local count, which therefore has to outlive the replay.
        CountingGraphics counting(count);
        frame.replay(counting);
        return count;
    }

private:
    // Each override counts the call and drops it, so nothing is recorded for these. An operation
    // without an override here goes to the base class and is not counted by itself.
    class CountingGraphics : public ui::DeferredGraphics {
    public:
        explicit CountingGraphics(int& count) : m_count(count) {}
        void drawArc(int, int, int, int, int, int) override { ++m_count; }
        void drawImage(ui::Image*, int, int, int, int, int, int, int, int) override { ++m_count; }
        void drawLine(float, float, float, float) override { ++m_count; }
        void drawString(const char*, float, float) override { ++m_count; }
        void drawRoundRect(int, int, int, int, int, int) override { ++m_count; }
        void fillArc(int, int, int, int, int, int) override { ++m_count; }
        void fillRect(int, int, int, int) override { ++m_count; }
        void fillRoundRect(int, int, int, int, int, int) override { ++m_count; }
        void setClip(const ui::Rectangle&) override { ++m_count; }
        void setClipEnabled(bool) override { ++m_count; }
        void setLineWidth(float) override { ++m_count; }
        void setPaintPattern(ui::PaintPattern*) override { ++m_count; }
        void setPanelClip(const ui::Rectangle&) override { ++m_count; }
        void setTransform(const ui::AffineTransform&) override { ++m_count; }
        void setBlendFactors(ui::BlendFactor, ui::BlendFactor) override { ++m_count; }
        void setColorMask(bool, bool, bool, bool) override { ++m_count; }
        void setColorModulateEnabled(bool) override { ++m_count; }
        void setLineSmoothingEnabled(bool) override { ++m_count; }
        void setFont(ui::Font*) override { ++m_count; }

    private:
        int& m_count;
    };
};

void BM_RecordFrame(benchmark::State& state)
{
    // Counted ahead of the loop, so that this extra recording and replay stay out of the measured
    // time.
    const int commands = Counter::commands();
    for (auto _ : state) {
        // Made inside the loop on purpose: construction, recording and destruction are all part of
        // the cost of a frame.
        ui::DeferredGraphics frame;
        paintPanel(frame);
        benchmark::DoNotOptimize(&frame);
    }
    state.counters["commands"] = commands;
    // Makes the reported items per second mean commands per second, comparable between frames of
    // different length.
    state.SetItemsProcessed(state.iterations() * commands);
}
BENCHMARK(BM_RecordFrame);

void BM_ReplayFrame(benchmark::State& state)
{
    const int commands = Counter::commands();
    ui::DeferredGraphics frame;
    paintPanel(frame);
    for (auto _ : state) {
        // The target is a recorder too, so the time covers reading the commands and recording them
        // again. A new one each round keeps them from piling up.
        ui::DeferredGraphics copy;
        frame.replay(copy);
        benchmark::DoNotOptimize(&copy);
    }
    state.counters["commands"] = commands;
    state.SetItemsProcessed(state.iterations() * commands);
}
BENCHMARK(BM_ReplayFrame);

constexpr int EDITOR_WIDTH = 700;
constexpr int EDITOR_HEIGHT = 300;
constexpr int EDITOR_WIDGETS = 24;

void paintEditor(ui::DeferredGraphics& g)
{
    g.setTransform(g.getDeviceConfiguration().getDefaultTransform());
    g.setClip(0, 0, EDITOR_WIDTH, EDITOR_HEIGHT);
    g.setClipEnabled(true);
    g.setColor(ui::Color(0.2f, 0.2f, 0.22f, 1.0f));
    g.fillRect(0, 0, EDITOR_WIDTH, EDITOR_HEIGHT);
    for (int channel = 0; channel < CHANNELS; ++channel) {
        paintMeter(g, channel);
    }
    for (int i = 0; i < EDITOR_WIDGETS; ++i) {
        const ui::GraphicsState state(g);
        // Adds to the translation inside paintWidget. For i = 13 the shift here is (340, -26) and
        // widget 1 adds (224, 40), giving (564, 14).
        g.translate((i % 8) * 68, (i / 8) * 4 - 30);
        paintWidget(g, i % 12);
        // paintWidget has restored only to the shifted state; this undoes the shift itself.
        state.restore(g);
    }
    g.setColor(ui::Color(0.9f, 0.9f, 0.9f, 1.0f));
    g.drawString("Vantor K-Meter  K-20  Peak Hold  Upsample Rate", 160.0f, 280.0f);
}

// The headless context and its graphics at the editor's size, current on the calling thread
// while the benchmark runs.
class HeadlessEditor {
public:
    HeadlessEditor()
    {
        m_drawable.width = EDITOR_WIDTH;
        m_drawable.height = EDITOR_HEIGHT;
        // Flags stand alone, sizes are followed by their value, and the zero ends the list.
        const int32_t list[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_COLOR_SIZE, 24,
            ui::PIXEL_FORMAT_ALPHA_SIZE, 8, 0};
        ui::NativePeer peer;
        peer.view = &m_drawable;
        m_context = util::Ref<ui::Context>::adopt(
            ui::Context::create(ui::NATIVE_PEER_TYPE_NSVIEW, ui::PixelFormatAttributes(list), peer, nullptr));
        // Leaves m_graphics null, which isValid reports and which graphics() must not be called
        // with.
        if (!m_context) {
            return;
        }
        m_graphics = new ui::OglGraphics(m_context.get());
        m_context->lock();
        // Has to precede the GL work: OpenGL calls act on the context current on the calling
        // thread.
        m_context->makeCurrent();
        m_graphics->setBackingSize(EDITOR_WIDTH, EDITOR_HEIGHT, 1.0f, 1.0f);
        // Four bytes per RGBA pixel, 840000 in all, exactly what readBack writes. Resize here
        // whenever the size read there changes.
        m_pixels.resize(static_cast<size_t>(EDITOR_WIDTH) * EDITOR_HEIGHT * 4);
    }
    ~HeadlessEditor()
    {
        if (m_context) {
            // Undoes the constructor backwards: no longer current, then unlocked, and the graphics
            // deleted while the context it was given still exists.
            ui::Context::setCurrent(nullptr);
            m_context->unlock();
            delete m_graphics;
            m_context.reset();
        }
    }
    bool isValid() const { return m_graphics != nullptr; }
    ui::OglGraphics& graphics() { return *m_graphics; }
    // Waits for the frame to be drawn by reading it back.
    void readBack()
    {
        glReadPixels(0, 0, EDITOR_WIDTH, EDITOR_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        benchmark::DoNotOptimize(m_pixels.data());
    }

private:
    // Declared before the context because the peer passed to it holds this address; members are
    // destroyed in reverse order.
    platform::GlDrawable m_drawable;
    util::Ref<ui::Context> m_context;
    ui::OglGraphics* m_graphics = nullptr;
    std::vector<unsigned char> m_pixels;
};

void BM_OglEmptyFrame(benchmark::State& state)
{
    HeadlessEditor editor;
    if (!editor.isValid()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    for (auto _ : state) {
        // The same begin, end and read back as in the replay benchmark, so the difference between
        // the two is the drawing.
        editor.graphics().beginFrame();
        editor.graphics().endFrame();
        editor.readBack();
    }
}
BENCHMARK(BM_OglEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_OglReplayEditorFrame(benchmark::State& state)
{
    HeadlessEditor editor;
    if (!editor.isValid()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    ui::DeferredGraphics frame;
    frame.setTarget(&editor.graphics());
    paintEditor(frame);
    frame.setTarget(nullptr);
    // The first replay compiles the shaders and builds the glyph atlas and textures.
    editor.graphics().beginFrame();
    frame.replay(editor.graphics());
    editor.graphics().endFrame();
    // Finishes the warm-up frame before timing starts, so its work does not spill into the first
    // measured round.
    editor.readBack();
    int commands = 0;
    for (auto _ : state) {
        editor.graphics().beginFrame();
        frame.replay(editor.graphics());
        editor.graphics().endFrame();
        editor.readBack();
    }
    {
        // A second recording made after the loop, for the count alone, and outside the measured
        // time.
        ui::DeferredGraphics counted;
        paintEditor(counted);
        commands = Counter::commandsOf(counted);
    }
    state.counters["commands"] = commands;
}
BENCHMARK(BM_OglReplayEditorFrame)->Unit(benchmark::kMicrosecond);

} // namespace
