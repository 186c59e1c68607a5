// The shipped editor in a host that embeds it as GTK hosts do: its window inside a socket window
// of the host's top-level, which a real window manager (openbox) places away from the screen's
// origin and resizes when the editor asks the host for a new size. The socket redirects the
// editor's configure requests, lays the editor's window out to its own allocation and answers
// each request with a synthetic ConfigureNotify in root coordinates that carries the allocation
// of that moment: right after Minimize, still the size before it. Minimized and restored again
// and again, with the meters moving and on silence, the editor keeps its own sizes, draws its
// whole picture in place, logs no X error and comes to rest.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EditorInputFixture.h"
#include "MeterPicture.h"
#include "vst3/IRunLoop.h"

#include <X11/Xatom.h>

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_PROBE_BUNDLE "/Contents/x86_64-linux/ProbedKMeter.so");

constexpr double RATE = 48000.0;
// The editor's sizes and where interface.xml puts things, in the editor's coordinates.
constexpr int WIDTH = 700;
constexpr int FULL_HEIGHT = 300;
constexpr int COMPACT_HEIGHT = 190;
constexpr Area MINIMIZE{590, 6, 100, 24};
// The rows above the meters, and the controls below them.
constexpr Area HEADER{0, 0, WIDTH, 36};
// The header left of the Minimize button, the same minimized or not.
constexpr Area LABEL{0, 0, MINIMIZE.x - 10, 36};
constexpr Area CONTROLS{0, 196, WIDTH, FULL_HEIGHT - 196};
// Where the host asks the window manager to put its window.
constexpr int PLACE_X = 561;
constexpr int PLACE_Y = 164;

using Size = std::pair<int, int>;

// openbox on the test's X server, until the destructor stops it.
class WindowManager {
public:
    explicit WindowManager(const std::string& display)
    {
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it manages the screen (it names its check window on the root), waiting a while.
    bool ready(Display* display) const
    {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; i < 1000 && m_pid > 0; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                   &type, &format, &count, &after, &data) == Success
                && count == 1;
            if (data != nullptr) {
                XFree(data);
            }
            if (found) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
};

// The host's side of the embedding, on a connection of its own, as a GTK socket does it: the
// socket redirects its child's configure and map requests; a size request makes it lay the
// child out to the socket's allocation (the host's window, which the window manager resizes
// later) and send the child a synthetic ConfigureNotify in root coordinates with that
// allocation. Run from the host's loop.
class Socket : public Linux::ITimerHandler, public Linux::IEventHandler {
public:
    Display* display = nullptr;
    Window topLevel = 0;
    Window socket = 0;
    Window plug = 0;
    Size allocation{0, 0};
    Size plugSize{0, 0};
    int synthetic = 0;

    // The top-level at (x, y) under the window manager, the socket filling it.
    bool make(const char* name, int x, int y, Size size)
    {
        display = XOpenDisplay(name);
        if (display == nullptr) {
            return false;
        }
        const Window root = DefaultRootWindow(display);
        topLevel = XCreateSimpleWindow(display, root, x, y, static_cast<unsigned>(size.first),
            static_cast<unsigned>(size.second), 0, 0, 0x303030);
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        hints.x = x;
        hints.y = y;
        XSetWMNormalHints(display, topLevel, &hints);
        XSelectInput(display, topLevel, StructureNotifyMask);
        socket = XCreateSimpleWindow(display, topLevel, 0, 0, static_cast<unsigned>(size.first),
            static_cast<unsigned>(size.second), 0, 0, 0x202020);
        XSelectInput(display, socket, SubstructureRedirectMask | SubstructureNotifyMask);
        allocation = size;
        XMapWindow(display, socket);
        XMapWindow(display, topLevel);
        XSync(display, False);
        return true;
    }

    void close()
    {
        if (display != nullptr) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }

