#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/base/Rectangle.h"
#include "ui/platform/Lock.h"
#include "util/Ref.h"

namespace ui {

class Component;
class DeferredGraphics;
class NativeRoot;
class Timer;
class VideoTimer;

// The paint road of one native panel. Components report dirty areas and invalid layouts here;
// every 0.03 s the main thread validates and records the damaged areas of every dirty root panel
// (the union of its reports, clipped to it) into a frame, and at every display refresh the
// display-link thread replays the newest finished frame into the panels' OpenGL graphics, which
// keep the rest of the picture. A panel is recorded whole when its reports cover it (resizes,
// exposure, shown again, a new scale) or its graphics keeps no picture. Frames pass between the threads through three slots (recording,
// ready, display) exchanged under the manager's lock, which is a leaf. Without a display link a
// 0.001 s main-thread timer replays. After REST_AFTER_UPDATES updates in a row with nothing to
// record or show, both timers rest (an idle editor costs no wake-ups): the next report or invalid
// component starts the update timer again, and the first frame it records the display link. With asynchronous painting off, reports ask the native
// view to draw, and its draw calls paintDirtyRegions.
//
// Main thread, except the replay (display-link thread). Owned by the panel's global.
class RepaintManager {
public:
    RepaintManager();
    virtual ~RepaintManager();
    RepaintManager(const RepaintManager&) = delete;
    RepaintManager& operator=(const RepaintManager&) = delete;

    // A repaint report in the component's own coordinates; dropped outside a native panel.
    virtual void addDirtyRegion(Component& component, int x, int y, int width, int height);
    // The component (a validate root) is validated before the next frame.
    virtual void addInvalidComponent(Component& component);
    void removeInvalidComponent(Component& component);
    void removeAllInvalidComponents();
    // Validates each component that was invalid when called, once.
    void validateInvalidComponents();
    // Records and replays now, on the calling (main) thread.
    void paintDirtyRegions();

    bool isAsyncPaintingEnabled() const { return m_asyncPainting; }
    // On: the update timer and the display link (or the fallback timer) run. Off: they are
    // stopped and deleted, waiting for a replay in progress; never call it under a view lock.
    void setAsyncPaintingEnabled(bool enabled);

    // Paused while no panel can be seen (its window hidden): the display link rests, and the
    // update tick validates and drops the repaint reports without recording. On again, the
    // display link runs; the panel's own repaint brings the frame up to date. Main thread, never
    // under a view lock.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // The number of the newest frame shown; any thread.
    uint32_t getLastReplayedFrameNumber() const { return m_lastReplayed.load(); }
    // The number the next recorded frame gets. Main thread.
    uint32_t getNextFrameNumber() const { return m_nextFrameNumber; }

    // The update tick (main thread) and the display tick (display-link thread); public for the
    // timers' tasks and for tests that drive the two halves by hand.
    void update();
    void repaint();

    // Test seam: told of each replayed frame that has panels (under the first panel's view
    // lock, on the replaying thread) and of each prune that drops reports (under the manager's
    // lock): the panel, the oldest report dropped and the frame number of the prune.
    class Observer {
    public:
        virtual ~Observer();
        virtual void frameReplayed(uint32_t frameNumber, const std::vector<util::Ref<NativeRoot>>& panels) = 0;
        virtual void reportsPruned(NativeRoot* panel, uint32_t oldestReport, uint32_t frameNumber) = 0;
    };
    // Not owned; null: none. Set while no timer runs.
    void setObserver(Observer* observer) { m_observer = observer; }

    struct _DirtyRegion {
        _DirtyRegion* next = nullptr;
        Rectangle rectangle;
        uint32_t frameNumber = 0;
    };

    // What a frame draws of one panel: the whole panel (one recording), or one recording per
    // damaged area, each limited to its area.
    struct PanelFrame {
        bool whole = true;
        std::vector<Rectangle> areas;
        std::vector<DeferredGraphics*> recordings;
    };

    struct _Frame {
        std::vector<util::Ref<NativeRoot>> panels;
        std::vector<PanelFrame> pictures;
        uint32_t frameNumber = 0;
    };

    // Updates in a row that find nothing to record before the timers rest.
    static constexpr int REST_AFTER_UPDATES = 10;
    // Whether the update timer and the display link rest. Main thread.
    bool isResting() const { return m_resting; }

    // Most areas a panel's frame is drawn in; more are merged.
    static constexpr size_t MAX_AREAS = 8;
    // More reports than this are drawn as their bounding box.
    static constexpr size_t MAX_MERGED_REPORTS = 64;
    // The damaged areas of a panel's reports: each clipped to the bounds and rounded out to whole
    // units, overlapping or adjacent ones merged (and the pair that wastes least while there are
    // more than MAX_AREAS); empty when no report meets the bounds.
    static std::vector<Rectangle> damagedAreas(const std::vector<Rectangle>& reports, const Rectangle& bounds);

private:
    class _UpdateTask;
    class _RepaintTask;

    // Releases the frame's panels and deletes its recordings. Main thread.
    static void resetFrame(_Frame& frame);
    void recordFrame(_Frame& frame);
    // False when a partial picture was refused (the panel's picture was lost): its reports stay,
    // and the next frame draws the panel whole.
    bool replayFrame(_Frame& frame);
    void pruneDirtyRegions(uint32_t frameNumber);
    void releaseComponents();
    // The display link, or the fallback timer without one; stopping waits for a replay in
    // progress.
    void startDisplayTimer();
    void stopDisplayTimer();
    // Validates and drops every report: nothing is recorded while paused.
    void dropReports();
    // Counts an update that left nothing to record or show; the timers rest after enough.
    void restWhenIdle();
    // A report or an invalid component while resting: the timers run again.
    void wake();
    // Raises the last replayed number to n unless it is there already; false when a newer frame
    // was replayed meanwhile.
    bool claimFrame(uint32_t frameNumber);

    // A panel's reports, newest first, and the panel held while it has any.
    struct DirtyPanel {
        util::Ref<NativeRoot> panel;
        _DirtyRegion* head = nullptr;
    };
    std::map<NativeRoot*, DirtyPanel> m_dirtyRegions;
    // Panels whose reports were pruned on the display thread, released on the main thread.
    std::vector<util::Ref<NativeRoot>> m_releaseList;
    std::map<Component*, util::Ref<Component>> m_invalidComponents;
    _Frame* m_displayFrame;
    _Frame* m_readyFrame;
    _Frame* m_recordingFrame;
    VideoTimer* m_videoTimer = nullptr;
    Timer* m_fallbackTimer = nullptr;
    Timer* m_updateTimer = nullptr;
    Lock m_lock;
    uint32_t m_nextFrameNumber = 1;
    std::atomic<uint32_t> m_lastReplayed{0};
    // Set by a replay that found no picture to keep; the next recording draws whole.
    std::atomic<bool> m_wholeWanted{false};
    bool m_asyncPainting = false;
    bool m_paused = false;
    bool m_resting = false;
    // The display link rests until an update records a frame to show.
    bool m_displayResting = false;
    int m_idleUpdates = 0;
    Observer* m_observer = nullptr;
};

} // namespace ui
