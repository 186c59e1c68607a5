#pragma once

#include <string>

#include <curl/curl.h>

namespace util {

// libcurl's easy interface, opened with dlopen (RTLD_LOCAL) and resolved with dlsym, so that the
// module does not link libcurl and its dependencies into every host process: only a URL fetch
// needs it. Only curl's types and constants come from its header.
class CurlLibrary {
public:
    // The library that shared() opens: the versioned soname, as the run-time package installs it.
    static constexpr const char* SONAME = "libcurl.so.4";

    // The library of the name with its functions; not available, with the reason, when it or
    // one of its functions is missing. The library stays loaded for the process's life.
    static CurlLibrary load(const char* name);
    // SONAME, loaded by the first call (any thread, once; later calls wait for it).
    static const CurlLibrary& shared();

    bool available() const { return m_error.empty(); }
    // Why the library is not available ("" when it is).
    const std::string& error() const { return m_error; }

    // The text at the URL as get_url_contents gives it; null, with a warning, when the library
    // is not available or the fetch fails.
    char* fetch(const char* url) const;

private:
    CurlLibrary() = default;

    std::string m_error = "not loaded";
    decltype(&::curl_easy_init) m_init = nullptr;
    decltype(&::curl_easy_setopt) m_setopt = nullptr;
    decltype(&::curl_easy_perform) m_perform = nullptr;
    decltype(&::curl_easy_cleanup) m_cleanup = nullptr;
    decltype(&::curl_easy_strerror) m_strerror = nullptr;
};

} // namespace util
