#pragma once

#include <functional>

#include "ui/core/ActionListener.h"
#include "ui/core/Container.h"
#include "ui/graphics/Color.h"
#include "ui/widgets/panes/AdjustmentListener.h"
#include "util/Ref.h"

namespace ui {

class Button;
class Label;
class ScrollBar;

// The content of the colour chooser: a bar from 0 to 255 for each of red, green, blue and
// alpha with its value beside it, a swatch of the colour over a checkerboard (so that alpha
// shows), and "OK" and "Cancel". Either button calls the finish handler. Main thread.
class ColorChooserPane : public Container, public AdjustmentListener, public ActionListener {
public:
    enum Channel : int32_t { RED = 0, GREEN = 1, BLUE = 2, ALPHA = 3, CHANNEL_COUNT = 4 };

    ColorChooserPane();
    ~ColorChooserPane() override;

    void actionPerformed(ActionEvent& event) override;
    void adjustmentValueChanged(AdjustmentEvent& event) override;

    // The colour the bars show, each channel in steps of 1/255.
    Color getColor() const;
    // Components outside 0 to 1 are clamped.
    void setColor(const Color& color);

    // Forgets an earlier answer.
    void start();
    // Whether "OK" was pressed since start.
    bool isAccepted() const { return m_accepted; }
    bool isFinished() const { return m_finished; }
    void setFinishHandler(std::function<void()> handler) { m_finishHandler = std::move(handler); }

    ScrollBar* getBar(Channel channel) const { return m_bars[channel].get(); }
    Label* getValueLabel(Channel channel) const { return m_values[channel].get(); }
    Component* getSwatch() const { return m_swatch.get(); }
    Button* getOkButton() const { return m_okButton.get(); }
    Button* getCancelButton() const { return m_cancelButton.get(); }

private:
    void finish(bool accepted);
    void showValues();

    util::Ref<ScrollBar> m_bars[CHANNEL_COUNT];
    util::Ref<Label> m_values[CHANNEL_COUNT];
    util::Ref<Component> m_swatch;
    util::Ref<Button> m_okButton;
    util::Ref<Button> m_cancelButton;
    bool m_accepted = false;
    bool m_finished = false;
    std::function<void()> m_finishHandler;
};

} // namespace ui
