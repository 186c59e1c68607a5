// Labels and buttons through the ui module, and widgets that a script keeps after their
// document is gone.

#include "DocumentFixture.h"

namespace {

using ButtonScript = DocumentFixture;

TEST_F(ButtonScript, TheFamilyAsScriptsSeeIt)
{
    runFile("buttons.lua");
}

// The wrappers hold the widgets: they outlive the document and its panel, and a listener that
// the document made leaves the button with the document.
TEST_F(ButtonScript, AWidgetKeptPastItsDocumentStaysWhole)
{
    run(R"(
        local other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
        kept = other:createComponent("b", "button")
        keptLabel = other:createComponent("l", "label")
        local holder = other:createComponent("p", "panel")
        holder:add(kept)
        holder:add(keptLabel)
        keptModel = kept:getModel()
        actions = 0
        function onAction() actions = actions + 1 end
        kept:addActionListener(other:createAction("onAction"))
        other = nil
        holder = nil
        collectgarbage()
        collectgarbage()
    )");
    run(R"(
        assert(kept:getParent() == nil and keptLabel:getParent() == nil)
        assert(kept:getRefCount() == 1 and keptLabel:getRefCount() == 1)
        kept:setText("still here")
        keptLabel:setText("and here")
        assert(kept:getPreferredSize().width > 8 and keptLabel:getPreferredSize().width > 0)
        keptModel:setArmed(true)
        keptModel:setPressed(true)
        assert(actions == 0)
        kept = nil
        keptLabel = nil
        collectgarbage()
        assert(keptModel:getRefCount() == 1)
    )");
}

} // namespace
