#include "util/services.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <curl/curl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/Log.h"

namespace util {

uint32_t INVALID_INDEX = UINT32_MAX;

namespace {

struct Download {
    std::string bytes;
    bool tooLarge = false;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const size_t n = size * count;
    if (n > MAX_URL_CONTENTS - download->bytes.size()) {
        download->tooLarge = true;
        return 0;
    }
    download->bytes.append(data, n);
    return n;
}

// UTF-8 (or any other bytes) to ASCII: every character that is not ASCII becomes "?".
char* toAscii(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            if (c != 0) {
                text.push_back(static_cast<char>(c));
            }
        } else if ((c & 0xC0) != 0x80) {
            text.push_back('?');
        }
    }
    return ::strdup(text.c_str());
}

// The program's path from PATH, looked up before forking.
std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

} // namespace

double get_time()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

char* get_url_contents(const char* url)
{
    if (url == nullptr) {
        return nullptr;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_url_contents: Failed to initialize cURL.";
        return nullptr;
    }
    Download download;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, URL_CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, URL_TOTAL_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_url_contents: failed to fetch \"" << url << "\": "
                                    << (download.tooLarge ? "more than the maximum size"
                                                          : error[0] != '\0' ? error : curl_easy_strerror(result))
                                    << ".";
        return nullptr;
    }
    return toAscii(download.bytes);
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
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url), nullptr};
    // Fork twice so that the opener belongs to init and never waits as a zombie of the host.
    const pid_t child = ::fork();
    if (child < 0) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "launch_browser: fork failed.";
        return false;
    }
    if (child == 0) {
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(opener > 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace util