    void process()
    {
        while (display != nullptr && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        // The host lays its window out a while after the window manager resized it, each size
        // in turn.
        const auto now = std::chrono::steady_clock::now();
        while (display != nullptr && !m_layouts.empty() && now >= m_layouts.front().second) {
            const Size size = m_layouts.front().first;
            m_layouts.erase(m_layouts.begin());
            if (size != allocation) {
                XResizeWindow(display, socket, static_cast<unsigned>(size.first), static_cast<unsigned>(size.second));
                allocation = size;
                allocate();
            }
        }
    }

    void onTimer() override { process(); }
    void onFDIsSet(Linux::FileDescriptor) override { process(); }
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

private:
    void handle(XEvent& event)
    {
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == socket) {
                plug = event.xcreatewindow.window;
                plugSize = {event.xcreatewindow.width, event.xcreatewindow.height};
            }
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == plug) {
                plug = 0;
            }
            break;
        case MapRequest:
            XMapWindow(display, event.xmaprequest.window);
            XFlush(display);
            break;
        case ConfigureRequest:
            if (event.xconfigurerequest.window != plug) {
                break;
            }
            if ((event.xconfigurerequest.value_mask & (CWWidth | CWHeight)) != 0) {
                // Laid out at once, to the allocation the socket has now: the host's window
                // takes the new size only later.
                ++m_resizes;
                allocate();
            } else if ((event.xconfigurerequest.value_mask & (CWX | CWY)) != 0) {
                sendConfigure();
            }
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == topLevel) {
                m_layouts.emplace_back(Size{event.xconfigure.width, event.xconfigure.height},
                    std::chrono::steady_clock::now() + LAYOUT_DELAY);
            }
            break;
        default:
            break;
        }
    }

    void allocate()
    {
        if (plug == 0) {
            return;
        }
        if (plugSize != allocation) {
            XMoveResizeWindow(display, plug, 0, 0, static_cast<unsigned>(allocation.first),
                static_cast<unsigned>(allocation.second));
            plugSize = allocation;
        }
        for (; m_resizes > 0; --m_resizes) {
            sendConfigure();
        }
        XFlush(display);
    }

    // The ICCCM's synthetic ConfigureNotify: the child's origin on the root, the allocation.
    void sendConfigure()
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, plug, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        XEvent configure{};
        configure.xconfigure.type = ConfigureNotify;
        configure.xconfigure.event = plug;
        configure.xconfigure.window = plug;
        configure.xconfigure.x = x;
        configure.xconfigure.y = y;
        configure.xconfigure.width = allocation.first;
        configure.xconfigure.height = allocation.second;
        configure.xconfigure.above = None;
        configure.xconfigure.override_redirect = False;
        XSendEvent(display, plug, False, StructureNotifyMask, &configure);
        ++synthetic;
    }

    static constexpr std::chrono::milliseconds LAYOUT_DELAY{100};
    int m_resizes = 0;
    // The top-level's sizes to lay out, and when.
    std::vector<std::pair<Size, std::chrono::steady_clock::time_point>> m_layouts;
};

class Vst3EditorEmbedTest : public EditorInputFixture {
protected:
    std::unique_ptr<WindowManager> windowManager;
    Socket embedder;

