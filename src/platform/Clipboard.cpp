/*
 * Shares one UTF-8 text with other X11 clients through the CLIPBOARD selection, or keeps it in
 * this process when no display can be used. Writing stores the text and claims the selection for
 * an unmapped window; other clients then ask for it by events, answered whenever the connection is
 * drained. Reading asks the owner to put its text in a property of that window, waits for the
 * notice until a deadline, then takes the property. Round trips can move events into Xlib's own
 * queue, out of the run loop's sight, so reads and writes also drain that queue themselves.
 */
#include "platform/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/RunLoop.h"
#include "platform/X11ErrorTrap.h"
#include "util/CallDeadline.h"
#include "util/Log.h"

namespace platform {

namespace {

// What one event queued by Xlib holds: the event and the queue's link and serial.
constexpr uint64_t QUEUED_EVENT_BYTES = sizeof(XEvent) + 2 * sizeof(void*);

std::unique_ptr<Clipboard>& instance()
{
    // Made on first use, so other static initialisers can call get() or install() without meeting
    // an unconstructed pointer.
    static std::unique_ptr<Clipboard> clipboard;
    return clipboard;
}

// Latin-1 from UTF-8: code points above 255, and bytes that are not UTF-8, become '?'.
std::string toLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // The lead byte gives the length; a stray continuation byte (0x80 to 0xbf) gets 1 and so
        // fails the check below. For C3 A9, the length is 2, the code starts as 3, and 3 << 6 |
        // 0x29 makes 0xe9.
        size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        uint32_t code = length == 2 ? (byte & 0x1fu) : length == 3 ? (byte & 0x0fu) : (byte & 0x07u);
        bool valid = length > 1 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xc0) == 0x80;
            code = code << 6 | (next & 0x3fu);
        }
        // A valid character above 255 gives one '?' for its whole sequence: E2 82 AC becomes a
        // single '?'. An invalid one moves on by one byte, so that reading picks up again at the
        // next lead byte: E2 82 at the end of the text gives two.
        out += valid && code <= 0xff ? static_cast<char>(code) : '?';
        i += valid ? length : 1;
    }
    return out;
}

std::string fromLatin1(std::string_view latin1)
{
    std::string out;
    // A Latin-1 byte takes at most two bytes in UTF-8, so the string does not grow again.
    out.reserve(latin1.size() * 2);
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xe9 becomes
            // C3 A9.
            out += static_cast<char>(0xc0 | byte >> 6);
            out += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return out;
}

// Text ends at its first NUL: the toolkit's texts are NUL-terminated.
std::string_view untilNul(std::string_view text)
{
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Seconds on the monotonic clock: a change of the system's time neither shortens nor stretches a
// deadline.
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

struct Clipboard::Atoms {
    Atom clipboard = None;
    Atom targets = None;
    Atom utf8 = None;
    Atom incr = None;
    Atom property = None;
};

// A timeout that is NaN, infinite or not positive becomes 0. m_display is set only after
// everything has succeeded, so an early return leaves a clipboard that works on m_text alone.
Clipboard::Clipboard(const char* displayName, double timeout)
    : m_atoms(std::make_unique<Atoms>()), m_timeout(std::isfinite(timeout) && timeout > 0.0 ? timeout : 0.0)
{
    const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return;
    }
    Display* display = X11ErrorTrap::open(name);
    if (display == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: no display; the clipboard stays in this process.";
        return;
    }
    // The order here must match the indices read from the atoms array below.
    const char* names[] = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "INCR", "VANTOR_CLIPBOARD"};
    Atom atoms[5] = {};
    XInternAtoms(display, const_cast<char**>(names), 5, False, atoms);
    m_atoms->clipboard = atoms[0];
    m_atoms->targets = atoms[1];
    m_atoms->utf8 = atoms[2];
    m_atoms->incr = atoms[3];
    m_atoms->property = atoms[4];
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // The window is never mapped: it serves as the selection's owner when writing and as the
    // requestor when reading.
    m_window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly, nullptr,
        CWEventMask, &attributes);
    // Xlib sends the creation without waiting for an answer; the round trip brings back its error,
    // if there is one, before the count is read.
    XSync(display, False);
    if (m_window == 0 || X11ErrorTrap::getErrorCount(display) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: cannot make a window; the clipboard stays in this process.";
        X11ErrorTrap::close(display);
        m_window = 0;
        return;
    }
    m_display = display;
    watch();
}

