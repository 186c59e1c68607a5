#pragma once

#include <memory>
#include <string>

#include "ui/core/Component.h"
#include "util/Ref.h"

namespace ui {

// The small window-less tip that the tool-tip manager shows in the layered pane: the component
// it describes and the text it shows, drawn by its look as a label. Main thread.
class ToolTip : public Component {
public:
    ToolTip();
    ~ToolTip() override;

    // Retained by the tip; not retained for the caller.
    Component* getComponent() const { return m_component.get(); }
    void setComponent(Component* component);
    // Null when the tip has no text.
    const char* getTipText() const { return m_tipText ? m_tipText->c_str() : nullptr; }
    // A copy is kept; revalidates and repaints when the text changes.
    void setTipText(const char* text);

private:
    util::Ref<Component> m_component;
    std::unique_ptr<std::string> m_tipText;
};

} // namespace ui
