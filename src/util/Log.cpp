#include "util/Log.h"

#include <atomic>
#include <ctime>
#include <locale>
#include <string>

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

} // namespace

Log::Log(int32_t level) : m_level(level), m_levelText(getLevelText(level))
{
    m_stream.imbue(std::locale::classic());
}

Log::~Log()
{
    m_stream << '\n';
    const std::string text = m_stream.str();
    Sink sink = g_sink.load(std::memory_order_acquire);
    (sink != nullptr ? sink : systemSink)(m_level, text.data(), text.size());
}

std::ostream& Log::getOutputStream()
{
    char clock[32] = {0};
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&now, &local) != nullptr) {
        ::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    }
    m_stream << "- " << m_levelText << ' ' << clock << ": ";
    for (int32_t i = LOG_LEVEL_DEBUG; i < m_level; ++i) {
        m_stream << '\t';
    }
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
    return g_sink.exchange(sink, std::memory_order_acq_rel);
}

const char* Log::getLevelText(int32_t level)
{
    return level >= LOG_LEVEL_WARNING && level <= LOG_LEVEL_DEBUG4 ? LEVEL_TEXTS[level - 1] : "ERROR";
}

} // namespace util
