// The clipboard as the X11 CLIPBOARD selection, against a second, plain Xlib client on an Xvfb of
// the test's own: it reads our text, we read its text, and a client that never answers costs at
// most the timeout.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "XvfbServer.h"
#include "platform/Clipboard.h"
#include "platform/RunLoop.h"
#include "util/ByteBudget.h"
#include "util/LogCapture.h"
#include "util/Ref.h"

namespace {

using platform::Clipboard;

const std::string GREETING = "Gr\xc3\xbc\xc3\x9f\x65 \xe6\x97\xa5\xe6\x9c\xac \xe2\x80\x94 ok";  // Grüße 日本 — ok

bool hasLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A plain Xlib client with a window of its own.
struct Client {
    explicit Client(const std::string& name)
    {
        display = XOpenDisplay(name.c_str());
        if (display != nullptr) {
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            clipboard = XInternAtom(display, "CLIPBOARD", False);
            utf8 = XInternAtom(display, "UTF8_STRING", False);
            targets = XInternAtom(display, "TARGETS", False);
            property = XInternAtom(display, "TEST_PROPERTY", False);
            XSync(display, False);
        }
    }
    ~Client()
    {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = None;
    Atom utf8 = None;
    Atom targets = None;
    Atom property = None;
};

struct ClipboardX11Test : testing::Test {
    XvfbServer server;
    platform::RunLoop loop;

    void SetUp() override { ASSERT_FALSE(server.name().empty()) << "Xvfb did not start"; }

    // The client asks the owner for the clipboard as the target while our loop runs; the
    // property's type and bytes, or false when the owner refused.
    bool convert(Client& client, Atom target, Atom& type, std::string& bytes)
    {
        XConvertSelection(client.display, client.clipboard, target, client.property, client.window, CurrentTime);
        XFlush(client.display);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            loop.runOnce(0.01);
            while (XPending(client.display) > 0) {
                XEvent event;
                XNextEvent(client.display, &event);
                if (event.type != SelectionNotify) {
                    continue;
                }
                if (event.xselection.property == None) {
                    return false;
                }
                int format = 0;
                unsigned long count = 0;
                unsigned long after = 0;
                unsigned char* data = nullptr;
                XGetWindowProperty(client.display, client.window, client.property, 0, 1 << 20, True, AnyPropertyType,
                    &type, &format, &count, &after, &data);
                const size_t size = format == 32 ? count * sizeof(long) : count * size_t(format / 8);
                bytes.assign(reinterpret_cast<const char*>(data), size);
                XFree(data);
                return true;
            }
        }
        ADD_FAILURE() << "no answer";
        return false;
    }
};

// Another client owns the clipboard with the text on offer in the types given, and answers
// until stopped.
class Owner {
public:
    Owner(const std::string& name, std::string text, bool offersUtf8, bool answers)
        : m_client(name), m_text(std::move(text)), m_offersUtf8(offersUtf8)
    {
        if (m_client.display == nullptr) {
            return;
        }
        XSetSelectionOwner(m_client.display, m_client.clipboard, m_client.window, CurrentTime);
        XSync(m_client.display, False);
        if (answers) {
            m_thread = std::thread([this] { serve(); });
        }
    }
    ~Owner()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    bool ok() const { return m_client.display != nullptr; }

private:
    void serve()
    {
        Display* display = m_client.display;
        while (!m_stop) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 20);
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != SelectionRequest) {
                    continue;
                }
                const XSelectionRequestEvent& request = event.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.time = request.time;
                reply.xselection.property = None;
                if ((request.target == m_client.utf8 && m_offersUtf8) || request.target == XA_STRING) {
                    XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_text.data()), int(m_text.size()));
                    reply.xselection.property = request.property;
                }
                XSendEvent(display, request.requestor, False, 0, &reply);
                XFlush(display);
            }
        }
    }

    Client m_client;
    std::string m_text;
    bool m_offersUtf8;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Our text as UTF8_STRING as it is; as STRING in Latin-1 with '?' for what Latin-1 lacks; the
