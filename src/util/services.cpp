/*
 * Supplies a steady clock, fetches URLs through the shared CurlLibrary and opens a URL with the
 * desktop's xdg-open. To launch, the program is located first, then two forks detach it, and the
 * caller waits just for the short-lived first child.
 */
#include "util/services.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "util/CurlLibrary.h"
#include "util/Log.h"

namespace util {

uint32_t INVALID_INDEX = UINT32_MAX;

namespace {

// The program's path from PATH, looked up before forking.
std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The comparison includes the end so that an empty last entry, as in "/bin:", is visited too.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        // An empty entry in PATH stands for the current folder.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

} // namespace

// Not affected by changes to the wall clock. The starting point is arbitrary, so only differences
// between two readings have a meaning.
double get_time()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

char* get_url_contents(const char* url)
{
    return CurlLibrary::shared().fetch(url);
}

bool launch_browser(const char* url)
{
    if (url == nullptr || url[0] == '\0') {
        return false;
    }
    const std::string program = findProgram("xdg-open");
    if (program.empty()) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "launch_browser: xdg-open not found.";
        return false;
    }
    // Built before the fork, because a child of a threaded process should not allocate. The URL is
    // a single argument and no shell parses it.
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url), nullptr};
    // Fork twice so that the opener belongs to init and never waits as a zombie of the host.
    const pid_t child = ::fork();
    if (child < 0) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "launch_browser: fork failed.";
        return false;
    }
    if (child == 0) {
        const pid_t opener = ::fork();
        // The children leave with _exit, so the host's exit handlers and buffered output don't run
        // a second time.
        if (opener == 0) {
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(opener > 0 ? 0 : 1);
    }
    int status = 0;
    // A signal may interrupt the wait; without the retry, status would not be filled in.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means that the second fork worked, not that a browser opened: the opener's own exit
    // code is not seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace util
