/*
 * Exercises the path helpers in util against real files, folders, environment variables and loaded
 * modules, mostly through tables of cases run in a loop. Strings the helpers allocate go through
 * take, which copies and frees them, so the expectations compare plain values and a null result
 * shows as a marker text. Tests that need the disk work inside a TempFolder, and expected log
 * messages are read from a LogCapture opened before the call. ScopedEnv changes the environment of
 * the whole process, so its scopes must be left before other code relies on the old values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "util/path.h"

// fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its C name and ignores leaks whose stack matches the
    // pattern; in a build without the sanitizer nothing calls it.
    return "leak:libfontconfig.so\n";
}

namespace {

// Differs from the empty string so that the tables can tell a null result from "": the path "" has
// the folder part "" but a null file part.
const char* const NULL_TEXT = "<null>";

// Takes ownership of text. The copy has to be made before the free, and null needs no branch there
// because free accepts it.
std::string take(char* text)
{
    const std::string result = text != nullptr ? text : NULL_TEXT;
    std::free(text);
    return result;
}

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the pointer from getenv may not survive the setenv or
            // unsetenv below.
            m_old = old;
            m_had = true;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Nested scopes for the same variable restore correctly because locals are destroyed in
    // reverse order, so the innermost puts back what the outer one had set.
    ~ScopedEnv()
    {
        if (m_had) {
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_old;
    // Separates a variable that was unset from one that was set to an empty value.
    bool m_had = false;
};

TEST(PathTest, PathAndFileParts)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
    };
    // The split falls after the last slash, which stays with the folder. Without a slash the
    // folder is "./", except that an empty path stays empty. When nothing follows the slash the
    // file part is null, not "".
    const Case cases[] = {
        {"/a/b/ui.xml", "/a/b/", "ui.xml"},
        {"/a/b/", "/a/b/", NULL_TEXT},
        {"/ui.xml", "/", "ui.xml"},
        {"ui.xml", "./", "ui.xml"},
        {"a/b", "a/", "b"},
        {"", "", NULL_TEXT},
        {"/", "/", NULL_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(take(util::get_path_part(c.path)), c.folder);
        EXPECT_EQ(take(util::get_file_part(c.path)), c.file);
    }
    // Null in gives null out, so there is nothing to free here.
    EXPECT_EQ(util::get_path_part(nullptr), nullptr);
    EXPECT_EQ(util::get_file_part(nullptr), nullptr);
    EXPECT_FALSE(util::is_path_relative("/a"));
    EXPECT_TRUE(util::is_path_relative("a/b"));
    EXPECT_TRUE(util::is_path_relative(""));
}

TEST(PathTest, TempFileNamesAreFreshFilesOfTheirOwn)
{
    const std::string first = take(util::get_temp_file_name());
    // Called while the first file still exists, so the same name cannot be free again.
    const std::string second = take(util::get_temp_file_name());
    ASSERT_NE(first, NULL_TEXT);
    EXPECT_NE(first, second);
    struct stat info {};
    // The call has already created the file, which reserves the name; it is not just a suggestion.
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
    // 077 keeps the group and other permission bits, so a mode of 0600 gives 0 and 0644 would give
    // 044.
    EXPECT_EQ(info.st_mode & 077, 0u) << "readable by others";
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(PathTest, FileContents)
{
    testsupport::TempFolder folder;
    // The length is given because the second byte is zero; without it the string would end after
    // "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    const std::string path = folder.write("data.bin", bytes);
    char* data = nullptr;
    size_t size = 99;
    ASSERT_TRUE(util::get_file_contents(path.c_str(), &data, &size));
    EXPECT_EQ(std::string(data, size), bytes);
    // A terminator follows the contents but is not counted in size, so the buffer holds size + 1
    // bytes.
    EXPECT_EQ(data[size], '\0');
    std::free(data);

    ASSERT_TRUE(util::get_file_contents(folder.write("empty", "").c_str(), &data, &size));
    EXPECT_EQ(size, 0u);
    std::free(data);

    // Both outputs get known values again, because a failing call must leave them untouched; data
    // would otherwise still point to freed memory.
    data = nullptr;
    size = 99;
    EXPECT_FALSE(util::get_file_contents(folder.file("missing").c_str(), &data, &size));
    EXPECT_FALSE(util::get_file_contents(folder.path().c_str(), &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 99u);
}

// Only regular files open: a FIFO without a writer (on which a plain open waits for ever) and a
// folder are refused, logged; a missing file is refused silently, for its opener to name.
TEST(PathTest, OnlyRegularFilesOpen)
{
    testsupport::TempFolder folder;
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool opens;
        std::string message;
    };
    const Case cases[] = {
        {folder.write("data", "abc"), true, ""},
        {folder.file("missing"), false, ""},
        {fifo, false, "open_regular_file: \"" + fifo + "\" is not a regular file."},
        {folder.path(), false, "open_regular_file: \"" + folder.path() + "\" is not a regular file."},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        FILE* file = util::open_regular_file(c.path.c_str());
        EXPECT_EQ(file != nullptr, c.opens) << c.path;
        if (file != nullptr) {
            char bytes[8] = {};
            // Asks for eight bytes and gets the three in the file; the zeroed buffer then ends the
            // text for the string comparison.
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 3u);
            EXPECT_STREQ(bytes, "abc");
            std::fclose(file);
        }
        EXPECT_EQ(log.single(), c.message) << c.path;

        // The same path goes through get_file_contents, which must accept, refuse and log just as
        // open_regular_file did.
        char* data = nullptr;
        size_t size = 0;
        EXPECT_EQ(util::get_file_contents(c.path.c_str(), &data, &size), c.opens) << c.path;
        std::free(data);
        EXPECT_EQ(log.single(), c.message) << c.path;
    }
}

TEST(PathTest, CreateDirectory)
{
    testsupport::TempFolder folder;
    const std::string created = folder.file("new");
    EXPECT_TRUE(util::create_directory(created.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(created));
    EXPECT_TRUE(util::create_directory(created.c_str())) << "existing folder";
    EXPECT_FALSE(util::create_directory(folder.write("file", "x").c_str())) << "existing file";
    // The parent "a" does not exist, and missing parents are not created.
    EXPECT_FALSE(util::create_directory(folder.file("a/b").c_str())) << "one level only";
    EXPECT_FALSE(util::create_directory(""));
}

TEST(PathTest, ApplicationDataFolderIsXdgDataHome)
{
    testsupport::TempFolder folder;
    const std::string data = folder.file("data");
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        EXPECT_EQ(take(util::get_user_application_data_path()), data + "/");
        // With false the path is only put together, which the next line confirms. The first name,
        // "Company", does not appear in the result.
        EXPECT_EQ(take(util::get_user_application_data_path("Company", "Vantor", false)), data + "/Vantor/");
        EXPECT_FALSE(std::filesystem::exists(data));
        EXPECT_EQ(take(util::get_user_application_data_path("Company", "Vantor", true)), data + "/Vantor/");
        EXPECT_TRUE(std::filesystem::is_directory(data + "/Vantor"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", folder.path().c_str());
        EXPECT_EQ(take(util::get_user_application_data_path()), folder.path() + "/.local/share/");
        // A relative value is passed over in favour of the default under HOME. This scope ends
        // before the outer one for the same variable.
        ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(take(util::get_user_application_data_path()), folder.path() + "/.local/share/");
    }
    {
        testsupport::LogCapture log;
        // A regular file stands where the parent folder should be, so creation has to fail.
        ScopedEnv xdg("XDG_DATA_HOME", folder.write("blocker", "").c_str());
        EXPECT_EQ(take(util::get_user_application_data_path(nullptr, "Vantor", true)), NULL_TEXT);
        EXPECT_EQ(log.single(), "get_user_application_data_path: failed to create \"" + folder.file("blocker") +
                                    "/Vantor/\".");
    }
}

TEST(PathTest, ModuleFileNameIsTheBundleHoldingTheModule)
{
    // This test program is not in a bundle.
    EXPECT_EQ(util::get_module_file_name("com.example.test"), nullptr);

    testsupport::TempFolder folder;
    const std::string bundle = folder.file("Probe.vst3");
    std::filesystem::create_directories(bundle + "/Contents/x86_64-linux");
    // Only a module two levels below the bundle folder, in Contents and then a platform folder,
    // yields the bundle; one directly in Contents yields null.
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {bundle + "/Contents/x86_64-linux/Probe.so", bundle},
        {folder.file("Probe.so"), NULL_TEXT},
        {bundle + "/Contents/Probe.so", NULL_TEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The answer depends on where the module was loaded from, so the probe is copied to each
        // place before loading.
        std::filesystem::copy_file(BUNDLE_PROBE_PATH, c.path);
        void* module = ::dlopen(c.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << ::dlerror();
        using Probe = char* (*)();
        auto probe = reinterpret_cast<Probe>(::dlsym(module, "probe_module_file_name"));
        ASSERT_NE(probe, nullptr);
        // take copies and frees the text before dlclose, after which probe must not be called.
        EXPECT_EQ(take(probe()), c.expected);
        ::dlclose(module);
    }
}

TEST(PathTest, FontPathNeedsAnExactName)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Bitstream Vera Sans", "Vera.ttf"},
        {"Bitstream Vera Sans Mono", "VeraMono.ttf"},
        {"Bitstream Vera Sans Bold", "VeraBd.ttf"},
        {"BitstreamVeraSans-Roman", "Vera.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = take(util::get_font_path(c.name));
        // Only the file name is compared, since the folder depends on where the fonts are
        // installed.
        EXPECT_EQ(std::filesystem::path(path).filename(), c.file) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // fontconfig always answers some fallback; only the exact name counts.
    for (const char* name : {"No Such Font Family", "", "sans-serif", "serif", "monospace", "SansSerif",
                             "Bitstream Vera"}) {
        // "Bitstream Vera" is merely the beginning of a family found above, so it catches a match
        // by prefix.
        SCOPED_TRACE(name);
        EXPECT_EQ(util::get_font_path(name), nullptr);
    }
}

} // namespace
