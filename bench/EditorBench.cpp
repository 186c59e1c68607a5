// Cost of the open editor, opened through the shipped bundle as a Linux host opens it: a child
// window of the host's window on an Xvfb of the benchmark's own, its timers run by the host's run
// loop on the main thread, while a thread of the benchmark plays the audio thread (512-frame
// blocks in real time at 48 kHz, stereo).
//
// What is counted, per second of wall time (cpu_ms_per_s counters, from each thread's scheduler
// run time in /proc/self/task/<tid>/schedstat):
//   main     the main thread: the host's run loop and everything the editor does on it (script
//            timer, layout, recording of frames, X events);
//   display  the editor's display-link thread (replaying recorded frames into OpenGL);
//   gl       Mesa's own rasterizer threads (llvmpipe), which do the drawing that the replay asks;
//   total    the whole process's CPU clock minus the audio thread's (so also threads that ended);
//   xserver  the Xvfb process, which receives the frames.
// gl_threads is the number of Mesa's rasterizer threads at the end of the measurement.
//
// Each cost case runs twice (the last part of its name):
//   unpinned  as a host runs the editor: on every processor the process may use, where Mesa's
//             software renderer draws on as many threads of its own as it chooses;
//   pinned    the process and its X server on one processor (VANTOR_BENCH_CPU, else the last one
//             the process may use), where Mesa draws on the calling thread (the display link's):
//             the editor's own work, least disturbed by a busy machine.
// Mesa counts the processors once per process, with the first context: an editor is opened
// unpinned before any case, so that a pinned case run first does not decide for all.
// frames_per_s counts the frames that reach the child window (X Damage notices, a burst closer
// than 4 ms counting once); the *_us_per_frame counters divide the CPU time by them: main is the
// script's tick, the repaint reports and the recording of the frame, display_gl its replay. The
// *_net_* counters first take off what the same editor costs on silence (measured for 2 s in
// the same session before the signal starts): what a frame adds.
//
// BM_FrameLatency measures, per step of the signal from silence to -20 dBFS, the wall time from
// the end of the process call that published the change to the changed frame reaching the
// window. It spans the script timer's period (0.05 s), the recording timer's (0.03 s) and the
// display refresh (1/60 s) besides the work itself.
//
// Built into vantor_editor_host_bench; run with
//   VANTOR_BENCH_PROGRAM=vantor_editor_host_bench ./scripts/bench.sh
// Without Xvfb on the PATH every case is skipped with a message.

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/platform/XvfbServer.h"
#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"
#include "vst3/IPlugView.h"

#include <X11/Xlib.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr unsigned char PLUGIN_CLASS[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                            0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};
constexpr double SAMPLE_RATE = 48000.0;
constexpr int32 BLOCK = 512;
constexpr int32 CHANNELS = 2;
// -20 dBFS.
const double LEVEL = std::pow(10.0, -20.0 / 20.0);
// Damage notices closer than this belong to one frame.
constexpr double FRAME_GAP = 0.004;

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The first word of a schedstat file: nanoseconds run on a CPU.
int64_t runTime(const std::string& path)
{
    std::ifstream in(path);
    long long ns = 0;
    in >> ns;
    return in ? ns : 0;
}

std::string threadName(pid_t pid, const std::string& tid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + tid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Run time of the live threads of a process, by kind.
struct ThreadTimes {
    int64_t main = 0;
    int64_t display = 0;
    int64_t gl = 0;
    int64_t other = 0;
    int64_t all = 0;
    int glThreads = 0;
};

// Our own process: the main thread is the process's first, the audio thread is skipped, Mesa
// names its threads ("llvmpipe-N"), the display link's thread keeps the program's name.
ThreadTimes ownThreads(pid_t audioTid)
{
    ThreadTimes times;
    const pid_t pid = getpid();
    const std::string programName = threadName(pid, std::to_string(pid));
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            const std::string tid = entry->d_name;
            const pid_t id = std::atoi(tid.c_str());
            if (id == audioTid) {
                continue;
            }
            const int64_t ns = runTime("/proc/self/task/" + tid + "/schedstat");
            const std::string name = threadName(pid, tid);
            if (id == pid) {
                times.main += ns;
            } else if (name.rfind("llvmpipe", 0) == 0) {
                times.gl += ns;
                ++times.glThreads;
            } else if (name == programName) {
                times.display += ns;
            } else {
                times.other += ns;
            }
            times.all += ns;
        }
        closedir(dir);
    }
    return times;
}