Clipboard::~Clipboard()
{
    // m_loop is followed only when it is the calling thread's current loop, so a pointer to a loop
    // of another thread is not used. The watch goes before the connection whose descriptor it
    // polls.
    if (m_watch != 0 && RunLoop::current() == m_loop) {
        m_loop->removeWatch(m_watch);
    }
    if (m_display != nullptr) {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
        X11ErrorTrap::close(m_display);
    }
}

Clipboard& Clipboard::get()
{
    // Without an earlier install(), the first call builds a clipboard with the default arguments.
    std::unique_ptr<Clipboard>& clipboard = instance();
    if (clipboard == nullptr) {
        clipboard = std::make_unique<Clipboard>();
    }
    return *clipboard;
}

// The clipboard installed before is destroyed here, so references from earlier get() calls end
// with it. After a null one, the next get() builds a default clipboard.
void Clipboard::install(std::unique_ptr<Clipboard> clipboard) { instance() = std::move(clipboard); }

// A connection that broke later counts as none, which sends setText and getText back to m_text.
bool Clipboard::isConnected() const { return m_display != nullptr && !X11ErrorTrap::isBroken(m_display); }

// The connection is served by the loop of the thread that uses the clipboard, once there is one.
void Clipboard::watch()
{
    RunLoop* loop = RunLoop::current();
    // Calling this before each use costs little: it returns when the current loop already has the
    // watch.
    if (m_display == nullptr || loop == nullptr || (m_watch != 0 && loop == m_loop)) {
        return;
    }
    m_loop = loop;
    m_watch = loop->addWatch(ConnectionNumber(m_display), RunLoop::WATCH_READ, [this](int, unsigned) { processEvents(); });
}

// --- writing

void Clipboard::setText(std::string_view text)
{
    // Stored before the connection is looked at, so that the text can be read back in this process
    // even without a display.
    m_text = untilNul(text);
    if (!isConnected()) {
        return;
    }
    watch();
    XSetSelectionOwner(m_display, m_atoms->clipboard, m_window, CurrentTime);
    // Taking the selection has no reply of its own; asking for the owner tells whether the server
    // accepted it.
    m_owned = XGetSelectionOwner(m_display, m_atoms->clipboard) == m_window;
    if (!m_owned) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: could not take the clipboard.";
    }
    // The question above may have read events into Xlib's queue, where the loop's poll of the
    // descriptor would not notice them.
    processEvents();
}

// Answers another client's request for our text. A notice is sent in every case: its property
// stays None for a refusal, so the requestor learns of it without waiting for its own timeout.
void Clipboard::answerRequest(XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = m_display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Clients older than the conventions name no property: the target is the property.
    const Atom property = request.property != None ? request.property : request.target;
    // What one request can carry, with room for its header.
    const long maxRequest = std::max(XExtendedMaxRequestSize(m_display), XMaxRequestSize(m_display));
    // Request sizes count units of 4 bytes: 65535 units give 262140 bytes, less 64 leaves 262076,
    // unless MAX_TEXT_BYTES is smaller. The extended size is 0 on a server without big requests,
    // hence the maximum of the two.
    const size_t limit = std::min(MAX_TEXT_BYTES, static_cast<size_t>(maxRequest) * 4 - 64);
    // A request that was queued before we lost the selection is refused.
    if (m_owned && request.selection == m_atoms->clipboard && request.owner == m_window) {
        if (request.target == m_atoms->targets) {
            // Xlib takes data of format 32 as an array of longs, which Atom matches on 64-bit
            // systems too; a uint32_t array would be misread there.
            const Atom targets[3] = {m_atoms->targets, m_atoms->utf8, XA_STRING};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(targets), 3);
            reply.xselection.property = property;
        } else if (request.target == m_atoms->utf8 || request.target == XA_STRING) {
            // XA_STRING means Latin-1, so that target gets a converted copy. The limit applies to
            // the bytes as sent.
            const std::string text = request.target == XA_STRING ? toLatin1(m_text) : m_text;
            if (text.size() > limit) {
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the text (" << text.size()
                                                  << " bytes) is too large to give to another client.";
            } else {
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
                reply.xselection.property = property;
            }
        }
    }
    // The notice follows the property, so the requestor finds the data once it hears of it. With
    // no event mask, it goes to the client that created the window.
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
    // No round trip follows; unflushed, the answer could stay in Xlib's output buffer.
    XFlush(m_display);
}

