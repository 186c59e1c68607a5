/*
 * Fetches the contents of a URL as ASCII text, using a libcurl that is opened at run time. Loading
 * resolves the needed functions into members and keeps the first failure as text, which a later
 * fetch logs. A fetch sets up one transfer, whose data arrives through the receive callback in a
 * Download, and converts the collected bytes once the transfer has succeeded. The shared instance
 * is loaded at its first use and serves the whole process.
 */
#include "util/CurlLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <strings.h>

#include "util/CallDeadline.h"
#include "util/Log.h"
#include "util/encoding.h"
#include "util/path.h"
#include "util/services.h"

namespace util {

namespace {

// Passed to receive as its user pointer. The flag lets fetch tell a transfer stopped for its size
// from other failures.
struct Download {
    std::string bytes;
    bool tooLarge = false;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const size_t n = size * count;
    // The subtraction cannot wrap, because this same check has kept the collected size within the
    // maximum. Returning 0 for a block that is not empty makes libcurl abort the transfer.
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
            // A zero byte is dropped because it would end the C string early.
            if (c != 0) {
                text.push_back(static_cast<char>(c));
            }
        } else if ((c & 0xC0) != 0x80) {
            text.push_back('?');
        }
    }
    return ::strdup(text.c_str());
}

// Records only the first missing function, so the error names that one even when later lookups
// fail too.
template <typename Function>
bool resolve(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (function == nullptr && error.empty()) {
        error = std::string("no function ") + name;
    }
    return function != nullptr;
}

} // namespace

CurlLibrary CurlLibrary::load(const char* name)
{
    CurlLibrary library;
    if (name == nullptr) {
        library.m_error = "no library name";
        return library;
    }
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a transfer. The
    // handle stays open, since the function pointers are valid only while the library is loaded.
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        library.m_error = reason != nullptr ? reason : std::string("cannot load ") + name;
        return library;
    }
    std::string error;
    resolve(handle, "curl_easy_init", library.m_init, error);
    resolve(handle, "curl_easy_setopt", library.m_setopt, error);
    resolve(handle, "curl_easy_perform", library.m_perform, error);
    resolve(handle, "curl_easy_cleanup", library.m_cleanup, error);
    resolve(handle, "curl_easy_strerror", library.m_strerror, error);
    library.m_error = error.empty() ? std::string() : std::string(name) + ": " + error;
    return library;
}

const CurlLibrary& CurlLibrary::shared()
{
    // A failed load is kept as well, so later calls report the same error without trying again.
    static const CurlLibrary library = load(SONAME);
    return library;
}

namespace {

// The local path of a file URL ("file://HOST/PATH", percent-decoded as libcurl decodes it), or
// an empty string for another scheme.
std::string filePath(const char* url)
{
    if (strncasecmp(url, "file://", 7) != 0) {
        return {};
    }
    const char* path = std::strchr(url + 7, '/');
    std::string decoded;
    for (const char* p = path != nullptr ? path : ""; *p != '\0' && *p != '?' && *p != '#'; ++p) {
        if (*p == '%' && util::hexDigitValue(p[1]) >= 0 && util::hexDigitValue(p[2]) >= 0) {
            decoded.push_back(static_cast<char>(util::hexDigitValue(p[1]) * 16 + util::hexDigitValue(p[2])));
            p += 2;
        } else {
            decoded.push_back(*p);
        }
    }
    return decoded;
}

} // namespace

char* CurlLibrary::fetch(const char* url) const
{
    if (url == nullptr) {
        return nullptr;
    }
    // libcurl opens a file URL's file with a blocking open(2): a FIFO would wait for a writer.
    const std::string local = filePath(url);
    if (!local.empty() && is_special_file(local.c_str())) {
        return nullptr;
    }
    if (!available()) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_url_contents: cannot fetch \"" << url << "\": libcurl is not available ("
                                    << m_error << ").";
        return nullptr;
    }
    CURL* curl = m_init();
    if (curl == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_url_contents: Failed to initialize cURL.";
        return nullptr;
    }
    Download download;
    char error[CURL_ERROR_SIZE] = {0};
    m_setopt(curl, CURLOPT_URL, url);
    m_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // The list for redirects leaves out file, which would let a remote reply lead to a local file.
    m_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    m_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A script's call waits no longer than its time limit has left (at least a millisecond:
    // libcurl takes 0 as no timeout).
    const auto budgetMs = [](long seconds) {
        // With 2.5 seconds left, a limit of 10 seconds becomes 2500 ms; with none left, the result
        // is 1.
        return std::max(1L, static_cast<long>(CallDeadline::limit(static_cast<double>(seconds)) * 1000.0));
    };
    m_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, budgetMs(URL_CONNECT_TIMEOUT_SECONDS));
    m_setopt(curl, CURLOPT_TIMEOUT_MS, budgetMs(URL_TOTAL_TIMEOUT_SECONDS));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
    // its other threads.
    m_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Turns an HTTP status of 400 or above into a failed transfer, so an error page is not
    // returned as contents.
    m_setopt(curl, CURLOPT_FAILONERROR, 1L);
    m_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    m_setopt(curl, CURLOPT_WRITEDATA, &download);
    m_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = m_perform(curl);
    m_cleanup(curl);
    // The size limit is named first, because libcurl itself would only report a write error. Next
    // comes the detailed text from the error buffer, and the general text for the code when that
    // is empty.
    if (result != CURLE_OK) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_url_contents: failed to fetch \"" << url << "\": "
                                    << (download.tooLarge ? "more than the maximum size"
                                                          : error[0] != '\0' ? error : m_strerror(result))
                                    << ".";
        return nullptr;
    }
    return toAscii(download.bytes);
}

} // namespace util
