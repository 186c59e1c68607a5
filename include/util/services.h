#pragma once

#include <cstddef>
#include <cstdint>

namespace util {

// The process-wide "no index": all bits set unless a script changes it. Index searches that find
// nothing answer it. Main thread.
extern uint32_t INVALID_INDEX;

// The event clock: seconds since system start (the monotonic clock). Any thread; never blocks.
double get_time();

// The text at the URL (http, https or file), with every non-ASCII character as "?", as a new text
// (std::free); null, with a warning, when it cannot be fetched within the time-outs or is larger
// than MAX_URL_CONTENTS bytes. Blocks the caller for at most the time-outs: main thread only.
char* get_url_contents(const char* url);
constexpr long URL_CONNECT_TIMEOUT_SECONDS = 10;
constexpr long URL_TOTAL_TIMEOUT_SECONDS = 30;
constexpr size_t MAX_URL_CONTENTS = size_t(16) << 20;

// Opens the URL with the desktop's default handler (xdg-open, given the URL as its one argument,
// no shell). True when the handler was started. Main thread.
bool launch_browser(const char* url);

} // namespace util
