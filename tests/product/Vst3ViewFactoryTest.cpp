/*
 * Checks that the view factory prefers a 700 by 300 editor and shares the plug-in's bundle
 * identifier.
 */
#include <gtest/gtest.h>

#include "product/Vst3Plugin.h"
#include "product/editor/Vst3ViewFactory.h"

TEST(Vst3ViewFactoryTest, TheProductsEditorAndSize)
{
    auto* factory = new Vst3ViewFactory;
    EXPECT_EQ(factory->getPreferredSize(), ui::Dimension(700, 300));
    EXPECT_STREQ(factory->getBundleIdentifier(), Vst3Plugin::BUNDLE_IDENTIFIER);
    util::release(factory);
}
