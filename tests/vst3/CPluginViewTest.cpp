/*
 * Checks that a plug-in view attaches and detaches once, keeps its rectangle and frame, and counts
 * its references. The attach test takes views from detached to attached and back, with X11View
 * counting the hook calls. The other test sends a resize request from the view through the host's
 * frame and back to the view.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/PlugFrame.h"
#include "vst3/CPluginView.h"

using namespace Steinberg;

namespace {

class X11View : public CPluginView {
public:
    using CPluginView::CPluginView;
    tresult isPlatformTypeSupported(FIDString type) override
    {
        // Null must be ruled out first, as strcmp() can't take it; the attach test does pass a
        // null type.
        return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultOk : kResultFalse;
    }
    void attachedToParent() override { ++attachedCalls; }
    void removedFromParent() override { ++removedCalls; }

    int attachedCalls = 0;
    int removedCalls = 0;
};

} // namespace

TEST(CPluginViewTest, AttachesOnlyToSupportedPlatforms)
{
    // Lends its address as the parent window; the address alone is compared.
    int parent = 0;
    auto* plain = new CPluginView;
    EXPECT_EQ(plain->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(plain->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
    plain->release();

    auto* view = new X11View;
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kInvalidArgument);
    EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view->attached(&parent, nullptr), kResultFalse);
    EXPECT_FALSE(view->isAttached());
    ASSERT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getSystemWindow(), &parent);
    EXPECT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultFalse); // already attached
    EXPECT_EQ(view->attachedCalls, 1);
    EXPECT_EQ(view->removed(), kResultOk);
    // Removing a detached view also succeeds, but must not call the hook again.
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->removedCalls, 1);
    EXPECT_FALSE(view->isAttached());
    view->release();
}

TEST(CPluginViewTest, RectangleAndFrame)
{
    const ViewRect initial{0, 0, 700, 300};
    auto* view = new X11View(&initial);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 700);
    EXPECT_EQ(size.getHeight(), 300);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);

    auto* frame = new vst3host::PlugFrame;
    ASSERT_EQ(view->setFrame(frame), kResultOk);
    EXPECT_EQ(frame->getRefCount(), 1u); // the host owns its frame
    EXPECT_EQ(view->getFrame(), frame);
    ViewRect wanted{0, 0, 710, 300};
    ASSERT_EQ(view->getFrame()->resizeView(view, &wanted), kResultOk);
    ASSERT_EQ(frame->getRequests().size(), 1u);
    // The request has taken effect by the time resizeView() returns: right moves from 700 to 710,
    // although canResize() answers no.
    EXPECT_EQ(view->getRect().right, 710);
    EXPECT_EQ(view->canResize(), kResultFalse);
    EXPECT_EQ(view->checkSizeConstraint(&wanted), kResultFalse);
    // The view holds no reference to the frame, so its pointer is cleared before the frame is
    // released.
    view->setFrame(nullptr);
    frame->release();

    void* obj = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPlugView*>(view));
    static_cast<IPlugView*>(obj)->release();
    ASSERT_EQ(view->queryInterface(FUnknown::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<FUnknown*>(static_cast<FObject*>(view)));
    // Gives back the reference from the FUnknown query; the next release drops the one from
    // creation and must reach 0.
    view->release();
    EXPECT_EQ(view->release(), 0u);
}
