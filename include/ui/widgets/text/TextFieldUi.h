#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/ComponentUi.h"
#include "ui/platform/TimerTask.h"
#include "util/Ref.h"

namespace ui {

class TextField;
class Timer;

// The look of text fields: the text inside a padding of 2 pixels, scrolled by the field's
// offset, with the selection or a blinking caret while the field has the focus.
//
// Each delegate owns a repeating blink timer (every 0.5 s) that repaints its focused fields;
// without a run loop there is no timer and the caret stays on. Main thread.
class TextFieldUi : public ComponentUi {
public:
    TextFieldUi();
    ~TextFieldUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // Background theme colour 8; the field joins the fields the caret blinks for.
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
    void uninstallUi(Component& component) override;

    // The byte index nearest to x (field coordinates); 0 without graphics.
    int32_t getModelPosition(TextField& field, int32_t x);
    // 2 x 0: the room between the border and the text.
    Dimension getPaddingSize() const;
    // The x of the boundary before the byte index (field coordinates).
    int32_t getViewPosition(TextField& field, int32_t index);

    // Whether the caret shows in this half second.
    bool isCaretOn() const { return m_caretOn; }

private:
    // The blink: repaints the focused fields, then toggles the caret.
    class RepaintTask : public TimerTask {
    public:
        explicit RepaintTask(TextFieldUi* ui) : m_ui(ui) {}
        void run() override;
        // The delegate is going: the task does nothing from now on.
        void detach() { m_ui = nullptr; }

    private:
        TextFieldUi* m_ui;
    };

    void blink();

    std::vector<Component*> m_fields;
    util::Ref<RepaintTask> m_task;
    Timer* m_blinkTimer = nullptr;
    bool m_caretOn = true;
};

} // namespace ui
