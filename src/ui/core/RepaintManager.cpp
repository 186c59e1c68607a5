#include "ui/core/RepaintManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <thread>
#include <utility>

#include "ui/core/Component.h"
#include "ui/core/NativeRoot.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/Graphics2d.h"
#include "ui/graphics/MeasuringGraphics.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/platform/AutoLock.h"
#include "ui/platform/Context.h"
#include "ui/platform/Timer.h"
#include "ui/platform/TimerTask.h"
#include "ui/platform/VideoTimer.h"
#include "util/Log.h"

namespace ui {

class RepaintManager::_UpdateTask : public TimerTask {
public:
    explicit _UpdateTask(RepaintManager* manager) : m_manager(manager) {}
    void run() override { m_manager->update(); }

private:
    RepaintManager* m_manager;
};

class RepaintManager::_RepaintTask : public TimerTask {
public:
    explicit _RepaintTask(RepaintManager* manager) : m_manager(manager) {}
    void run() override { m_manager->repaint(); }

private:
    RepaintManager* m_manager;
};

namespace {

// Main thread or display-link thread, for the log lines.
std::thread::id thisThread() { return std::this_thread::get_id(); }

void deleteList(RepaintManager::_DirtyRegion* node)
{
    while (node != nullptr) {
        delete std::exchange(node, node->next);
    }
}

} // namespace

RepaintManager::Observer::~Observer() = default;

RepaintManager::RepaintManager()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::RepaintManager: this=" << this << " thread=" << thisThread();
    m_displayFrame = new _Frame();
    m_readyFrame = new _Frame();
    m_recordingFrame = new _Frame();
}

// The timers go first: deleting them waits for a replay in progress, and none runs after.
// Every release happens here, on the main thread.
RepaintManager::~RepaintManager()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::~RepaintManager: this=" << this << " thread=" << thisThread()
                                    << " asyncPainting=" << m_asyncPainting << " start";
    delete std::exchange(m_videoTimer, nullptr);
    delete std::exchange(m_fallbackTimer, nullptr);
    delete std::exchange(m_updateTimer, nullptr);
    for (_Frame* frame : {m_displayFrame, m_readyFrame, m_recordingFrame}) {
        resetFrame(*frame);
        delete frame;
    }
    m_displayFrame = m_readyFrame = m_recordingFrame = nullptr;
    removeAllInvalidComponents();
    pruneDirtyRegions(m_nextFrameNumber);
    releaseComponents();
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::~RepaintManager: this=" << this << " thread=" << thisThread()
                                    << " asyncPainting=" << m_asyncPainting << " end";
}

void RepaintManager::addDirtyRegion(Component& component, int x, int y, int width, int height)
{
    // 1: the panel; none drops the report.
    NativeRoot* panel = Utilities::getNativePanel(component);
    if (panel == nullptr) {
        return;
    }
    // 2, 3: the node in the panel's coordinates.
    const Point local = Utilities::convertPoint(component, Point(x, y), *panel);
    auto* node = new _DirtyRegion();
    node->rectangle = Rectangle(static_cast<int>(std::trunc(local.x)), static_cast<int>(std::trunc(local.y)), width, height);
    node->frameNumber = m_nextFrameNumber;
    // 4: into the map.
    {
        AutoLock lock(m_lock);
        auto found = m_dirtyRegions.find(panel);
        if (found == m_dirtyRegions.end()) {
            m_dirtyRegions.emplace(panel, DirtyPanel{util::Ref<NativeRoot>(panel), node});
        } else {
            node->next = found->second.head;
            found->second.head = node;
        }
    }
    // 5: drawn by the view's next draw, or by the timers, woken if they rest.
    if (!m_asyncPainting) {
        panel->setNeedsDisplay(true);
    }
    wake();
}

void RepaintManager::addInvalidComponent(Component& component)
{
    m_invalidComponents.try_emplace(&component, &component);
    wake();
}

void RepaintManager::removeInvalidComponent(Component& component)
{
    m_invalidComponents.erase(&component);
}

void RepaintManager::removeAllInvalidComponents()
{
    while (!m_invalidComponents.empty()) {
        removeInvalidComponent(*m_invalidComponents.begin()->first);
    }
}

