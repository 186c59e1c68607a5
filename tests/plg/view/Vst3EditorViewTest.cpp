// The adaptor's editor view through a bundle, as a host opens it.

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "plg/view/ViewFactory.h"
#include "vst3/IPlugView.h"

using namespace bundletest;

namespace {

class Vst3EditorViewTest : public BundleFixture {};

} // namespace

TEST_F(Vst3EditorViewTest, TheEditorViewTakesItsSizeFromTheViewFactory)
{
    EXPECT_EQ(probe->getViewFactory()->getPreferredSize(), ui::Dimension(640, 480));
    IPlugView* view = controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 640);
    EXPECT_EQ(size.getHeight(), 480);
    EXPECT_EQ(view->release(), 0u);
}