// targets we offer; nothing for a target we do not offer.
TEST_F(ClipboardX11Test, AnotherClientReadsOurText)
{
    Clipboard clipboard(server.name().c_str());
    ASSERT_TRUE(clipboard.isConnected());
    clipboard.setText(GREETING);
    Client client(server.name());
    ASSERT_NE(client.display, nullptr);

    Atom type = None;
    std::string bytes;
    ASSERT_TRUE(convert(client, client.utf8, type, bytes));
    EXPECT_EQ(type, client.utf8);
    EXPECT_EQ(bytes, GREETING);

    ASSERT_TRUE(convert(client, XA_STRING, type, bytes));
    EXPECT_EQ(type, XA_STRING);
    EXPECT_EQ(bytes, "Gr\xfc\xdf\x65 ?? ? ok");

    ASSERT_TRUE(convert(client, client.targets, type, bytes));
    EXPECT_EQ(type, XA_ATOM);
    ASSERT_EQ(bytes.size(), 3 * sizeof(long));
    const auto* atoms = reinterpret_cast<const long*>(bytes.data());
    std::vector<long> offered(atoms, atoms + 3);
    std::sort(offered.begin(), offered.end());
    std::vector<long> expected{long(client.targets), long(client.utf8), long(XA_STRING)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(offered, expected);

    EXPECT_FALSE(convert(client, XInternAtom(client.display, "image/png", False), type, bytes));

    // Our own text comes back without asking anyone; a NUL ends it.
    EXPECT_EQ(clipboard.getText(), GREETING);
    clipboard.setText(std::string("before\0after", 12));
    EXPECT_EQ(clipboard.getText(), "before");
    ASSERT_TRUE(convert(client, client.utf8, type, bytes));
    EXPECT_EQ(bytes, "before");
}

// Another client's text: as UTF8_STRING when offered, otherwise STRING taken as Latin-1.
TEST_F(ClipboardX11Test, WeReadAnotherClientsText)
{
    struct Case {
        const char* name;
        std::string offered;
        bool utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"utf-8", GREETING, true, GREETING},
        {"latin-1 only", "caf\xe9", false, "caf\xc3\xa9"},
        {"ascii", "plain", true, "plain"},
        {"a NUL ends it", std::string("one\0two", 7), true, "one"},
    };
    Clipboard clipboard(server.name().c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.setText("ours");
        Owner owner(server.name(), c.offered, c.utf8, true);
        ASSERT_TRUE(owner.ok());
        EXPECT_EQ(clipboard.getText(), c.expected);
    }
    // Taking the clipboard back after another client had it.
    clipboard.setText("ours again");
    Client client(server.name());
    Atom type = None;
    std::string bytes;
    ASSERT_TRUE(convert(client, client.utf8, type, bytes));
    EXPECT_EQ(bytes, "ours again");
}

// An owner that never answers costs at most the timeout, logged; an owner whose text is beyond
// our bound gives nothing, logged.
TEST_F(ClipboardX11Test, SilentOrOversizedOwnersGiveNothing)
{
    Clipboard clipboard(server.name().c_str(), 0.2);
    {
        testsupport::LogCapture log;
        Owner silent(server.name(), "never sent", true, false);
        ASSERT_TRUE(silent.ok());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(clipboard.getText(), "");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 3.0) << "bounded by the timeout";
        EXPECT_TRUE(hasLine(log.lines(), "Clipboard: the clipboard's owner did not answer within 200 ms."));
    }
    // The owners below answer: their reads get a timeout that a loaded machine meets.
    Clipboard patient(server.name().c_str(), 10.0);
    {
        testsupport::LogCapture log;
        Owner large(server.name(), std::string(Clipboard::MAX_TEXT_BYTES + 1, 'x'), true, true);
        ASSERT_TRUE(large.ok());
        EXPECT_EQ(patient.getText(), "");
        EXPECT_TRUE(hasLine(log.lines(), "bytes; it is not read.")) << (log.lines().empty() ? "" : log.lines().back());
    }
    {
        // The largest text is read whole.
        Owner fits(server.name(), std::string(Clipboard::MAX_TEXT_BYTES, 'y'), true, true);
        EXPECT_EQ(patient.getText().size(), Clipboard::MAX_TEXT_BYTES);
    }
}

