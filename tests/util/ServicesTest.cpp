#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "util/CurlLibrary.h"
#include "util/Guid.h"
#include "util/IndexMap.h"
#include "util/Stopwatch.h"
#include "util/System.h"
#include "util/services.h"

namespace {

// Copies the text before freeing it; null becomes "<null>", so a failed call is not mistaken for
// an empty result.
std::string take(char* text)
{
    const std::string result = text != nullptr ? text : "<null>";
    std::free(text);
    return result;
}

double monotonicNow()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

TEST(ClockTest, EventClockIsTheMonotonicClockInSeconds)
{
    // Reading the same clock on both sides brackets the tested value, so a clock with another
    // origin or unit falls outside the interval.
    const double before = monotonicNow();
    const double time = util::get_time();
    const double after = monotonicNow();
    EXPECT_LE(before, time);
    EXPECT_LE(time, after);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // sleep_for may oversleep, so only a lower bound is checked; 0.019 leaves 1 ms for rounding.
    EXPECT_GE(util::get_time() - time, 0.019);
}

TEST(ClockTest, Stopwatch)
{
    util::Stopwatch watch;
    EXPECT_NEAR(watch.getTimeSinceMark(), util::get_time(), 1.0) << "counts from system start before a mark";
    watch.mark();
    const float start = watch.getTimeSinceMark();
    EXPECT_GE(start, 0.0f);
    EXPECT_LT(start, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(watch.getTimeSinceMark(), 0.019f);
}

TEST(IndexMapTest, ReservesTheLowestFreeIndex)
{
    util::IndexMap map(3);
    EXPECT_EQ(map.reserveIndex(), 0u);
    EXPECT_EQ(map.reserveIndex(), 1u);
    EXPECT_EQ(map.reserveIndex(), 2u);
    EXPECT_TRUE(map.isFull());
    EXPECT_EQ(map.reserveIndex(), util::INVALID_INDEX);
    map.releaseIndex(1);
    EXPECT_FALSE(map.isFull());
    EXPECT_EQ(map.reserveIndex(), 1u);

    // With no capacity the map is full from the start and the first reservation already fails.
    util::IndexMap empty(0);
    EXPECT_TRUE(empty.isFull());
    EXPECT_EQ(empty.reserveIndex(), 0xFFFFFFFFu);
}

TEST(IndexMapTest, FillsEveryCapacityExactly)
{
    // Sizes on both sides of a multiple of eight catch rounding: a map that rounded 7 up to 8
    // would hand out index 7 instead of failing.
    for (uint32_t capacity : {1u, 7u, 8u, 9u, 64u, 100u}) {
        SCOPED_TRACE(capacity);
        util::IndexMap map(capacity);
        for (uint32_t i = 0; i < capacity; ++i) {
            ASSERT_EQ(map.reserveIndex(), i);
        }
        EXPECT_TRUE(map.isFull());
        EXPECT_EQ(map.reserveIndex(), 0xFFFFFFFFu);
        map.releaseIndex(capacity - 1);
        EXPECT_EQ(map.reserveIndex(), capacity - 1);
    }
}

TEST(IndexMapTest, ReleasingWhatWasNotReservedChangesNothing)
{
    testsupport::LogCapture log;
    util::IndexMap map(10);
    map.reserveIndex();
    map.reserveIndex();
    // In range but free, one past the last valid index 9, and the INVALID_INDEX value itself.
    for (uint32_t index : {5u, 10u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        map.releaseIndex(index);
        EXPECT_EQ(log.single(), "IndexMap::releaseIndex: index " + std::to_string(index) + " is not reserved.");
        EXPECT_EQ(map.getReservedCount(), 2u);
    }
    map.releaseIndex(0);
    // The first release succeeds silently and takes the count from 2 to 1; the repeat gives the
    // one warning and leaves the count alone.
    map.releaseIndex(0);
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(map.getReservedCount(), 1u);
    for (uint32_t i = 0; i < 9; ++i) {
        map.reserveIndex();
    }
    EXPECT_TRUE(map.isFull());
    EXPECT_EQ(map.reserveIndex(), 0xFFFFFFFFu);
}

TEST(IndexMapTest, CopiesAreIndependent)
{
    util::IndexMap map(4);
    map.reserveIndex();
    util::IndexMap copy(map);
    EXPECT_EQ(copy.reserveIndex(), 1u);
    EXPECT_EQ(map.reserveIndex(), 1u);
    util::IndexMap assigned(1);
    // Assignment replaces the capacity too: 1 becomes 4, and with 0 and 1 reserved in copy the
    // next index is 2.
    assigned = copy;
    EXPECT_EQ(assigned.getCapacity(), 4u);
    EXPECT_EQ(assigned.reserveIndex(), 2u);
}

TEST(GuidTest, FreshGuidsDifferAndCopiesAreEqual)
{
    const util::Guid a;
    const util::Guid b;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < b || b < a);
    const util::Guid copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(copy < a);
    // A random (version 4) UUID.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&a);
    // The high four bits of byte 6 hold the UUID version, the top two bits of byte 8 the variant,
    // binary 10.
    EXPECT_EQ(bytes[6] >> 4, 4);
    EXPECT_EQ(bytes[8] >> 6, 2);
}

// The first three fields compare as signed, so -1 sorts before 0; the last eight compare as
// unsigned, so 0x80 sorts after 0x7f. An earlier field outranks the later ones.
TEST(GuidTest, Ordering)
{
    using G = util::Guid;
    // Each row orders before the next.
    const G ordered[] = {
        G(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),   G(0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        G(0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0),   G(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        G(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7f), G(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80),
        G(0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0), G(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0),
        G(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),    G(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    };
    const size_t n = sizeof ordered / sizeof ordered[0];
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
        }
    }
}

TEST(ServicesTest, ConstantsAndPlatform)
{
    EXPECT_EQ(util::INVALID_INDEX, 0xFFFFFFFFu);
    EXPECT_TRUE(util::System::isMac());
    EXPECT_FALSE(util::System::isWindows());
}

// Before any other fetch of this program: libcurl is not linked, the first fetch opens it.
TEST(UrlContentsTest, TheFirstFetchOpensLibcurl)
{
    // RTLD_NOLOAD answers a handle only for a library already in the process, so null proves that
    // nothing has loaded libcurl yet.
    EXPECT_EQ(dlopen(util::CurlLibrary::SONAME, RTLD_NOW | RTLD_NOLOAD), nullptr);
    testsupport::TempFolder folder;
    const std::string path = folder.write("page.txt", "text");
    EXPECT_EQ(take(util::get_url_contents(("file://" + path).c_str())), "text");
    EXPECT_TRUE(util::CurlLibrary::shared().available()) << util::CurlLibrary::shared().error();
    EXPECT_EQ(&util::CurlLibrary::shared(), &util::CurlLibrary::shared());
    void* handle = dlopen(util::CurlLibrary::SONAME, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    if (handle != nullptr) {
        // A successful RTLD_NOLOAD open still adds a reference, which has to be given back.
        dlclose(handle);
    }
}

TEST(UrlContentsTest, WithoutLibcurlFetchesGiveNullWithWarning)
{
    struct Case {
        const char* library;
        std::string error; // its start
    };
    const Case cases[] = {
        {"libvantor-missing-curl.so.4", "libvantor-missing-curl.so.4: cannot open shared object file"},
        {"libz.so.1", "libz.so.1: no function curl_easy_init"},
        {nullptr, "no library name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library != nullptr ? c.library : "null");
        const util::CurlLibrary library = util::CurlLibrary::load(c.library);
        EXPECT_FALSE(library.available());
        // rfind with position 0 matches only at the start; the loader's wording after that is left
        // open.
        EXPECT_EQ(library.error().rfind(c.error, 0), 0u) << library.error();
        testsupport::LogCapture log;
        EXPECT_EQ(library.fetch("file:///etc/hostname"), nullptr);
        EXPECT_EQ(log.single(), "get_url_contents: cannot fetch \"file:///etc/hostname\": libcurl is not available (" +
                                    library.error() + ").");
        // A null URL gives null without a warning, even though the library is unavailable.
        EXPECT_EQ(library.fetch(nullptr), nullptr);
        EXPECT_TRUE(log.take().empty());
    }
}

TEST(UrlContentsTest, FileUrlsAsAscii)
{
    testsupport::TempFolder folder;
    // The two bytes of U+00E9 and the three of U+20AC each collapse into a single question mark,
    // while both kinds of line ending pass through unchanged.
    const std::string path = folder.write("page.txt", "h\xc3\xa9llo\n\xe2\x82\xac world\r\n");
    EXPECT_EQ(take(util::get_url_contents(("file://" + path).c_str())), "h?llo\n? world\r\n");
    EXPECT_EQ(take(util::get_url_contents(("file://" + folder.write("empty", "")).c_str())), "");
}

TEST(UrlContentsTest, FailuresGiveNullWithWarning)
{
    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    const std::string missing = "file://" + folder.file("missing");
    const std::string urls[] = {missing, "not a url", "gopher://127.0.0.1/", "http://127.0.0.1:1/"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(util::get_url_contents(url.c_str()), nullptr);
        const std::string line = log.single();
        EXPECT_EQ(line.rfind("get_url_contents: failed to fetch \"" + url + "\": ", 0), 0u) << line;
    }
    EXPECT_EQ(util::get_url_contents(nullptr), nullptr);
}

TEST(LaunchBrowserTest, RunsXdgOpenWithTheUrlAsOneArgument)
{
    testsupport::TempFolder folder;
    // The fake xdg-open writes its argument count and then each argument, with a bar after each.
    // It fills a .tmp file and renames it, so record exists only once it is complete.
    const std::string record = folder.file("args");
    const std::string opener = folder.write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record +
                                                            ".tmp'\nmv '" + record + ".tmp' '" + record + "'\n");
    ::chmod(opener.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer from getenv.
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (folder.path() + ":/usr/bin:/bin").c_str(), 1);

    // A shell would split this URL at the space and the ampersand and run the touch command,
    // creating the file pwned.
    const std::string url = "https://example.com/a b?x=1&y=$(touch " + folder.file("pwned") + ");z";
    EXPECT_TRUE(util::launch_browser(url.c_str()));
    // The script may still be running when launch_browser returns, so its record is polled for up
    // to 500 x 10 ms, about 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(testsupport::readAll(record), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));

    testsupport::LogCapture log;
    ::setenv("PATH", folder.file("nothing-here").c_str(), 1);
    EXPECT_FALSE(util::launch_browser(url.c_str()));
    EXPECT_EQ(log.single(), "launch_browser: xdg-open not found.");
    ::setenv("PATH", saved.c_str(), 1);
}

} // namespace