    Vst3EditorEmbedTest() : EditorInputFixture(nullptr, "1600x1000x24") {}

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        windowManager = std::make_unique<WindowManager>(server.name());
        Display* display = XOpenDisplay(server.name().c_str());
        ASSERT_NE(display, nullptr);
        const bool managed = windowManager->ready(display);
        XCloseDisplay(display);
        ASSERT_TRUE(managed) << "openbox does not manage the screen";
        EditorInputFixture::SetUp();
        ASSERT_NE(embedder.display, nullptr);
        frame->setParentWindow(embedder.display, embedder.topLevel);
        runLoop->registerTimer(&embedder, 5);
        runLoop->registerEventHandler(&embedder, ConnectionNumber(embedder.display));
    }

    void TearDown() override
    {
        if (view != nullptr) {
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            view = nullptr;
        }
        if (runLoop != nullptr) {
            runLoop->unregisterTimer(&embedder);
            runLoop->unregisterEventHandler(&embedder);
        }
        EditorInputFixture::TearDown();
        embedder.close();
        windowManager.reset();
    }

    // The editor's parent: the socket in the host's top-level, mapped and managed.
    Window makeParent() override
    {
        if (!embedder.make(server.name().c_str(), PLACE_X, PLACE_Y, {WIDTH, FULL_HEIGHT})) {
            return 0;
        }
        // A map request that comes while openbox still starts is lost: asked again until it is mapped.
        for (int i = 0; i < 40 && !viewable(embedder.topLevel); ++i) {
            XMapWindow(embedder.display, embedder.topLevel);
            XSync(embedder.display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return embedder.socket;
    }

    bool viewable(Window window)
    {
        XWindowAttributes attributes{};
        XSync(host, False);
        return XGetWindowAttributes(host, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    Size sizeOf(Window window)
    {
        XWindowAttributes attributes{};
        XSync(host, False);
        if (XGetWindowAttributes(host, window, &attributes) == 0) {
            return {0, 0};
        }
        return {attributes.width, attributes.height};
    }

    // The editor's size as the host has it: the last request, the top-level, the editor's window.
    bool sized(Size size)
    {
        const std::vector<ViewRect> requests = frame->getRequests();
        return !requests.empty() && Size{requests.back().getWidth(), requests.back().getHeight()} == size
            && sizeOf(embedder.topLevel) == size && sizeOf(editor) == size;
    }

    // Pumps the host's loop for `seconds` while the audio plays: a tone at the level (dBFS) on
    // the left, 6 dB less on the right, with the meters moving; or silence.
    void pass(double seconds, bool moving, double level = 0.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        const double a = moving ? amplitude(level) : 0.0;
        const auto block = static_cast<int64_t>(0.02 * RATE);
        int64_t n = 0;
        do {
            run([a, n](int32 c, int64_t i) { return sine(a * (c == 0 ? 1.0 : 0.5), 997.0, RATE, n + i); }, block);
            n += block;
            runLoop->pump(0.02);
        } while (std::chrono::steady_clock::now() < end);
    }

    // Whether the area shows the picture, waiting a while for it.
    bool showsPicture(const Area& area, const std::vector<unsigned long>& picture)
    {
        std::vector<unsigned long> seen;
        return settles(seen, [&] { return inside(area) ? capture(area) : std::vector<unsigned long>{}; },
            [&](const std::vector<unsigned long>& p) { return p == picture; });
    }

    // Whether the area is inside the editor's window as it is now.
    bool inside(const Area& area)
    {
        const Size size = sizeOf(editor);
        return area.x + area.width <= size.first && area.y + area.height <= size.second;
    }

    // The pointer away from every control.
    void rest() { moveTo(WIDTH - 5, COMPACT_HEIGHT - 5); }
};

// Gaps between clicks (seconds; the 0.2 to 3 s scaled down) and whether the meters move.
struct Gap {
    double seconds;
    bool moving;
};
constexpr Gap GAPS[] = {{0.2, true}, {0.05, true}, {0.6, false}, {0.1, true}, {1.0, true}, {0.3, false},
    {0.02, false}, {0.4, true}};

TEST_F(Vst3EditorEmbedTest, MinimizeAndRestoreKeepTheEditorsSizesAndPictureInAHostThatResizesItsWindow)
{
    start(2);
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(waitUntil([&] { return viewable(editor); })) << "the socket did not map the editor's window";
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(host, editor, DefaultRootWindow(host), 0, 0, &rootX, &rootY, &child);
    ASSERT_GE(rootX, PLACE_X) << "the window manager placed the host's window at the origin";
    ASSERT_GE(rootY, PLACE_Y);

    // The pictures of the header and of the controls, shown and minimized, with the meters still.
    rest();
    std::vector<unsigned long> header;
    std::vector<unsigned long> controls;
    ASSERT_TRUE(settles(header, [&] { return capture(HEADER); },
        [&](const std::vector<unsigned long>& p) { return !p.empty() && p[0] == PANEL_BACKGROUND; }))
        << "the editor is not drawn";
    controls = capture(CONTROLS);
    ASSERT_FALSE(controls.empty());

    // Twenty cycles: Minimize, a gap, restore, a gap; each size exact, each picture in place.
    std::vector<unsigned long> compactHeader;
    const std::vector<unsigned long> label = capture(LABEL);
    size_t clicks = 0;
    int earlyLooks = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        for (const bool minimized : {true, false}) {
            const Gap gap = GAPS[clicks % std::size(GAPS)];
            const size_t asked = frame->getRequests().size();
            const Size before = sizeOf(editor);
            click(MINIMIZE);
            ++clicks;
            // Restored, the new picture is at the top of the window before the host has laid the
            // window out to the new size: the header where it belongs.
            if (!minimized && waitUntil([&] { return frame->getRequests().size() > asked; })) {
                const std::vector<unsigned long> early = capture(LABEL);
                if (sizeOf(editor) == before) {
                    ++earlyLooks;
                    EXPECT_TRUE(early == label) << "cycle " << cycle << ": the header is not at the top of the window";
                }
            }
            rest();
            pass(gap.seconds, gap.moving, -6.0 - cycle);
            const Size size{WIDTH, minimized ? COMPACT_HEIGHT : FULL_HEIGHT};
            ASSERT_TRUE(waitUntil([&] { return sized(size); }))
                << "cycle " << cycle << (minimized ? " minimized" : " restored") << ": asked "
                << frame->getRequests().back().getWidth() << " x " << frame->getRequests().back().getHeight()
                << ", host " << sizeOf(embedder.topLevel).first << " x " << sizeOf(embedder.topLevel).second
                << ", editor " << sizeOf(editor).first << " x " << sizeOf(editor).second;
            if (minimized && compactHeader.empty()) {
                ASSERT_TRUE(settles(compactHeader, [&] { return capture(HEADER); },
                    [&](const std::vector<unsigned long>& p) { return !p.empty() && p != header; }));
            }
            EXPECT_TRUE(showsPicture(HEADER, minimized ? compactHeader : header))
                << "cycle " << cycle << (minimized ? " minimized" : " restored") << ": the header is not in place";
            if (!minimized) {
                EXPECT_TRUE(showsPicture(CONTROLS, controls)) << "cycle " << cycle << ": the controls are not in place";
            }
        }
    }

    // Restored again before the host has laid the window out to the compact size: the host lays
    // out the sizes in turn, the compact one after the editor's last request.
    for (int quick = 0; quick < 3; ++quick) {
        click(MINIMIZE);
        click(MINIMIZE);
        clicks += 2;
        rest();
        ASSERT_TRUE(waitUntil([&] { return sized({WIDTH, FULL_HEIGHT}); }))
            << "quick " << quick << ": asked " << frame->getRequests().back().getWidth() << " x "
            << frame->getRequests().back().getHeight() << ", editor " << sizeOf(editor).first << " x "
            << sizeOf(editor).second;
        EXPECT_TRUE(showsPicture(HEADER, header)) << "quick " << quick << ": the header is not in place";
        EXPECT_TRUE(showsPicture(CONTROLS, controls)) << "quick " << quick << ": the controls are not in place";
    }

    // Every size asked of the host is one of the editor's own, one for each click.
    const std::vector<ViewRect> requests = frame->getRequests();
    EXPECT_EQ(requests.size(), clicks);
    for (const ViewRect& r : requests) {
        EXPECT_EQ(r.getWidth(), WIDTH);
        EXPECT_TRUE(r.getHeight() == FULL_HEIGHT || r.getHeight() == COMPACT_HEIGHT) << r.getHeight();
    }
    EXPECT_GT(embedder.synthetic, 0) << "the socket answered no request";
    EXPECT_GE(earlyLooks, 10) << "the host laid the window out before the header was read";

    // Nothing moves after the last click, and on silence the editor rests.
    pass(5.0, false);
    EXPECT_EQ(frame->getRequests().size(), clicks) << "resized after the last click";
    EXPECT_EQ(sizeOf(embedder.topLevel), (Size{WIDTH, FULL_HEIGHT}));
    EXPECT_EQ(sizeOf(editor), (Size{WIDTH, FULL_HEIGHT}));
    uint32_t recorded = 0;
    uint32_t replayed = 0;
    uint32_t recordedBefore = 0;
    uint32_t replayedBefore = 0;
    EXPECT_TRUE(waitUntil([&] {
        recordedBefore = recorded;
        replayedBefore = replayed;
        pass(0.5, false);
        return probe->getEditorFrames(view, &recorded, &replayed) && recorded == recordedBefore
            && replayed == replayedBefore;
    })) << "the editor draws on silence";
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();

    // The host hides its window and shows it again, as hosts do that keep the editor: the window
    // manager lets the window go (back to the root, its frame destroyed) and takes it again.
    for (int i = 0; i < 10; ++i) {
        XUnmapWindow(embedder.display, embedder.topLevel);
        XFlush(embedder.display);
        ASSERT_TRUE(waitUntil([&] { return !viewable(embedder.topLevel); }));
        pass(0.1, false);
        XMapWindow(embedder.display, embedder.topLevel);
        XFlush(embedder.display);
        ASSERT_TRUE(waitUntil([&] { return viewable(editor); }));
        pass(0.1, false);
    }
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

} // namespace