// An owner that answers each request with a flood of events to the requestor and never with
// the text.
class FloodingOwner {
public:
    explicit FloodingOwner(const std::string& name) : m_client(name)
    {
        if (m_client.display == nullptr) {
            return;
        }
        XSetSelectionOwner(m_client.display, m_client.clipboard, m_client.window, CurrentTime);
        XSync(m_client.display, False);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodingOwner()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    bool ok() const { return m_client.display != nullptr; }
    // Events sent so far.
    std::atomic<long> sent{0};

private:
    void serve()
    {
        Display* display = m_client.display;
        Window requestor = 0;
        while (!m_stop) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest) {
                    requestor = event.xselectionrequest.requestor;
                }
            }
            if (requestor == 0) {
                pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
                poll(&descriptor, 1, 20);
                continue;
            }
            for (int i = 0; i < BURST; ++i) {
                XEvent flood{};
                flood.xclient.type = ClientMessage;
                flood.xclient.window = requestor;
                flood.xclient.message_type = XA_STRING;
                flood.xclient.format = 32;
                XSendEvent(display, requestor, False, NoEventMask, &flood);
            }
            XFlush(display);
            sent += BURST;
            // Bounded, so that a reader that never gives up does not fill the machine.
            if (sent > 400000) {
                requestor = 0;
            }
        }
    }

    // Events sent at once: more than a reader handles before it next reads the connection.
    static constexpr int BURST = 4096;

    Client m_client;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// What a read holds while it runs (the owner's text and its copy, the events queued meanwhile) is
// charged to the budget given: past what the budget has left the read is given up, logged, long
// before its timeout; within it the text is read. Either way the budget has it all back after.
TEST_F(ClipboardX11Test, AReadBeyondTheMemoryBudgetIsGivenUp)
{
    Clipboard clipboard(server.name().c_str(), 20.0);
    auto small = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(64 << 10));
    auto ample = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(16 << 20));
    {
        // 64 KiB of text, held twice while it is read.
        const std::string text(64 << 10, 'z');
        Owner owner(server.name(), text, true, true);
        ASSERT_TRUE(owner.ok());
        testsupport::LogCapture log;
        EXPECT_EQ(clipboard.getText(small.get()), "");
        EXPECT_TRUE(hasLine(log.lines(), "more than the memory budget has left; it is given up."));
        EXPECT_EQ(small->getUsed(), 0u);
        EXPECT_EQ(clipboard.getText(ample.get()), text);
        EXPECT_EQ(ample->getUsed(), 0u);
    }
    {
        // Room for some 40 queued events.
        auto tiny = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(8 << 10));
        FloodingOwner flood(server.name());
        ASSERT_TRUE(flood.ok());
        testsupport::LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(clipboard.getText(tiny.get()), "");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(hasLine(log.lines(), "more than the memory budget has left; it is given up."));
        EXPECT_LT(seconds, 10.0) << "given up at the budget, not at the 20 s timeout";
        EXPECT_EQ(tiny->getUsed(), 0u);
    }
}

// Without a display the clipboard is the process's own.
TEST(Clipboard, WithoutADisplayTheTextStaysInTheProcess)
{
    Clipboard clipboard("");
    EXPECT_FALSE(clipboard.isConnected());
    EXPECT_EQ(clipboard.getText(), "");
    clipboard.setText(GREETING);
    EXPECT_EQ(clipboard.getText(), GREETING);
    clipboard.setText(std::string("a\0b", 3));
    EXPECT_EQ(clipboard.getText(), "a");
}

} // namespace