void RepaintManager::validateInvalidComponents()
{
    std::map<Component*, util::Ref<Component>> components;
    components.swap(m_invalidComponents);
    for (auto& [component, held] : components) {
        component->validate();
        held.reset();
    }
}

void RepaintManager::resetFrame(_Frame& frame)
{
    frame.panels.clear();
    for (PanelFrame& picture : frame.pictures) {
        for (DeferredGraphics* recording : picture.recordings) {
            delete recording;
        }
    }
    frame.pictures.clear();
    frame.frameNumber = 0;
}

namespace {

double areaOf(const Rectangle& r) { return r.width * r.height; }

} // namespace

std::vector<Rectangle> RepaintManager::damagedAreas(const std::vector<Rectangle>& reports, const Rectangle& bounds)
{
    // 1: clipped and rounded out; empty ones dropped.
    std::vector<Rectangle> areas;
    const double boundsRight = bounds.x + bounds.width;
    const double boundsBottom = bounds.y + bounds.height;
    for (const Rectangle& r : reports) {
        const double left = std::floor(std::max(r.x, bounds.x));
        const double top = std::floor(std::max(r.y, bounds.y));
        const double right = std::ceil(std::min(r.x + r.width, boundsRight));
        const double bottom = std::ceil(std::min(r.y + r.height, boundsBottom));
        if (right > left && bottom > top) {
            areas.emplace_back(left, top, right - left, bottom - top);
        }
    }
    // 2: too many to merge by pairs: their bounding box.
    if (areas.size() > MAX_MERGED_REPORTS) {
        Rectangle box = areas.front();
        for (const Rectangle& r : areas) {
            box = box.getUnion(r);
        }
        return {box};
    }
    // 3: the pair whose bounding box wastes least merged, while it wastes nothing (overlapping or
    // adjacent areas) or there are too many areas.
    while (areas.size() > 1) {
        size_t best[2] = {0, 1};
        double leastWaste = 0.0;
        bool found = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const double waste = areaOf(areas[i].getUnion(areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
                if (!found || waste < leastWaste) {
                    leastWaste = waste;
                    best[0] = i;
                    best[1] = j;
                    found = true;
                }
            }
        }
        if (leastWaste > 0.0 && areas.size() <= MAX_AREAS) {
            break;
        }
        areas[best[0]] = areas[best[0]].getUnion(areas[best[1]]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best[1]));
    }
    return areas;
}

void RepaintManager::recordFrame(_Frame& frame)
{
    const uint32_t n = m_nextFrameNumber;
    const bool wholeWanted = m_wholeWanted.exchange(false);
    // 1: the panels with a report of this frame or an earlier one, and their reports.
    // Held under the lock, so that a prune on the display thread cannot hand the last reference
    // to the release list first.
    std::vector<util::Ref<NativeRoot>> panels;
    std::vector<std::vector<Rectangle>> reports;
    {
        AutoLock lock(m_lock);
        for (const auto& [panel, dirty] : m_dirtyRegions) {
            const _DirtyRegion* head = dirty.head;
            // The list is newest first: its last node is its oldest.
            const _DirtyRegion* oldest = head;
            while (oldest->next != nullptr) {
                oldest = oldest->next;
            }
            if (oldest->frameNumber <= n) {
                panels.push_back(dirty.panel);
                reports.emplace_back();
                for (const _DirtyRegion* node = head; node != nullptr; node = node->next) {
                    reports.back().push_back(node->rectangle);
                }
            }
        }
    }
    // 2: the frame starts afresh.
    resetFrame(frame);
    frame.frameNumber = n;
    m_nextFrameNumber = n + 1;
    // 3: each panel's damaged areas, or the panel whole. Measuring goes through the measuring
    // cache, never through the OpenGL graphics that the display thread may be replaying into.
    for (size_t i = 0; i < panels.size(); ++i) {
        NativeRoot* panel = panels[i].get();
        GraphicsConfiguration configuration;
        auto* graphics = dynamic_cast<OglGraphics*>(panel->getGraphics());
        if (auto* device = dynamic_cast<Graphics2d*>(panel->getGraphics())) {
            configuration = device->getDeviceConfiguration();
        }
        const Rectangle bounds(0, 0, panel->getWidth(), panel->getHeight());
        PanelFrame picture;
        picture.areas = damagedAreas(reports[i], bounds);
        picture.whole = wholeWanted || graphics == nullptr || !graphics->canKeepPicture() ||
                        (picture.areas.size() == 1 && picture.areas.front() == bounds);
        if (picture.whole) {
            picture.areas.assign(1, bounds);
        }
        // The recording reaches a unit further than its area (and a device pixel at any scale),
        // so that whatever touches the area's rounded-out pixels is recorded.
        const double scale = configuration.getDefaultTransform().getUnitLength();
        const double margin = scale > 0.0 && scale < 1.0 ? std::ceil(1.0 / scale) : 1.0;
        MeasuringGraphics measuring(configuration);
        for (const Rectangle& area : picture.areas) {
            auto* recording = new DeferredGraphics();
            recording->setTarget(&measuring);
            if (!picture.whole) {
                const Rectangle reach(area.x - margin, area.y - margin, area.width + 2 * margin,
                    area.height + 2 * margin);
                recording->addRegion(reach);
                recording->setPanelClip(reach);
                recording->setClipEnabled(true);
            }
            panel->paint(*recording);
            recording->setTarget(nullptr);
            picture.recordings.push_back(recording);
        }
        // No report met the panel: nothing of it to draw.
        if (picture.recordings.empty()) {
            panels[i].reset();
            continue;
        }
        frame.panels.push_back(std::move(panels[i]));
        frame.pictures.push_back(std::move(picture));
    }
}

