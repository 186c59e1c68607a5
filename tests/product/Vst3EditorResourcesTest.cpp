// The editor opened through a copy of the bundle whose Resources a re-skinning user has edited:
// whatever they hold, attached() returns, the editor opens and the fault is logged.

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EditorHostFixture.h"

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

namespace fs = std::filesystem;

// A fresh copy of the probed bundle in a temporary folder, its Resources changed by the test
// before the module loads.
class Vst3EditorResourcesTest : public EditorHostFixture {
protected:
    using Change = std::function<void(const std::string& resources)>;

    void TearDown() override
    {
        EditorHostFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Copies the bundle, applies the change to its Resources and loads the copy. The copy stays
    // loaded for the program's life, so that the leak checker can name what it keeps.
    void load(const Change& change)
    {
        std::string name = (fs::temp_directory_path() / "vantor-bundle-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_folder = name;
        m_bundle = m_folder + "/ProbedKMeter.vst3";
        fs::copy(VANTOR_PROBE_BUNDLE, m_bundle, fs::copy_options::recursive);
        change(resources());
        keepLoaded((m_bundle + "/Contents/x86_64-linux/ProbedKMeter.so").c_str());
        bundlePath = m_bundle.c_str();
        EditorHostFixture::SetUp();
    }

    void SetUp() override {}

    std::string resources() const { return m_bundle + "/Contents/Resources/"; }

    // Opens the editor, checks that it made its window, and closes it.
    void openAndClose()
    {
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(onlyChild(), 0u);
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(view->release(), 0u);
    }

private:
    std::string m_folder;
    std::string m_bundle;
};

// Replaces the file with a FIFO that no one writes: opening it for reading would wait for ever.
void makeFifo(const std::string& path)
{
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

} // namespace

// The line of the shipped interface file that names the script.
int scriptLine()
{
    std::ifstream in(VANTOR_BUNDLE "/Contents/Resources/interface.xml");
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.find("src=\"scripts/meters.lua\"") != std::string::npos) {
            return line;
        }
    }
    return 0;
}

struct FifoCase {
    const char* file;
    std::string (*message)(const std::string& path);
};

const FifoCase FIFO_CASES[] = {
    {"images/led-mask.png",
        [](const std::string& path) { return "open_regular_file: \"" + path + "\" is not a regular file."; }},
    {"interface.xml", [](const std::string& path) { return "XmlReader: '" + path + "' is not a regular file."; }},
    {"scripts/meters.lua",
        [](const std::string& path) {
            return "XmlReader: \"" + path + "\" is not a regular file (line " + std::to_string(scriptLine()) + ").";
        }},
};

class Vst3EditorFifoTest : public Vst3EditorResourcesTest, public ::testing::WithParamInterface<FifoCase> {};

TEST_P(Vst3EditorFifoTest, AFifoForAFileTheResourcesNameIsRefusedAndLogged)
{
    const FifoCase& c = GetParam();
    load([&](const std::string& folder) { makeFifo(folder + c.file); });
    openAndClose();
    const std::string expected = c.message(resources() + c.file);
    EXPECT_NE(std::find(moduleLog().begin(), moduleLog().end(), expected), moduleLog().end())
        << expected << "\nlogged: " << (moduleLog().empty() ? "nothing" : moduleLog().front());
}

std::string fifoCaseName(const ::testing::TestParamInfo<FifoCase>& info)
{
    std::string name = info.param.file;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Resources, Vst3EditorFifoTest, ::testing::ValuesIn(FIFO_CASES), fifoCaseName);

// An interface file that is missing or does not parse leaves an empty editor and says why.
struct InterfaceCase {
    const char* name;
    const char* contents; // null: no file
    const char* cause;    // after "XmlReader: ", with %s for the file's path
};

const InterfaceCase INTERFACE_CASES[] = {
    {"missing", nullptr, "cannot open file '%s': No such file or directory."},
    {"truncated", "<aplgui>\n<panel name='meters'>\n",
        "failed to parse file '%s': Premature end of data in tag panel line 2 (line 3)."},
};

class Vst3EditorInterfaceTest : public Vst3EditorResourcesTest, public ::testing::WithParamInterface<InterfaceCase> {};

TEST_P(Vst3EditorInterfaceTest, AMissingOrBrokenInterfaceFileIsLoggedWithItsCause)
{
    const InterfaceCase& c = GetParam();
    load([&](const std::string& folder) {
        const std::string path = folder + "interface.xml";
        fs::remove(path);
        if (c.contents != nullptr) {
            std::ofstream(path) << c.contents;
        }
    });
    openAndClose();
    std::string expected = std::string("XmlReader: ") + c.cause;
    expected.replace(expected.find("%s"), 2, resources() + "interface.xml");
    EXPECT_NE(std::find(moduleLog().begin(), moduleLog().end(), expected), moduleLog().end())
        << expected << "\nlogged: " << (moduleLog().empty() ? "nothing" : moduleLog().front());
}

