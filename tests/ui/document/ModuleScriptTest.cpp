// Runs each Lua test script of the ui module through a document on a headless panel. A script
// fails by raising an error.

#include "DocumentFixture.h"

namespace {

class ModuleScript : public DocumentFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModuleScript, Passes)
{
    runFile(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ModuleScript,
                         ::testing::Values("names.lua", "errors.lua", "ownership.lua", "document.lua", "graphics.lua", "reader.lua",
                                           "lists.lua", "scroll.lua", "combo.lua", "menus.lua", "tabs.lua",
                                           "clipboard.lua", "text.lua"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// What the ownership script leaves in the panel outlives its wrappers.
TEST_F(DocumentFixture, AScriptMadeComponentAddedToAContainerOutlivesItsWrapper)
{
    run(R"(
        local p = ui.Panel()
        p:setName("made by a script")
        panel:add(p)
        p = nil
        collectgarbage()
        collectgarbage()
    )");
    ASSERT_EQ(harness.root().getComponentCount(), 1u);
    ui::Component* child = harness.root().getComponent(0);
    EXPECT_STREQ(child->getName(), "made by a script");
    EXPECT_EQ(child->getRefCount(), 1);
}

} // namespace