bool RepaintManager::claimFrame(uint32_t frameNumber)
{
    uint32_t last = m_lastReplayed.load();
    while (last < frameNumber) {
        if (m_lastReplayed.compare_exchange_weak(last, frameNumber)) {
            return true;
        }
    }
    return false;
}

// The frame is claimed under the first panel's view lock, so that a newer frame replayed by the
// other thread meanwhile wins, and an older one is never drawn after it.
bool RepaintManager::replayFrame(_Frame& frame)
{
    const uint32_t n = frame.frameNumber;
    if (frame.panels.empty()) {
        claimFrame(n);
        return true;
    }
    bool claimed = false;
    bool shown = true;
    for (size_t i = 0; i < frame.panels.size(); ++i) {
        NativeRoot* panel = frame.panels[i].get();
        // 1: the view lock.
        panel->beginDraw();
        if (!claimed) {
            claimed = claimFrame(n);
            if (claimed && m_observer != nullptr) {
                m_observer->frameReplayed(n, frame.panels);
            }
        }
        // A newer frame drawn meanwhile by the other thread: this one is stale.
        const bool current = claimed && m_lastReplayed.load() == n;
        // 2: the drawing, under the context's lock: the damaged areas into the kept picture,
        // presented whole.
        Context* context = current ? panel->getContext() : nullptr;
        if (context != nullptr) {
            context->lock();
            // A context whose window is gone draws nothing: nothing is left to show the frame in.
            auto* graphics = context->makeCurrent() ? dynamic_cast<OglGraphics*>(panel->getGraphics()) : nullptr;
            if (graphics != nullptr) {
                const PanelFrame& picture = frame.pictures[i];
                // The buffers' own size, where the platform knows it, places the picture: the
                // window's notices on the main thread may be older or newer than it.
                int bufferWidth = 0;
                int bufferHeight = 0;
                const bool bufferKnown = context->getBufferSize(bufferWidth, bufferHeight);
                if (bufferKnown) {
                    graphics->setSurfaceSize(bufferWidth, bufferHeight);
                }
                if (graphics->beginKeptFrame(picture.whole)) {
                    for (size_t k = 0; k < picture.recordings.size(); ++k) {
                        if (!picture.whole) {
                            graphics->setFrameArea(picture.areas[k]);
                        }
                        picture.recordings[k]->replay(*graphics);
                    }
                    // A partial frame reaches the window in its areas alone where the context
                    // can swap a part into buffers known to have the picture's size: the rest of
                    // the window keeps its picture. A part beyond the buffers is refused by the
                    // server.
                    const bool areasOnly = !picture.whole && !graphics->getFrameBoxes().empty()
                        && context->canSwapArea() && bufferKnown && graphics->isSurfacePictureSize();
                    graphics->endKeptFrame(areasOnly);
                    if (areasOnly) {
                        for (const OglVertexBatch::ScissorBox& box : graphics->getFrameBoxes()) {
                            context->swapArea(box.x, box.y, box.width, box.height);
                        }
                    } else {
                        context->swapBuffers();
                    }
                } else {
                    shown = false;
                    m_wholeWanted.store(true);
                }
            }
            Context::setCurrent(nullptr);
            context->unlock();
        }
        // 3.
        panel->endDraw();
        if (!claimed) {
            return true;
        }
    }
    return shown;
}

