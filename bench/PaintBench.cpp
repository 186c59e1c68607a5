#include <benchmark/benchmark.h>

#include <memory>

#include "platform/HeadlessPeerView.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/Global.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Color.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

namespace {

// An open 400 x 300 panel in the headless surface with a grid of 48 small panels, painting
// driven by hand (the update tick and the display tick without their timers).
class OpenPanel {
public:
    OpenPanel()
    {
        m_panel = util::Ref<ui::NativePanel>::adopt(ui::NativePanel::create());
        auto view = std::make_unique<platform::HeadlessPeerView>(&m_clock);
        m_peer = view.get();
        m_peer->setFrame({0, 0, 400, 300});
        m_panel->getView()->setPeerView(std::move(view));
        ui::Container* content = m_panel->getContentPane();
        content->setLayout(nullptr);
        content->setBackgroundColor(ui::Color(0.2f, 0.2f, 0.2f));
        content->setOpaque(true);
        for (int i = 0; i < 48; ++i) {
            const auto cell = util::Ref<ui::Panel>::adopt(new ui::Panel());
            cell->setBackgroundColor(ui::Color(0.1f * (i % 10), 0.5f, 0.8f));
            cell->setOpaque(true);
            content->add(cell.get());
            cell->setBounds(8 + (i % 8) * 48, 8 + (i / 8) * 48, 40, 40);
            if (i == 0) {
                m_small = cell.get();
            }
        }
        m_ok = m_peer->attach(1) && m_panel->getGlobal() != nullptr;
        if (m_ok) {
            manager()->setAsyncPaintingEnabled(false);
            m_peer->injectExpose();
        }
    }
    ~OpenPanel()
    {
        m_panel->dispose();
        m_panel.reset();
    }
    OpenPanel(const OpenPanel&) = delete;
    OpenPanel& operator=(const OpenPanel&) = delete;

    bool ok() const { return m_ok; }
    ui::RepaintManager* manager() const { return m_panel->getGlobal()->getRepaintManager(); }
    ui::Component* small() const { return m_small; }

private:
    platform::ManualClock m_clock;
    platform::RunLoop m_loop{&m_clock};
    util::Ref<ui::NativePanel> m_panel;
    platform::HeadlessPeerView* m_peer = nullptr;
    ui::Component* m_small = nullptr;
    bool m_ok = false;
};

// The 0.03 s update of an open panel where nothing is dirty.
void BM_IdleUpdate(benchmark::State& state)
{
    OpenPanel panel;
    if (!panel.ok()) {
        state.SkipWithError("no headless context");
        return;
    }
    for (auto _ : state) {
        panel.manager()->update();
    }
}
BENCHMARK(BM_IdleUpdate);

// A display tick that finds no new frame.
void BM_IdleDisplayTick(benchmark::State& state)
{
    OpenPanel panel;
    if (!panel.ok()) {
        state.SkipWithError("no headless context");
        return;
    }
    panel.manager()->update();
    panel.manager()->repaint();
    for (auto _ : state) {
        panel.manager()->repaint();
    }
}
BENCHMARK(BM_IdleDisplayTick);

// One small component repainted: the update records the panel, the display tick replays it into
// the OpenGL context (Mesa's software renderer) and presents it.
void BM_SmallDirtyFrame(benchmark::State& state)
{
    OpenPanel panel;
    if (!panel.ok()) {
        state.SkipWithError("no headless context");
        return;
    }
    for (auto _ : state) {
        panel.small()->repaint();
        panel.manager()->update();
        panel.manager()->repaint();
    }
}
BENCHMARK(BM_SmallDirtyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