// --- reading

// The bytes a read holds, charged to a memory budget while the read grows and given back when it
// ends. Without a budget it charges nothing.
class Clipboard::ReadCharge {
public:
    explicit ReadCharge(util::ByteBudget* budget) : m_budget(budget) {}
    // Holding nothing gives back the whole charge on whichever path the read ends.
    ~ReadCharge() { hold(0, 0); }
    ReadCharge(const ReadCharge&) = delete;
    ReadCharge& operator=(const ReadCharge&) = delete;

    // Holds the queued events' and the owner's bytes in place of what was held; false, logged,
    // holding what it held, when the budget has too little left.
    bool hold(uint64_t queued, uint64_t property)
    {
        // Only the difference is charged. With 100 queued and 200 of property held,
        // holdQueued(150) asks the budget for 50 more. As these callers change one part at a time,
        // an equal sum means that nothing changed.
        const uint64_t bytes = queued + property;
        if (m_budget == nullptr || bytes == m_held) {
            return true;
        }
        if (bytes < m_held) {
            m_budget->giveBack(m_held - bytes);
        } else if (!m_budget->reserve(bytes - m_held)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the read needs " << bytes
                                              << " bytes, more than the memory budget has left; it is given up.";
            return false;
        }
        m_held = bytes;
        m_queued = queued;
        m_property = property;
        return true;
    }
    bool holdQueued(uint64_t queued) { return hold(queued, m_property); }
    bool holdProperty(uint64_t property) { return hold(m_queued, property); }

private:
    util::ByteBudget* m_budget;
    uint64_t m_held = 0;
    uint64_t m_queued = 0;
    uint64_t m_property = 0;
};

// Gives an empty text when nobody owns the clipboard, when the owner has no text we accept, and
// when the read times out or exceeds the budget.
std::string Clipboard::getText(util::ByteBudget* budget)
{
    if (!isConnected()) {
        return m_text;
    }
    watch();
    const Window owner = XGetSelectionOwner(m_display, m_atoms->clipboard);
    // Our own text needs no conversion. The server's answer decides this, not m_owned, which may
    // lag behind a SelectionClear still on its way.
    if (owner == m_window) {
        processEvents();
        return m_text;
    }
    std::string text;
    ReadCharge charge(budget);
    if (owner != None) {
        // UTF-8 is asked for first, as Latin-1 loses characters; the second target is tried only
        // when the owner refuses the first.
        for (const Atom target : {m_atoms->utf8, static_cast<Atom>(XA_STRING)}) {
            unsigned long property = None;
            if (!awaitConversion(target, property, charge)) {
                // A timeout, a broken connection or a spent budget would meet the second target
                // too, so it is not tried.
                break;
            }
            if (property != None) {
                if (readProperty(target, text, charge) && target == XA_STRING) {
                    text = fromLatin1(text);
                }
                break;
            }
        }
    }
    // Events that arrived meanwhile wait in Xlib's queue, where the loop's watch does not see
    // them: those queued now, not those that keep coming.
    for (int queued = XQLength(m_display); queued > 0 && XPending(m_display) > 0; --queued) {
        XEvent event;
        XNextEvent(m_display, &event);
        handleEvent(event);
    }
    return text;
}