// Every thread of another process.
int64_t processRunTime(pid_t pid)
{
    int64_t ns = 0;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                ns += runTime(folder + "/" + entry->d_name + "/schedstat");
            }
        }
        closedir(dir);
    }
    return ns;
}

// The X Damage extension's client calls, looked up in its library at run time (the build has
// no development files for it).
struct Damage {
    using Query = Bool (*)(Display*, int*, int*);
    using Create = XID (*)(Display*, Drawable, int);
    using Subtract = void (*)(Display*, XID, XID, XID);
    using Destroy = void (*)(Display*, XID);
    static constexpr int REPORT_NON_EMPTY = 3;

    Query query = nullptr;
    Create create = nullptr;
    Subtract subtract = nullptr;
    Destroy destroy = nullptr;

    static const Damage& get()
    {
        static const Damage api = [] {
            Damage d;
            if (void* library = dlopen("libXdamage.so.1", RTLD_NOW)) {
                d.query = reinterpret_cast<Query>(dlsym(library, "XDamageQueryExtension"));
                d.create = reinterpret_cast<Create>(dlsym(library, "XDamageCreate"));
                d.subtract = reinterpret_cast<Subtract>(dlsym(library, "XDamageSubtract"));
                d.destroy = reinterpret_cast<Destroy>(dlsym(library, "XDamageDestroy"));
            }
            return d;
        }();
        return api;
    }
    bool usable() const { return query && create && subtract && destroy; }
};

// Shared by every case: the server, the loaded bundle, and the processors and Mesa's thread
// setting that the program started with.
struct World {
    XvfbServer* server = nullptr;
    vst3host::PluginModule* module = nullptr;
    std::string error;
    cpu_set_t processors{};
    bool hadThreadSetting = false;
    std::string threadSetting;
};

World& world()
{
    static World w;
    return w;
}

// Sets the processors of every thread of the process.
void setProcessors(pid_t pid, const cpu_set_t& processors)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                sched_setaffinity(std::atoi(entry->d_name), sizeof processors, &processors);
            }
        }
        closedir(dir);
    }
}

enum class Placement { UNPINNED, PINNED };

