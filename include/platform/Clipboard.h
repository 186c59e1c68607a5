#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/ByteBudget.h"

struct _XDisplay;
union _XEvent;

namespace platform {

class RunLoop;

// Plain text on the desktop's clipboard, as UTF-8: the X11 CLIPBOARD selection when there is a
// display, a text of the process's own otherwise. Main thread.
class Clipboard {
public:
    // Text longer than this is neither read from other clients nor offered to them.
    static constexpr size_t MAX_TEXT_BYTES = size_t(4) << 20;
    // How long another client may take to answer a read.
    static constexpr double DEFAULT_TIMEOUT = 0.5;

    // Connects to the display (null: $DISPLAY; no display: the process's own text). The owner's
    // answer to a read is awaited at most `timeout` seconds.
    explicit Clipboard(const char* displayName = nullptr, double timeout = DEFAULT_TIMEOUT);
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard();

    // The process's clipboard, made on first use over $DISPLAY.
    static Clipboard& get();
    // Replaces the process's clipboard (null: the next get makes a new one over $DISPLAY).
    static void install(std::unique_ptr<Clipboard> clipboard);

    // Whether the clipboard is the X selection (false: the process's own text).
    bool isConnected() const;
    // The clipboard's text; empty when there is none, when the owner offers no text, answers
    // late or offers too much (each logged). What the read holds while it runs (the events that
    // arrive meanwhile, the owner's bytes and their copy) is charged to the budget when one is
    // given, and the read is given up, logged, once the budget cannot take more.
    std::string getText(util::ByteBudget* budget = nullptr);
    // Takes the clipboard with a copy of the text (cut at a NUL), which other clients can then
    // read as UTF8_STRING or as STRING (Latin-1, '?' for what it lacks).
    void setText(std::string_view text);

    // Answers the requests that have arrived. The current run loop calls it when the connection
    // has events; a caller without a run loop (a test) may call it itself.
    void processEvents();

private:
    struct Atoms;

    class ReadCharge;

    void handleEvent(_XEvent& event);
    void answerRequest(_XEvent& event);
    void watch();
    // Waits for the owner's answer to a conversion into our property; false on timeout.
    bool awaitConversion(unsigned long target, unsigned long& property, ReadCharge& charge);
    // Reads and deletes our property; false (logged) for no text or too much.
    bool readProperty(unsigned long target, std::string& text, ReadCharge& charge);

    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    std::unique_ptr<Atoms> m_atoms;
    double m_timeout;
    std::string m_text;
    bool m_owned = false;
    RunLoop* m_loop = nullptr;
    uint64_t m_watch = 0;
};

} // namespace platform
