#include "util/Log.h"
#include "util/LogRepeats.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <locale>
#include <mutex>
#include <string>
#include <vector>

#include <syslog.h>
#include <unistd.h>

namespace util {

namespace {

std::atomic<int32_t> g_reportingLevel{LOG_LEVEL_INFO};
std::atomic<FILE*> g_file{stderr};
std::atomic<Log::Sink> g_sink{nullptr};

const char* const LEVEL_TEXTS[] = {"WARNING", "INFO", "DEBUG", "DEBUG", "DEBUG", "DEBUG", "DEBUG"};

int syslogPriority(int32_t level)
{
    switch (level) {
    case LOG_LEVEL_WARNING:
        return LOG_WARNING;
    case LOG_LEVEL_INFO:
        return LOG_INFO;
    default:
        return level >= LOG_LEVEL_DEBUG && level <= LOG_LEVEL_DEBUG4 ? LOG_DEBUG : LOG_ERR;
    }
}

// The system log stand-in: one write to standard error, so lines from several threads never
// interleave, and the same line to syslog.
void systemSink(int32_t level, const char* text, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(STDERR_FILENO, text + done, length - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<size_t>(written);
    }
    ::syslog(syslogPriority(level), "%.*s", static_cast<int>(length), text);
}

// The line header: "- LEVEL HH:MM:SS: " and one tab per debug level past the first.
std::string header(int32_t level)
{
    char clock[32] = {0};
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&now, &local) != nullptr) {
        ::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    }
    std::string text = std::string("- ") + Log::getLevelText(level) + ' ' + clock + ": ";
    for (int32_t i = LOG_LEVEL_DEBUG; i < level; ++i) {
        text += '\t';
    }
    return text;
}

// --- Repeated lines ---------------------------------------------------------------------------
// What goes to the system log (standard error and syslog), which a host's user reads, is kept
// from flooding; a sink of the caller's gets every line. A line whose level and message (the text after the header) were written less than a second
// ago is counted instead of written; the count is written as one summary line when that second
// has ended (at the next line of any kind, or a flush) or when a line that is not counted comes
// first. A steady stream of one line thus writes its first occurrence at once and then one
// summary a second; several lines repeating side by side (a timer's readings) write one
// summary a second each.

constexpr double REPEAT_WINDOW = 1.0;
// Messages followed at once; the oldest gives way (its count written first).
constexpr size_t MAX_REPEATS = 64;

struct Repeat {
    int32_t level;
    std::string message;
    double start;
    uint64_t count;
};

struct Emission {
    int32_t level;
    std::string text;
};

std::mutex g_repeatsMutex;
std::vector<Repeat> g_repeats;
// Set once the list above is gone (static destruction): lines are then written as they come.
bool g_repeatsGone = false;

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Under g_repeatsMutex: the summary of a counted message, and its count reset.
void summarise(Repeat& repeat, std::vector<Emission>& out)
{
    if (repeat.count == 0) {
        return;
    }
    std::string message = repeat.message;
    if (!message.empty() && message.back() == '\n') {
        message.pop_back();
    }
    out.push_back({repeat.level,
        header(repeat.level) + message + " (repeated " + std::to_string(repeat.count) + " times)\n"});
    repeat.count = 0;
}