// While it lives, a pinned case's process (its threads, and those they start) and X server run
// on one processor, and Mesa's contexts made meanwhile draw on the calling thread
// (LP_NUM_THREADS=0); afterwards both are as the program started. Unpinned, it changes nothing.
class Pinning {
public:
    explicit Pinning(Placement placement) : m_pinned(placement == Placement::PINNED)
    {
        if (!m_pinned) {
            return;
        }
        const World& w = world();
        int processor = -1;
        for (int i = 0; i < CPU_SETSIZE; ++i) {
            if (CPU_ISSET(i, &w.processors)) {
                processor = i;
            }
        }
        if (const char* chosen = std::getenv("VANTOR_BENCH_CPU")) {
            const int n = std::atoi(chosen);
            if (n >= 0 && n < CPU_SETSIZE && CPU_ISSET(n, &w.processors)) {
                processor = n;
            }
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        setProcessors(getpid(), one);
        setProcessors(w.server->pid(), one);
        setenv("LP_NUM_THREADS", "0", 1);
    }
    ~Pinning()
    {
        if (!m_pinned) {
            return;
        }
        const World& w = world();
        if (w.hadThreadSetting) {
            setenv("LP_NUM_THREADS", w.threadSetting.c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        setProcessors(getpid(), w.processors);
        setProcessors(w.server->pid(), w.processors);
    }
    Pinning(const Pinning&) = delete;
    Pinning& operator=(const Pinning&) = delete;

private:
    bool m_pinned;
};

// The host's audio thread: blocks of a 1 kHz sine in real time, silent or at -20 dBFS with a
// level that wanders by +-6 dB (0.7 Hz on the left, 0.45 Hz on the right), or a steady -20 dBFS.
class AudioThread {
public:
    enum Mode { SILENT, MOVING, STEADY };

    explicit AudioThread(IAudioProcessor* processor)
        : m_processor(processor), m_buffers(kSample32, CHANNELS, CHANNELS, BLOCK, false)
    {
        m_thread = std::thread([this] { loop(); });
        pthread_setname_np(m_thread.native_handle(), "bench-audio");
    }
    ~AudioThread()
    {
        m_running = false;
        m_thread.join();
    }
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    void setMode(Mode mode)
    {
        m_changed = 0.0;
        m_mode = mode;
    }
    // When the first process call in a new mode returned (0 until it did).
    double getChangeTime() const { return m_changed.load(); }
    pid_t getTid() const { return m_tid.load(); }
    int64_t getCpuNs() const
    {
        clockid_t clock{};
        return pthread_getcpuclockid(const_cast<std::thread&>(m_thread).native_handle(), &clock) == 0
            ? clockNs(clock)
            : 0;
    }

private:
    void loop()
    {
        m_tid = gettid();
        const auto period = std::chrono::duration<double>(BLOCK / SAMPLE_RATE);
        auto next = std::chrono::steady_clock::now();
        int64_t position = 0;
        Mode previous = SILENT;
        while (m_running) {
            const Mode mode = m_mode.load();
            for (int32 c = 0; c < CHANNELS; ++c) {
                for (int32 j = 0; j < BLOCK; ++j) {
                    const double t = static_cast<double>(position + j) / SAMPLE_RATE;
                    double amplitude = 0.0;
                    if (mode == MOVING) {
                        amplitude = LEVEL * std::pow(10.0, 6.0 * std::sin(2.0 * M_PI * (c == 0 ? 0.7 : 0.45) * t) / 20.0);
                    } else if (mode == STEADY) {
                        amplitude = LEVEL;
                    }
                    m_buffers.setInput(c, j, amplitude * std::sin(2.0 * M_PI * std::fmod(1000.0 * t, 1.0)));
                }
            }
            m_processor->process(m_buffers.prepare(BLOCK));
            if (mode != previous) {
                m_changed = now();
                previous = mode;
            }
            position += BLOCK;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }

    IAudioProcessor* m_processor;
    vst3host::ProcessBuffers m_buffers;
    std::atomic<bool> m_running{true};
    std::atomic<Mode> m_mode{SILENT};
    std::atomic<double> m_changed{0.0};
    std::atomic<pid_t> m_tid{0};
    std::thread m_thread;
};

// The host's side of the X connection: its window, and the damage notices of the editor's
// windows, read from the run loop as they come.
class HostWindow : public FObject, public Linux::IEventHandler {
public:
    explicit HostWindow(const char* display)
    {
        m_display = XOpenDisplay(display);
        if (m_display == nullptr) {
            return;
        }
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 800, 400, 0, 0, 0);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~HostWindow() override
    {
        if (m_display != nullptr) {
            forgetDamage();
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }

    Display* getDisplay() const { return m_display; }
    Window getWindow() const { return m_window; }
    // Hides the window as hosts do that keep the editor open behind a closed window.
    void hide()
    {
        XUnmapWindow(m_display, m_window);
        XSync(m_display, False);
    }

    // Watches the editor's windows (every window below ours). False when the server cannot.
    bool watchDamage()
    {
        const Damage& damage = Damage::get();
        int eventBase = 0;
        int errorBase = 0;
        if (!damage.usable() || !damage.query(m_display, &eventBase, &errorBase)) {
            return false;
        }
        m_damageEvent = eventBase;
        forgetDamage();
        std::vector<Window> pending{m_window};
        while (!pending.empty()) {
            const Window window = pending.back();
            pending.pop_back();
            Window root = 0;
            Window up = 0;
            Window* list = nullptr;
            unsigned int count = 0;
            if (XQueryTree(m_display, window, &root, &up, &list, &count) != 0) {
                for (unsigned int i = 0; i < count; ++i) {
                    m_damage.push_back(damage.create(m_display, list[i], Damage::REPORT_NON_EMPTY));
                    pending.push_back(list[i]);
                }
            }
            if (list != nullptr) {
                XFree(list);
            }
        }
        XSync(m_display, False);
        drain();
        return !m_damage.empty();
    }

    void onFDIsSet(Linux::FileDescriptor) override { drain(); }
    // Events that Xlib read while waiting for a reply leave nothing for the descriptor to
    // announce: read after each turn of the loop.
    void drainQueued()
    {
        if (XEventsQueued(m_display, QueuedAlready) > 0) {
            drain();
        }
    }

    void drain()
    {

        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (m_damageEvent != 0 && event.type == m_damageEvent) {
                const double t = now();
                if (t - m_lastDamage > FRAME_GAP) {
                    ++m_frames;
                    m_lastFrame = t;
                }
                m_lastDamage = t;
                for (XID d : m_damage) {
                    Damage::get().subtract(m_display, d, 0, 0);
                }
            }
        }
    }

    void forgetDamage()
    {
        for (XID d : m_damage) {
            Damage::get().destroy(m_display, d);
        }
        m_damage.clear();
        XSync(m_display, False);
    }

    int64_t getFrames() const { return m_frames; }
    double getLastFrameTime() const { return m_lastFrame; }

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (queryAs<Linux::IEventHandler>(this, iid, obj)) {
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    REFCOUNT_METHODS(FObject)

private:
    Display* m_display = nullptr;
    Window m_window = 0;
    int m_damageEvent = 0;
    std::vector<XID> m_damage;
    int64_t m_frames = 0;
    double m_lastDamage = 0.0;
    double m_lastFrame = 0.0;
};

// One plug-in instance processing on the audio thread with its editor open in the host's window.
class Session {
public:
    Session()
    {
        World& w = world();
        if (!w.error.empty()) {
            m_error = w.error;
            return;
        }
        TUID cid;
        std::memcpy(cid, PLUGIN_CLASS, sizeof cid);
        if (!m_instance.create(w.module->getFactory(), cid, nullptr)) {
            m_error = m_instance.getError();
            return;
        }
        SpeakerArrangement input = SpeakerArr::kStereo;
        SpeakerArrangement output = SpeakerArr::kStereo;
        if (m_instance.getProcessor()->setBusArrangements(&input, 1, &output, 1) != kResultOk ||
            m_instance.activate(kSample32, SAMPLE_RATE, BLOCK) != kResultOk ||
            m_instance.setProcessing(true) != kResultOk) {
            m_error = "the plug-in cannot be set up for processing";
            return;
        }
        m_host = new HostWindow(w.server->name().c_str());
        if (m_host->getDisplay() == nullptr) {
            m_error = "cannot connect to the benchmark's Xvfb " + w.server->name();
            return;
        }
        m_runLoop = new vst3host::HostRunLoop;
        m_runLoop->registerEventHandler(m_host, ConnectionNumber(m_host->getDisplay()));
        m_frame = new vst3host::PlugFrame(m_runLoop);
        m_audio = new AudioThread(m_instance.getProcessor());
        m_view = m_instance.getController()->createView("editor");
        if (m_view == nullptr || m_view->setFrame(m_frame) != kResultOk ||
            m_view->attached(reinterpret_cast<void*>(m_host->getWindow()), kPlatformTypeX11EmbedWindowID) !=
                kResultOk) {
            m_error = "the editor does not open";
            return;
        }
        if (!m_host->watchDamage()) {
            m_error = "the X server offers no damage notices";
        }
    }
    ~Session()
    {
        // The damage objects go with their windows; forgotten first.
        if (m_host != nullptr && m_host->getDisplay() != nullptr) {
            m_host->forgetDamage();
        }
        if (m_view != nullptr) {
            m_view->removed();
            m_view->release();
        }
        delete m_audio;
        if (m_runLoop != nullptr && m_host != nullptr) {
            m_runLoop->unregisterEventHandler(m_host);
        }
        if (m_frame != nullptr) {
            m_frame->release();
        }
        if (m_runLoop != nullptr) {
            m_runLoop->release();
        }
        if (m_host != nullptr) {
            m_host->release();
        }
        m_instance.destroy();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& getError() const { return m_error; }
    AudioThread& audio() { return *m_audio; }
    HostWindow& host() { return *m_host; }
    IEditController* controller() { return m_instance.getController(); }

    // Runs the host's loop for the wall time given.
    void run(double seconds)
    {
        const double end = now() + seconds;
        for (double t = now(); t < end; t = now()) {
            m_runLoop->pump(end - t);
            m_host->drainQueued();
        }
    }

    // Runs the host's loop until the condition holds; false after `limit` seconds.
    template <class Condition>
    bool runUntil(Condition condition, double limit)
    {
        const double end = now() + limit;
        while (!condition()) {
            const double t = now();
            if (t >= end) {
                return false;
            }
            m_runLoop->pump(std::min(0.05, end - t));
            m_host->drainQueued();
        }
        return true;
    }

private:
    vst3host::PluginInstance m_instance;
    HostWindow* m_host = nullptr;
    vst3host::HostRunLoop* m_runLoop = nullptr;
    vst3host::PlugFrame* m_frame = nullptr;
    AudioThread* m_audio = nullptr;
    IPlugView* m_view = nullptr;
    std::string m_error;
};

// What the clocks say at one moment.
struct Sample {
    ThreadTimes threads;
    int64_t process = 0;
    int64_t server = 0;
    int64_t frames = 0;
    double time = 0.0;

    static Sample take(Session& session)
    {
        Sample s;
        s.threads = ownThreads(session.audio().getTid());
        s.process = clockNs(CLOCK_PROCESS_CPUTIME_ID) - session.audio().getCpuNs();
        s.server = processRunTime(world().server->pid());
        s.frames = session.host().getFrames();
        s.time = now();
        return s;
    }
};

// Each iteration runs the open editor for one second of wall time. With the meters moving, a
// stretch of silence measured first in the same session gives what a frame adds (net counters).
// Hidden: the meters move, then the host hides its window before the measurement.
void openEditor(benchmark::State& state, Placement placement, AudioThread::Mode mode, bool hidden = false,
    bool minimized = false)
{
    if (!world().error.empty()) {
        state.SkipWithError(world().error.c_str());
        return;
    }
    const Pinning pinning(placement);
    Session session;
    if (!session.getError().empty()) {
        state.SkipWithError(session.getError().c_str());
        return;
    }
    if (minimized) {
        // The host's own change of Minimize: the 700 x 190 editor without its controls.
        constexpr ParamID MINIMIZE_ID = 1024;
        session.controller()->setParamNormalized(MINIMIZE_ID, 1.0);
    }
    // Warm: the driver's first draws, the meters at rest on silence.
    session.run(2.0);
    session.host().watchDamage();
    session.run(0.5);
    Sample quietStart;
    Sample quietEnd;
    if (hidden) {
        session.audio().setMode(mode);
        session.run(1.5);
        session.host().hide();
        session.run(0.5);
    } else if (mode == AudioThread::MOVING) {
        quietStart = Sample::take(session);
        session.run(2.0);
        quietEnd = Sample::take(session);
        session.audio().setMode(mode);
        // The meters rise to the signal.
        session.run(1.5);
    }
    const Sample before = Sample::take(session);
    for (auto _ : state) {
        session.run(1.0);
    }
    const Sample after = Sample::take(session);
    const double seconds = after.time - before.time;
    const auto frames = static_cast<double>(after.frames - before.frames);

    const auto perSecond = [&](int64_t ns) { return static_cast<double>(ns) / 1e6 / seconds; };
    const auto perFrame = [&](double ns) { return frames > 0 ? ns / 1e3 / frames : 0.0; };
    state.counters["main_cpu_ms_per_s"] = perSecond(after.threads.main - before.threads.main);
    state.counters["display_cpu_ms_per_s"] = perSecond(after.threads.display - before.threads.display);
    state.counters["gl_cpu_ms_per_s"] = perSecond(after.threads.gl - before.threads.gl);
    state.counters["other_cpu_ms_per_s"] = perSecond(after.threads.other - before.threads.other);
    state.counters["total_cpu_ms_per_s"] = perSecond(after.process - before.process);
    state.counters["xserver_cpu_ms_per_s"] = perSecond(after.server - before.server);
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["gl_threads"] = after.threads.glThreads;
    if (mode != AudioThread::MOVING || hidden) {
        return;
    }
    // The silent stretch's rate over the moving stretch's length, taken off.
    const double scale = seconds / (quietEnd.time - quietStart.time);
    const auto net = [&](int64_t moving, int64_t quiet) { return static_cast<double>(moving) - scale * static_cast<double>(quiet); };
    const int64_t main = after.threads.main - before.threads.main;
    const int64_t drawing =
        after.threads.display - before.threads.display + after.threads.gl - before.threads.gl;
    const int64_t quietMain = quietEnd.threads.main - quietStart.threads.main;
    const int64_t quietDrawing = quietEnd.threads.display - quietStart.threads.display + quietEnd.threads.gl -
        quietStart.threads.gl;
    state.counters["main_us_per_frame"] = perFrame(static_cast<double>(main));
    state.counters["main_net_us_per_frame"] = perFrame(net(main, quietMain));
    state.counters["display_gl_us_per_frame"] = perFrame(static_cast<double>(drawing));
    state.counters["display_gl_net_us_per_frame"] = perFrame(net(drawing, quietDrawing));
    state.counters["xserver_us_per_frame"] = perFrame(static_cast<double>(after.server - before.server));
}

void BM_OpenEditorMoving(benchmark::State& state, Placement placement)
{
    openEditor(state, placement, AudioThread::MOVING);
}
void BM_OpenEditorSilent(benchmark::State& state, Placement placement)
{
    openEditor(state, placement, AudioThread::SILENT);
}
void BM_MinimizedEditorMoving(benchmark::State& state, Placement placement)
{
    openEditor(state, placement, AudioThread::MOVING, false, true);
}
void BM_HiddenEditorMoving(benchmark::State& state, Placement placement)
{
    openEditor(state, placement, AudioThread::MOVING, true);
}
#define EDITOR_COST(name)                                                                                  \
    BENCHMARK_CAPTURE(name, unpinned, Placement::UNPINNED)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(name, pinned, Placement::PINNED)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime()
EDITOR_COST(BM_OpenEditorMoving);
EDITOR_COST(BM_OpenEditorSilent);
EDITOR_COST(BM_MinimizedEditorMoving);
EDITOR_COST(BM_HiddenEditorMoving);

// Each iteration: a new editor at rest on silence (no frame for 0.2 s), then change(session); the
// time from changeTime(session) (0: unknown) to the first frame after the change reaching the
// window.
void frameAfterChange(benchmark::State& state, const char* noFrame, const std::function<void(Session&)>& change,
    const std::function<double(Session&)>& changeTime)
{
    double shortest = INFINITY;
    double longest = 0.0;
    for (auto _ : state) {
        Session session;
        if (!session.getError().empty()) {
            state.SkipWithError(session.getError().c_str());
            return;
        }
        session.run(0.5);
        const bool rested = session.runUntil([&] { return now() - session.host().getLastFrameTime() > 0.2; }, 5.0);
        if (!rested) {
            state.SkipWithError("the editor does not come to rest on silence");
            return;
        }
        const int64_t frames = session.host().getFrames();
        change(session);
        const bool shown = session.runUntil([&] { return session.host().getFrames() > frames; }, 5.0);
        const double changed = changeTime(session);
        if (!shown || changed == 0.0) {
            state.SkipWithError(noFrame);
            return;
        }
        const double latency = session.host().getLastFrameTime() - changed;
        shortest = std::min(shortest, latency);
        longest = std::max(longest, latency);
        state.SetIterationTime(latency);
    }
    state.counters["shortest_ms"] = shortest * 1e3;
    state.counters["longest_ms"] = longest * 1e3;
}

// A steady -20 dBFS; the change's time is when the first loud block's process call returned.
void BM_FrameLatency(benchmark::State& state)
{
    frameAfterChange(state, "no frame follows the signal",
        [](Session& session) { session.audio().setMode(AudioThread::STEADY); },
        [](Session& session) { return session.audio().getChangeTime(); });
}
BENCHMARK(BM_FrameLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The host turns Peak Hold on through the edit controller (automation, its generic controls),
// from the time of that call.
void BM_HostChangeLatency(benchmark::State& state)
{
    constexpr ParamID PEAK_HOLD_ID = 1025;
    double changed = 0.0;
    frameAfterChange(state, "no frame follows the host's change",
        [&](Session& session) {
            changed = now();
            session.controller()->setParamNormalized(PEAK_HOLD_ID, 1.0);
        },
        [&](Session&) { return changed; });
}
BENCHMARK(BM_HostChangeLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // An X error on the host's connection (a window gone first) is reported, not fatal.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        std::fprintf(stderr, "X error %d (request %d.%d)\n", error->error_code, error->request_code,
            error->minor_code);
        return 0;
    });
    World& w = world();
    // A connection of our own stays open throughout: a server whose last client leaves resets,
    // and refuses the next session's connections meanwhile.
    XvfbServer server;
    Display* keeper = server.name().empty() ? nullptr : XOpenDisplay(server.name().c_str());
    if (keeper != nullptr) {
        w.server = &server;
    }
    vst3host::PluginModule module;
    w.module = &module;
    if (w.server == nullptr) {
        w.error = "Xvfb did not start (is it installed?): the editor's benchmarks are skipped";
        std::fprintf(stderr, "%s\n", w.error.c_str());
    } else {
        setenv("DISPLAY", w.server->name().c_str(), 1);
        if (!module.load(VANTOR_BUNDLE)) {
            w.error = module.getError();
        }
    }
    sched_getaffinity(0, sizeof w.processors, &w.processors);
    if (const char* setting = std::getenv("LP_NUM_THREADS")) {
        w.hadThreadSetting = true;
        w.threadSetting = setting;
    }
    if (w.error.empty()) {
        // Mesa counts the processors here, unpinned, once for the whole run.
        Session first;
        first.run(0.5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module.unload();
    if (keeper != nullptr) {
        XCloseDisplay(keeper);
    }
    return 0;
}