void RepaintManager::pruneDirtyRegions(uint32_t frameNumber)
{
    AutoLock lock(m_lock);
    for (auto it = m_dirtyRegions.begin(); it != m_dirtyRegions.end();) {
        _DirtyRegion* head = it->second.head;
        if (m_observer != nullptr) {
            const _DirtyRegion* oldest = head;
            while (oldest->next != nullptr) {
                oldest = oldest->next;
            }
            if (oldest->frameNumber <= frameNumber) {
                m_observer->reportsPruned(it->first, oldest->frameNumber, frameNumber);
            }
        }
        if (head->frameNumber <= frameNumber) {
            deleteList(head);
            m_releaseList.push_back(std::move(it->second.panel));
            it = m_dirtyRegions.erase(it);
            continue;
        }
        for (_DirtyRegion* node = head; node->next != nullptr; node = node->next) {
            if (node->next->frameNumber <= frameNumber) {
                deleteList(std::exchange(node->next, nullptr));
                break;
            }
        }
        ++it;
    }
}

void RepaintManager::releaseComponents()
{
    std::vector<util::Ref<NativeRoot>> panels;
    {
        AutoLock lock(m_lock);
        panels.swap(m_releaseList);
    }
    panels.clear();
}

void RepaintManager::update()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "RepaintManager::update: this=" << this << " thread=" << thisThread()
                                     << " asyncPainting=" << m_asyncPainting << " start";
    if (m_paused) {
        dropReports();
        restWhenIdle();
        return;
    }
    validateInvalidComponents();
    recordFrame(*m_recordingFrame);
    {
        AutoLock lock(m_lock);
        std::swap(m_recordingFrame, m_readyFrame);
    }
    // The frame that came back from the ready slot was never shown, or was shown and pruned:
    // either way its panels are released here, on the main thread, at its next recording.
    releaseComponents();
    // A display link that rested starts for a frame to show; its first tick shows it.
    if (m_displayResting && m_asyncPainting) {
        bool framed = false;
        {
            AutoLock lock(m_lock);
            framed = !m_readyFrame->panels.empty();
        }
        if (framed) {
            m_displayResting = false;
            startDisplayTimer();
        }
    }
    restWhenIdle();
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "RepaintManager::update: this=" << this << " thread=" << thisThread()
                                     << " asyncPainting=" << m_asyncPainting << " end";
}

void RepaintManager::repaint()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "RepaintManager::repaint: this=" << this << " thread=" << thisThread()
                                     << " asyncPainting=" << m_asyncPainting << " start";
    _Frame* frame;
    {
        AutoLock lock(m_lock);
        std::swap(m_displayFrame, m_readyFrame);
        frame = m_displayFrame;
    }
    const uint32_t n = frame->frameNumber;
    // Reports of a refused frame stay for the whole frame that follows.
    if (n <= m_lastReplayed.load() || replayFrame(*frame)) {
        pruneDirtyRegions(n);
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "RepaintManager::repaint: this=" << this << " thread=" << thisThread()
                                     << " asyncPainting=" << m_asyncPainting << " end";
}

void RepaintManager::paintDirtyRegions()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::paintDirtyRegions: this=" << this << " thread=" << thisThread()
                                    << " asyncPainting=" << m_asyncPainting << " start";
    if (m_paused) {
        dropReports();
        return;
    }
    _Frame frame;
    validateInvalidComponents();
    recordFrame(frame);
    const uint32_t n = frame.frameNumber;
    if (n <= m_lastReplayed.load() || replayFrame(frame)) {
        pruneDirtyRegions(n);
    }
    releaseComponents();
    resetFrame(frame);
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::paintDirtyRegions: this=" << this << " thread=" << thisThread()
                                    << " asyncPainting=" << m_asyncPainting << " end";
}

