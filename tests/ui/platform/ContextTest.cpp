// The context over the headless platform: relaxing the requirements, resizing, the swap
// rectangle and the recursive lock. Each creation costs a real context, so there are few.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "GlDriver.h"
#include "platform/GlContext.h"
#include "ui/platform/Context.h"
#include "util/LogCapture.h"

// Mesa keeps a few allocations of its own until exit; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

// Mesa's rasteriser threads synchronise in code that ThreadSanitizer does not see.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\nrace:libglapi.so\ncalled_from_lib:swrast_dri.so\n"
           "deadlock:libLLVM\ndeadlock:swrast_dri.so\n";
}

namespace {

const int32_t VIEW_LIST[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_ACCELERATED,
    ui::PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS, ui::PIXEL_FORMAT_COLOR_SIZE, 24, ui::PIXEL_FORMAT_ALPHA_SIZE, 8, 0};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_drawable.kind = platform::GlDrawable::HEADLESS;
        m_drawable.width = 40;
        m_drawable.height = 300;
        m_peer.view = &m_drawable;
        m_peer.type = ui::NATIVE_PEER_TYPE_NSVIEW;
    }
    void TearDown() override { platform::GlContext::setRefusedAttributes(0); }

    ui::Context* create(const int32_t* list = VIEW_LIST)
    {
        return ui::Context::create(ui::NATIVE_PEER_TYPE_NSVIEW, ui::PixelFormatAttributes(list), m_peer, nullptr);
    }

    static int count(const std::string& line)
    {
        int n = 0;
        for (const std::string& captured : testsupport::LogCapture::lines()) {
            n += captured == line ? 1 : 0;
        }
        return n;
    }

    platform::GlDrawable m_drawable;
    ui::NativePeer m_peer;
};

} // namespace

// Each refused attempt drops the last attribute: the view's list is tried seven times at most.
TEST_F(ContextTest, RequirementsAreRelaxedFromTheEnd)
{
    testsupport::LogCapture capture;
    util::Log::setReportingLevel(util::LOG_LEVEL_INFO);
    // Everything but the empty list is refused.
    platform::GlContext::setRefusedAttributes(0x7fffffffu);
    ui::Context* context = create();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(count("(level 2) Reducing pixel format requirements."), 6);
    EXPECT_EQ(count("Context: failed to create pixel format."), 6);
    util::release(context);

    // Only the alpha size is refused: one step.
    capture.clear();
    platform::GlContext::setRefusedAttributes(platform::GlPixelFormat::ALPHA_SIZE);
    context = create();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(count("(level 2) Reducing pixel format requirements."), 1);
    util::release(context);
}

TEST_F(ContextTest, NothingAcceptedGivesNoContext)
{
    testsupport::LogCapture capture;
    util::Log::setReportingLevel(util::LOG_LEVEL_INFO);
    platform::GlContext::setRefusedAttributes(platform::GlContext::REFUSE_ALL);
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(count("Context: failed to create pixel format."), 7);
    EXPECT_EQ(count("(level 2) Reducing pixel format requirements."), 6);

    capture.clear();
    m_peer.type = ui::NATIVE_PEER_TYPE_HIVIEW;
    EXPECT_EQ(ui::Context::create(ui::NATIVE_PEER_TYPE_HIVIEW, ui::PixelFormatAttributes(VIEW_LIST), m_peer, nullptr),
        nullptr);
    EXPECT_EQ(count("Context: failed to set drawable."), 1);
}

// One context for the rest: a compatibility context that follows its drawable's size, flips
// the swap rectangle against its height and locks recursively.
TEST_F(ContextTest, HeadlessContextDrawsAndFollowsItsDrawable)
{
    ui::Context* context = create();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getWidth(), 40);
    EXPECT_EQ(context->getHeight(), 300);

    // The swap rectangle is kept with a bottom-left origin: y' = height - y - h.
    context->setSwapRectangle(ui::Rectangle(0, 10, 100, 20));
    const platform::GlContext::SwapRectangle stored = context->getNativeContext()->getSwapRectangle();
    EXPECT_EQ(std::vector<int32_t>({stored.x, stored.y, stored.width, stored.height}),
        std::vector<int32_t>({0, 270, 100, 20}));
    EXPECT_EQ(context->getSwapRectangle(), ui::Rectangle(0, 10, 100, 20));
    EXPECT_FALSE(context->isSwapRectangleEnabled());
    context->setSwapRectangleEnabled(true);
    EXPECT_TRUE(context->isSwapRectangleEnabled());

    context->lock();
    context->lock();
    context->makeCurrent();
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;

    m_drawable.width = 70;
    m_drawable.height = 50;
    context->update();
    EXPECT_EQ(context->getWidth(), 70);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels(70 * 50 * 4);
    glReadPixels(0, 0, 70, 50, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels[(49 * 70 + 69) * 4 + 1], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    context->swapBuffers();

    // Held twice, given back once: still held.
    ui::Context::setCurrent(nullptr);
    EXPECT_EQ(platform::GlContext::getCurrent(), nullptr);
    context->unlock();
    std::atomic<bool> taken{false};
    std::thread other([&] {
        context->lock();
        taken = true;
        context->unlock();
    });
    std::this_thread::yield();
    EXPECT_FALSE(taken.load());
    context->unlock();
    other.join();
    EXPECT_TRUE(taken.load());
    util::release(context);
}
