/*
 * Checks the identifier and path answers of the product's plug-in class, once as a plain test
 * program and once from inside a bundle. The paths depend on where the running module lies, so one
 * test copies this executable into a temporary bundle and runs the copy through the shell. An
 * environment variable names the folder to that child process and also decides which of the path
 * tests skip themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "plg/PropertyInfo.h"
#include "product/Vst3Plugin.h"

namespace fs = std::filesystem;

namespace {

// Set for the copy of this program that runs inside a bundle: the folder that holds the bundle.
constexpr const char* BUNDLE_FOLDER_VARIABLE = "VANTOR_TEST_BUNDLE_FOLDER";
// The name holds a space, so the shell command further down needs its quotes around the module
// path.
constexpr const char* BUNDLE_NAME = "Vantor K-Meter.vst3";

class PassKernel : public plg::Kernel<double> {
public:
    void process(const double* in, double* out, uint32_t frames, uint32_t stride, bool*) override
    {
        for (uint32_t j = 0; j < frames; ++j) {
            // The samples of one channel lie stride apart: with a stride of 2, frame 3 is at index
            // 6.
            out[j * stride] = in[j * stride];
        }
    }
    void requestReset() override {}
};

class TestedVst3Plugin : public Vst3Plugin {
public:
    plg::Kernel<double>* createKernel(double) override { return new PassKernel; }
};

// Takes ownership of a malloc'd string and frees it after copying. Null becomes "(null)", since
// building a std::string from a null pointer is undefined.
std::string takeText(char* text)
{
    const std::string copy = text != nullptr ? text : "(null)";
    std::free(text);
    return copy;
}

} // namespace

TEST(Vst3PluginTest, BundleIdentifierAndPluginPath)
{
    TestedVst3Plugin plugin;
    EXPECT_STREQ(plugin.getBundleIdentifier(), "com.lorvane.vantor.kmeter");
    EXPECT_STREQ(plugin.getPluginPath(), "");
}

TEST(Vst3PluginTest, OutsideABundleThereIsNoResourcesFolder)
{
    if (std::getenv(BUNDLE_FOLDER_VARIABLE) != nullptr) {
        GTEST_SKIP();
    }
    TestedVst3Plugin plugin;
    EXPECT_STREQ(plugin.getResourcesPath(), "");
    EXPECT_EQ(plugin.getResourcesDirectory(), nullptr);
}

// Runs inside the bundle that ResolvesPathsInsideABundle lays out.
TEST(Vst3PluginTest, InsideTheBundle)
{
    const char* folder = std::getenv(BUNDLE_FOLDER_VARIABLE);
    if (folder == nullptr) {
        GTEST_SKIP();
    }
    const std::string bundleFolder = std::string(folder) + "/";
    TestedVst3Plugin plugin;
    EXPECT_EQ(takeText(plugin.getModulePath()), bundleFolder + BUNDLE_NAME);
    EXPECT_EQ(takeText(plugin.getModuleDirectory()), bundleFolder);
    // This path is relative to the folder that holds the bundle, while getResourcesDirectory gives
    // the absolute one with a closing slash.
    EXPECT_STREQ(plugin.getResourcesPath(), "Vantor K-Meter.vst3/Contents/Resources");
    const std::string resources = bundleFolder + BUNDLE_NAME + "/Contents/Resources/";
    EXPECT_EQ(takeText(plugin.getResourcesDirectory()), resources);
    EXPECT_EQ(takeText(plugin.getPluginDirectory()), bundleFolder);

    plg::PropertyInfo info;
    plugin.getPropertyInfo(Vst3Plugin::PROPERTY_RESOURCES_DIRECTORY, &info);
    // The size counts the terminating zero.
    EXPECT_EQ(info.nBytes, resources.size() + 1);
    char data[4096];
    // Filled with non-zero bytes, so a missing terminator would leave extra x's in the comparison
    // below.
    std::memset(data, 'x', sizeof data);
    plugin.getPropertyValue(Vst3Plugin::PROPERTY_RESOURCES_DIRECTORY, data);
    EXPECT_EQ(std::string(data), resources);
}

// Lays out a bundle with a copy of this program as its module and runs InsideTheBundle there.
TEST(Vst3PluginTest, ResolvesPathsInsideABundle)
{
    // The child must not lay out a bundle and start a child of its own.
    if (std::getenv(BUNDLE_FOLDER_VARIABLE) != nullptr) {
        GTEST_SKIP();
    }
    char pattern[] = "/tmp/vst3plugin-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Resolves symbolic links in the temporary path, so that the expected strings are built from
    // the real location.
    const fs::path folder = fs::canonical(pattern);
    const fs::path modules = folder / BUNDLE_NAME / "Contents" / "x86_64-linux";
    fs::create_directories(modules);
    fs::create_directories(folder / BUNDLE_NAME / "Contents" / "Resources");
    const fs::path module = modules / "Vantor K-Meter.so";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), module);
    fs::permissions(module, fs::perms::owner_all);

    const fs::path outputFile = folder / "output.txt";
    // Built by appending: GCC 12's Release -Warray-bounds misreads `std::string(...) + "..."`.
    std::string command = BUNDLE_FOLDER_VARIABLE;
    command += "='" + folder.string() + "' '" + module.string() + "' --gtest_filter=Vst3PluginTest.InsideTheBundle >'" +
               outputFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(outputFile).rdbuf();
    fs::remove_all(folder);
    EXPECT_EQ(status, 0) << output.str();
    // The exit status is also 0 when the filter matches nothing or the test skips itself, so the
    // passed count is checked too.
    EXPECT_NE(output.str().find("[  PASSED  ] 1 test."), std::string::npos) << output.str();
}