// Returns true once the owner has answered, with property None if it refused the target, and false
// when the wait is given up. Requests from other clients are still answered meanwhile.
bool Clipboard::awaitConversion(unsigned long target, unsigned long& property, ReadCharge& charge)
{
    // Data left by an earlier read that was given up must not pass for this answer.
    XDeleteProperty(m_display, m_window, m_atoms->property);
    XConvertSelection(m_display, m_atoms->clipboard, target, m_atoms->property, m_window, CurrentTime);
    XFlush(m_display);
    // A script's read waits no longer than its call has left.
    const double deadline = now() + util::CallDeadline::limit(m_timeout);
    for (;;) {
        // An owner that floods us with events is read until the deadline, not for ever.
        while (XPending(m_display) > 0 && now() <= deadline) {
            // XPending moves all that has arrived into Xlib's memory, so the charge follows the
            // queue's length before each event is taken.
            if (!charge.holdQueued(static_cast<uint64_t>(XQLength(m_display)) * QUEUED_EVENT_BYTES)) {
                return false;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            // The target is compared too: a late answer to a request for the other target goes to
            // handleEvent, which drops it.
            if (event.type == SelectionNotify && event.xselection.requestor == m_window
                && event.xselection.selection == m_atoms->clipboard && event.xselection.target == target) {
                property = event.xselection.property;
                return true;
            }
            handleEvent(event);
        }
        // On a closed connection poll would return at once each time, and the loop would spin
        // until the deadline.
        if (!isConnected()) {
            return false;
        }
        const double left = deadline - now();
        if (left <= 0.0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the clipboard's owner did not answer within "
                                              << static_cast<int>(m_timeout * 1000.0) << " ms.";
            return false;
        }
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        // Rounded up: 0.4 ms left waits 1 ms, where 0 would make the loop spin. The result is not
        // needed, since the next turn looks at the queue, the connection and the time again.
        poll(&descriptor, 1, static_cast<int>(std::ceil(left * 1000.0)));
    }
}

bool Clipboard::readProperty(unsigned long target, std::string& text, ReadCharge& charge)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The property's size first: Xlib's copy of it and ours are charged before they are made.
    if (XGetWindowProperty(m_display, m_window, m_atoms->property, 0, 0, False, AnyPropertyType, &type, &format,
            &count, &after, &data) == Success) {
        // Xlib can return a buffer even for a read of length zero.
        if (data != nullptr) {
            XFree(data);
            data = nullptr;
        }
        // Twice the size, for Xlib's buffer and our string: 1000 bytes charge 2000. The cap keeps
        // a huge property from being charged beyond what the read below can fetch.
        if (!charge.holdProperty(2 * std::min<uint64_t>(after, MAX_TEXT_BYTES + 4))) {
            XDeleteProperty(m_display, m_window, m_atoms->property);
            return false;
        }
    }
    // One byte more than we accept tells a text that is too long.
    const long longs = static_cast<long>(MAX_TEXT_BYTES / 4 + 1);
    // With True the server deletes the property once it has been read to its end; a longer one
    // stays until the next conversion deletes it.
    const int status = XGetWindowProperty(m_display, m_window, m_atoms->property, 0, longs, True, AnyPropertyType,
        &type, &format, &count, &after, &data);
    bool ok = false;
    if (status != Success) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: cannot read the clipboard's text.";
    } else if (type == m_atoms->incr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the text on the clipboard is larger than " << MAX_TEXT_BYTES
                                          << " bytes; it is not read.";
        XDeleteProperty(m_display, m_window, m_atoms->property);
    } else if (format != 8 || (type != target && type != m_atoms->utf8 && type != XA_STRING)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the clipboard's owner gave no text.";
    } else if (after > 0 || count > MAX_TEXT_BYTES) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Clipboard: the text on the clipboard is larger than " << MAX_TEXT_BYTES
                                          << " bytes; it is not read.";
    } else {
        // The bytes are copied before Xlib's buffer is freed, and end at the first NUL, as in
        // setText.
        text.assign(untilNul(std::string_view(reinterpret_cast<const char*>(data), count)));
        ok = true;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return ok;
}

// --- events

void Clipboard::processEvents()
{
    // XPending also reads what waits on the socket, so this ends only when both queue and socket
    // are empty.
    while (m_display != nullptr && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        handleEvent(event);
    }
}

void Clipboard::handleEvent(XEvent& event)
{
    switch (event.type) {
    case SelectionRequest:
        answerRequest(event);
        break;
    case SelectionClear:
        if (event.xselectionclear.selection == m_atoms->clipboard && event.xselectionclear.window == m_window) {
            // Another client has taken the clipboard. m_text is kept, but requests for it are now
            // refused.
            m_owned = false;
        }
        break;
    // Conversion notices that arrive after their read has ended are dropped here, as are the
    // window's property changes.
    default:
        break;
    }
}

} // namespace platform