void RepaintManager::setAsyncPaintingEnabled(bool enabled)
{
    if (enabled == m_asyncPainting) {
        return;
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::setAsyncPaintingEnabled: this=" << this
                                    << " thread=" << thisThread() << " asyncPainting=" << m_asyncPainting
                                    << " enabled=" << enabled;
    if (enabled) {
        m_asyncPainting = true;
        m_resting = false;
        m_displayResting = false;
        m_idleUpdates = 0;
        m_updateTimer = Timer::create(util::Ref<_UpdateTask>::adopt(new _UpdateTask(this)).get(), 0.0, 0.03, true);
        if (!m_paused) {
            startDisplayTimer();
        }
        return;
    }
    stopDisplayTimer();
    if (m_updateTimer != nullptr) {
        m_updateTimer->cancel();
    }
    delete std::exchange(m_updateTimer, nullptr);
    m_asyncPainting = false;
    m_resting = false;
    m_displayResting = false;
}

void RepaintManager::setPaused(bool paused)
{
    if (paused == m_paused) {
        return;
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "RepaintManager::setPaused: this=" << this << " thread=" << thisThread()
                                    << " paused=" << paused;
    m_paused = paused;
    if (!m_asyncPainting) {
        return;
    }
    if (!paused) {
        if (m_resting || m_displayResting) {
            // The display link starts with the first frame to show.
            m_displayResting = true;
            wake();
        } else {
            startDisplayTimer();
        }
        return;
    }
    stopDisplayTimer();
    // No replay runs now: a frame recorded before the pause is never shown after it.
    _Frame stale;
    {
        AutoLock lock(m_lock);
        std::swap(stale, *m_readyFrame);
    }
    resetFrame(stale);
    dropReports();
}

void RepaintManager::startDisplayTimer()
{
    const auto repaintTask = util::Ref<_RepaintTask>::adopt(new _RepaintTask(this));
    m_videoTimer = VideoTimer::create(repaintTask.get());
    if (m_videoTimer == nullptr) {
        m_fallbackTimer = Timer::create(repaintTask.get(), 0.0, 0.001, true);
    }
}

// Deleting the video timer stops the display link and waits for a replay in progress.
void RepaintManager::stopDisplayTimer()
{
    if (m_videoTimer != nullptr) {
        m_videoTimer->cancel();
    } else if (m_fallbackTimer != nullptr) {
        m_fallbackTimer->cancel();
    }
    delete std::exchange(m_videoTimer, nullptr);
    delete std::exchange(m_fallbackTimer, nullptr);
}

void RepaintManager::restWhenIdle()
{
    bool idle = m_asyncPainting && !m_resting && m_invalidComponents.empty() && !m_wholeWanted.load();
    if (idle) {
        // A report not yet shown keeps the timers running until its frame is replayed.
        AutoLock lock(m_lock);
        idle = m_dirtyRegions.empty() && m_readyFrame->panels.empty();
    }
    m_idleUpdates = idle ? m_idleUpdates + 1 : 0;
    if (m_idleUpdates < REST_AFTER_UPDATES) {
        return;
    }
    // Called from the update timer's own run: cancelled now, deleted when it starts again.
    m_resting = true;
    m_idleUpdates = 0;
    if (!m_paused) {
        m_displayResting = true;
    }
    stopDisplayTimer();
    if (m_updateTimer != nullptr) {
        m_updateTimer->cancel();
    }
}

void RepaintManager::wake()
{
    if (!m_resting) {
        return;
    }
    m_resting = false;
    delete std::exchange(m_updateTimer, nullptr);
    m_updateTimer = Timer::create(util::Ref<_UpdateTask>::adopt(new _UpdateTask(this)).get(), 0.0, 0.03, true);
}

void RepaintManager::dropReports()
{
    validateInvalidComponents();
    pruneDirtyRegions(m_nextFrameNumber);
    releaseComponents();
}

} // namespace ui