// Decides for one finished line: the lines to write now, in order (the line itself last, or
// not at all when it is counted).
std::vector<Emission> filterRepeats(int32_t level, const std::string& text, size_t headerLength)
{
    std::vector<Emission> out;
    const std::string message = text.substr(std::min(headerLength, text.size()));
    if (g_repeatsGone) {
        out.push_back({level, text});
        return out;
    }
    const double now = monotonicSeconds();
    std::lock_guard<std::mutex> lock(g_repeatsMutex);
    bool seen = false;
    bool counted = false;
    for (size_t i = 0; i < g_repeats.size();) {
        Repeat& repeat = g_repeats[i];
        const bool ended = now - repeat.start >= REPEAT_WINDOW;
        if (repeat.level == level && repeat.message == message) {
            seen = true;
            if (!ended) {
                ++repeat.count;
                counted = true;
            } else if (repeat.count > 0) {
                // The second's summary stands for this line too, which the next one counts.
                summarise(repeat, out);
                repeat.count = 1;
                counted = true;
            }
            if (ended) {
                repeat.start = now;
            }
            ++i;
        } else if (ended && repeat.count > 0) {
            // Still repeating: its summary, and a new second.
            summarise(repeat, out);
            repeat.start = now;
            ++i;
        } else if (ended) {
            g_repeats.erase(g_repeats.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (counted) {
        return out;
    }
    // A line written: what was counted before it is written first, so that the log keeps its
    // order.
    for (Repeat& repeat : g_repeats) {
        summarise(repeat, out);
    }
    if (!seen) {
        if (g_repeats.size() >= MAX_REPEATS) {
            g_repeats.erase(g_repeats.begin());
        }
        g_repeats.push_back({level, message, now, 0});
    }
    out.push_back({level, text});
    return out;
}

void writeToSystem(const std::vector<Emission>& lines)
{
    for (const Emission& line : lines) {
        systemSink(line.level, line.text.data(), line.text.size());
    }
}

// The counted lines written and every message forgotten.
std::vector<Emission> takeRepeats()
{
    std::vector<Emission> out;
    if (g_repeatsGone) {
        return out;
    }
    std::lock_guard<std::mutex> lock(g_repeatsMutex);
    for (Repeat& repeat : g_repeats) {
        summarise(repeat, out);
    }
    g_repeats.clear();
    return out;
}

// At static destruction (the module unloaded, the program ending): the counts are written and
// the list goes; later lines are written as they come.
struct RepeatsEnd {
    ~RepeatsEnd()
    {
        writeToSystem(takeRepeats());
        g_repeatsGone = true;
    }
};
// Made after the list, so it ends before it.
RepeatsEnd g_repeatsEnd;

} // namespace

void flushRepeatedLogLines()
{
    writeToSystem(takeRepeats());
}

Log::Log(int32_t level) : m_level(level), m_levelText(getLevelText(level))
{
    m_stream.imbue(std::locale::classic());
}

Log::~Log()
{
    m_stream << '\n';
    const std::string text = m_stream.str();
    Sink sink = g_sink.load(std::memory_order_acquire);
    if (sink != nullptr) {
        sink(m_level, text.data(), text.size());
        return;
    }
    // The header ends at its first ": " (the message follows); a line without one is all message.
    const size_t colon = text.find(": ");
    writeToSystem(filterRepeats(m_level, text, colon == std::string::npos ? 0 : colon + 2));
}

std::ostream& Log::getOutputStream()
{
    m_stream << header(m_level);
    return m_stream;
}

void Log::log(int32_t level, const char* text)
{
    if (level > getReportingLevel()) {
        return;
    }
    Log(level).getOutputStream() << (text != nullptr ? text : "");
}

int32_t Log::getReportingLevel()
{
    return g_reportingLevel.load(std::memory_order_relaxed);
}

void Log::setReportingLevel(int32_t level)
{
    g_reportingLevel.store(level, std::memory_order_relaxed);
}

void Log::setFile(FILE* file)
{
    g_file.store(file, std::memory_order_relaxed);
}

FILE* Log::getFile()
{
    return g_file.load(std::memory_order_relaxed);
}

Log::Sink Log::setSink(Sink sink)
{
    // What was counted for the system log is written there before lines go elsewhere.
    writeToSystem(takeRepeats());
    return g_sink.exchange(sink, std::memory_order_acq_rel);
}

const char* Log::getLevelText(int32_t level)
{
    return level >= LOG_LEVEL_WARNING && level <= LOG_LEVEL_DEBUG4 ? LEVEL_TEXTS[level - 1] : "ERROR";
}

} // namespace util