INSTANTIATE_TEST_SUITE_P(Resources, Vst3EditorInterfaceTest, ::testing::ValuesIn(INTERFACE_CASES),
    [](const ::testing::TestParamInfo<InterfaceCase>& info) { return std::string(info.param.name); });

// --- Hostile scripts -------------------------------------------------------------------------

namespace {

// Appends the code to the shipped script, which runs inside attached().
void appendToScript(const std::string& folder, const std::string& code)
{
    std::ofstream(folder + "scripts/meters.lua", std::ios::app) << "\n" << code << "\n";
}

bool logged(const std::string& start)
{
    return std::any_of(moduleLog().begin(), moduleLog().end(),
        [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

bool loggedContaining(const std::string& part)
{
    return std::any_of(moduleLog().begin(), moduleLog().end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace

// A file a script opens by its own means is checked as the resources are: a FIFO without a
// writer is refused with the same message instead of blocking attached() for ever, and the
// standard input (the host's) reads as empty.
struct ScriptFileCase {
    const char* name;
    const char* code; // %s: the FIFO's path
};

const ScriptFileCase SCRIPT_FILE_CASES[] = {
    {"io_open", "report(io.open('%s'))"},
    {"io_open_for_writing", "report(io.open('%s', 'w'))"},
    {"io_lines", "report(pcall(io.lines, '%s'))"},
    {"io_input", "report(pcall(io.input, '%s'))"},
    {"dofile", "report(pcall(dofile, '%s'))"},
    {"loadfile", "report(loadfile('%s'))"},
    {"file_url", "report(util.get_url_contents('file://%s'))"},
};

class Vst3EditorScriptFileTest : public Vst3EditorResourcesTest,
                                 public ::testing::WithParamInterface<ScriptFileCase> {};

TEST_P(Vst3EditorScriptFileTest, AFifoAScriptOpensIsRefusedAndLogged)
{
    std::string fifo;
    load([&](const std::string& folder) {
        fifo = folder + "fifo";
        makeFifo(fifo);
        std::string code = GetParam().code;
        code.replace(code.find("%s"), 2, fifo);
        appendToScript(folder, "local function report(...) error('answered: ' .. tostring(select(1, ...)), 0) end\n" + code);
    });
    openAndClose();
    EXPECT_TRUE(logged("open_regular_file: \"" + fifo + "\" is not a regular file."));
    EXPECT_TRUE(loggedContaining("answered: ")) << "the script went on after the refusal";
}

INSTANTIATE_TEST_SUITE_P(Scripts, Vst3EditorScriptFileTest, ::testing::ValuesIn(SCRIPT_FILE_CASES),
    [](const ::testing::TestParamInfo<ScriptFileCase>& info) { return std::string(info.param.name); });

TEST_F(Vst3EditorResourcesTest, TheStandardInputReadsAsEmpty)
{
    load([](const std::string& folder) {
        appendToScript(folder, "error('read: ' .. tostring(io.read()) .. ' ' .. tostring(io.stdin:read('*a')) .. ' ' ..\n"
                               "  tostring(loadfile()) .. ' ' .. select('#', dofile()), 0)");
    });
    openAndClose();
    EXPECT_TRUE(loggedContaining("read: nil  function")) << (moduleLog().empty() ? "nothing" : moduleLog().back());
    EXPECT_TRUE(loggedContaining(" 0")) << "dofile() ran nothing";
}

// A panel as large as X allows is clamped to what the driver and the memory budget allow, logged.
// The script resizes it from a timer, once the panel is in the host's window.
TEST_F(Vst3EditorResourcesTest, APanelLargerThanTheDriverDrawsIsClamped)
{
    load([](const std::string& folder) {
        appendToScript(folder, "document:createTimer([[ui.Utilities.getNativePanel(document:getComponentByName('meters'))"
                               ":setBounds(0, 0, 32767, 32767)]], 0, 0, false)");
    });
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const Window child = onlyChild();
    EXPECT_TRUE(waitUntil([] { return logged("X11PeerView::setFrame: a surface of 32767 x 32767"); }));
    // The editor keeps drawing at the clamped size.
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(host, child, &attributes), 0);
    EXPECT_LE(attributes.width, 16384);
    EXPECT_LE(int64_t(attributes.width) * attributes.height * 4, int64_t(128) << 20);
    EXPECT_GT(int64_t(attributes.width) * attributes.height, int64_t(700) * 300);
    for (int i = 0; i < 20; ++i) {
        runLoop->pump(0.01);
    }
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);
}

// --- Calls a hostile skin makes slow -------------------------------------------------------------

namespace {

// Writes an opaque black PNG of the size row by row, so that a large one needs no large buffer.
void writeBlackPng(const std::string& path, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3, 0);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Each row makes one call into the module slow unless its work is bounded: the call in which the
// skin's fault is logged returns within the row's bound, and no call takes much past the script
// time limit (both generous: the sanitizers and a loaded machine). A resize draws nothing in its
// call; an image is refused past the pixel bound before it is decoded.
// The module's script time limit (README, "Trust and limits"), which this test sees from outside.
constexpr double SCRIPT_TIME_LIMIT = 5.0;

struct SlowCallCase {
    const char* name;
    void (*change)(const std::string& resources);
    double bound;    // seconds the call in which the fault is logged may take
    const char* log; // a part of the line that says what was refused or clamped
};

const SlowCallCase SLOW_CALL_CASES[] = {
    // The largest surface the clamps allow, asked by a timer once the panel is in the window.
    {"large_resize",
        [](const std::string& folder) {
            appendToScript(folder, "document:createTimer([[ui.Utilities.getNativePanel(document:getComponentByName("
                                   "'meters')):setBounds(0, 0, 8000, 8000)]], 0, 0, false)");
        },
        1.5, "X11PeerView::setFrame: a surface of 8000 x 8000"},
    // An image among the skin's that is within the largest texture but beyond the pixel bound.
    {"large_image", [](const std::string& folder) { writeBlackPng(folder + "images/led-mask.png", 8192, 8192); },
        SCRIPT_TIME_LIMIT + 3.0, "8192 x 8192 has 67108864 pixels, more than the 16777216 an image may hold"},
};

class Vst3EditorSlowCallTest : public Vst3EditorResourcesTest, public ::testing::WithParamInterface<SlowCallCase> {};

TEST_P(Vst3EditorSlowCallTest, NoCallIsHeldPastItsBound)
{
    const SlowCallCase& c = GetParam();
    // Mesa's software renderer with one thread, as on a small machine: its frames cost most.
    struct OneRendererThread {
        OneRendererThread() { ::setenv("LP_NUM_THREADS", "1", 1); }
        ~OneRendererThread() { ::unsetenv("LP_NUM_THREADS"); }
    } oneRendererThread;
    load([&](const std::string& folder) { c.change(folder); });
    // The call in which the fault was logged, and the longest of all.
    double faulting = -1.0;
    double longest = 0.0;
    auto timed = [&](const std::function<void()>& call) {
        const bool before = loggedContaining(c.log);
        const auto start = std::chrono::steady_clock::now();
        call();
        const double took = secondsSince(start);
        longest = std::max(longest, took);
        if (!before && loggedContaining(c.log)) {
            faulting = took;
        }
    };
    IPlugView* view = nullptr;
    timed([&] { view = open(); });
    ASSERT_NE(view, nullptr);
    // The host's loop runs until the fault is logged, and a while after it for the frames drawn.
    const auto start = std::chrono::steady_clock::now();
    while (faulting < 0.0 && secondsSince(start) < 30.0) {
        timed([&] { runLoop->pump(0.01); });
    }
    EXPECT_GE(faulting, 0.0) << "not logged: " << c.log;
    for (int i = 0; i < 50; ++i) {
        timed([&] { runLoop->pump(0.01); });
    }
    timed([&] { EXPECT_EQ(view->removed(), kResultOk); });
    EXPECT_EQ(view->release(), 0u);
    EXPECT_LT(faulting, c.bound);
    EXPECT_LT(longest, SCRIPT_TIME_LIMIT + 3.0);
    std::printf("%s: the faulting call took %.2f s, the longest %.2f s\n", c.name, faulting, longest);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Vst3EditorSlowCallTest, ::testing::ValuesIn(SLOW_CALL_CASES),
    [](const ::testing::TestParamInfo<SlowCallCase>& info) { return std::string(info.param.name); });

// 20 000 nested panels overflowed the stack when dropped: the tree stops at its depth bound.
TEST_F(Vst3EditorResourcesTest, ADeepPanelTreeIsRefusedPastTheBound)
{
    load([](const std::string& folder) {
        appendToScript(folder, "local top = ui.Panel()\nlocal p = top\n"
                               "for i = 1, 20000 do local c = ui.Panel(); p:add(c); p = c end\n"
                               "document:getComponentByName('meters'):add(top)\n"
                               "top, p = nil, nil\ncollectgarbage()");
    });
    openAndClose();
    EXPECT_TRUE(logged("Container::add: the tree would be deeper than"));
}

// The VST3 rules keep a host on one thread; one that calls removed() from another is refused,
// logged, and the editor stays usable from the thread that attached it.
TEST_F(Vst3EditorResourcesTest, RemovedOnAnotherThreadIsRefused)
{
    load([](const std::string&) {});
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    tresult fromOther = kResultOk;
    std::thread([&] { fromOther = view->removed(); }).join();
    EXPECT_EQ(fromOther, kResultFalse);
    EXPECT_TRUE(logged("Vst3View: removed called on another thread than the one that attached the editor; refused."));
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_NE(onlyChild(), 0u);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);
}
