#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/base/HorizontalAlignment.h"
#include "ui/base/VerticalAlignment.h"
#include "ui/core/Component.h"
#include "util/Ref.h"

namespace ui {

class Icon;

// A line of text, an icon, or both, placed by four alignment settings; its look (LabelUi)
// measures and paints it. Main thread.
class Label : public Component {
public:
    // The text is copied; null for none.
    explicit Label(const char* text = nullptr);
    ~Label() override;

    // Not retained for the caller; may be null.
    Icon* getIcon() const { return m_icon.get(); }
    Icon* getDisabledIcon() const { return m_disabledIcon.get(); }
    // Null when there is none; valid until the text changes.
    const char* getText() const { return m_text ? m_text->c_str() : nullptr; }
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    VerticalAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    // Where the text stands beside the icon.
    HorizontalAlignment getHorizontalTextAlignment() const { return m_horizontalTextAlignment; }
    VerticalAlignment getVerticalTextAlignment() const { return m_verticalTextAlignment; }
    int32_t getIconTextGap() const { return m_iconTextGap; }

    // Retains the new icon and releases the old one; revalidates and repaints when the label is
    // enabled (the disabled icon: when it is disabled). The same icon changes nothing.
    void setIcon(Icon* icon);
    void setDisabledIcon(Icon* icon);
    // An equal text changes nothing.
    void setText(const char* text);
    // A changed value is stored, then the label revalidates and repaints.
    void setHorizontalAlignment(HorizontalAlignment alignment);
    void setVerticalAlignment(VerticalAlignment alignment);
    void setHorizontalTextAlignment(HorizontalAlignment alignment);
    void setVerticalTextAlignment(VerticalAlignment alignment);
    void setIconTextGap(int32_t gap);

private:
    void changed();

    util::Ref<Icon> m_icon;
    util::Ref<Icon> m_disabledIcon;
    std::optional<std::string> m_text;
    HorizontalAlignment m_horizontalAlignment = ALIGN_HORIZONTAL_LEFT;
    VerticalAlignment m_verticalAlignment = ALIGN_VERTICAL_CENTER;
    HorizontalAlignment m_horizontalTextAlignment = ALIGN_HORIZONTAL_LEFT;
    VerticalAlignment m_verticalTextAlignment = ALIGN_VERTICAL_CENTER;
    int32_t m_iconTextGap = 4;
};

} // namespace ui
