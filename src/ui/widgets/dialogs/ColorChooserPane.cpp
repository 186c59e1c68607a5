/*
 * Lets the user mix a colour with one scroll bar per channel, and the bar positions are the only
 * place where that colour is stored. Moving a bar refreshes the value labels and the swatch, which
 * reads the colour back from the pane when it paints. OK and Cancel both end in finish(), which
 * records the answer once and calls the handler. start() must come before each new run to clear
 * the last answer.
 */
#include "ui/widgets/dialogs/ColorChooserPane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/core/ActionEvent.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BorderLayoutLocation.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "util/Ref.h"

namespace ui {

namespace {

constexpr int SWATCH_SIZE = 64;
constexpr int CHECK_SIZE = 8;
const char* const CHANNEL_NAMES[] = {"Red", "Green", "Blue", "Alpha"};

const BorderLayoutLocation SOUTH = BORDER_LAYOUT_LOCATION_SOUTH;
const BorderLayoutLocation CENTER = BORDER_LAYOUT_LOCATION_CENTER;
const BorderLayoutLocation EAST = BORDER_LAYOUT_LOCATION_EAST;
const BorderLayoutLocation WEST = BORDER_LAYOUT_LOCATION_WEST;

int32_t toStep(float component)
{
    // NaN is turned into 0 first, because clamp would let it through and lround has no usable
    // result for it. A component of 0.5 gives 127.5 and rounds to 128, while 1.7 is cut to 1 and
    // gives 255.
    const float clamped = std::isnan(component) ? 0.0f : std::clamp(component, 0.0f, 1.0f);
    return static_cast<int32_t>(std::lround(clamped * 255.0f));
}

// The colour over a light and dark grey checkerboard.
class Swatch : public Component {
public:
    explicit Swatch(const ColorChooserPane& pane) : m_pane(pane)
    {
        setPreferredSize(SWATCH_SIZE, SWATCH_SIZE);
        setMinimumSize(Dimension(SWATCH_SIZE, SWATCH_SIZE));
    }

protected:
    void paintComponent(Graphics& g) override
    {
        const int width = getWidth();
        const int height = getHeight();
        for (int y = 0; y < height; y += CHECK_SIZE) {
            for (int x = 0; x < width; x += CHECK_SIZE) {
                // Column plus row decides the shade: the square at x = 8, y = 0 has the sum 1 and
                // is dark, the one at x = 8, y = 8 has the sum 2 and is light.
                const bool light = ((x / CHECK_SIZE) + (y / CHECK_SIZE)) % 2 == 0;
                g.setColor(light ? Color(0.8f, 0.8f, 0.8f) : Color(0.4f, 0.4f, 0.4f));
                // The last column and row are cut to the space left: at a width of 60, the square
                // at x = 56 is 4 wide.
                g.fillRect(x, y, std::min(CHECK_SIZE, width - x), std::min(CHECK_SIZE, height - y));
            }
        }
        // Painted last, so that the checks can show through a colour whose alpha is below 1.
        g.setColor(m_pane.getColor());
        g.fillRect(0, 0, width, height);
    }

private:
    // A plain reference, as the pane already holds a counted one to the swatch and a counted one
    // back would form a cycle.
    const ColorChooserPane& m_pane;
};

// The new panel's reference passes to the caller, who must adopt it.
Panel* newBorderPanel()
{
    auto* panel = new Panel();
    panel->setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    return panel;
}

} // namespace

ColorChooserPane::ColorChooserPane()
{
    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(10, 10, 10, 10)).get());
    setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    const auto rows = util::Ref<Panel>::adopt(new Panel());
    rows->setLayout(util::Ref<BoxLayout>::adopt(new BoxLayout(AXIS_Y, 0.0)).get());
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        // 256 steps: values 0 to 255 with an extent of 1.
        m_bars[channel] = util::Ref<ScrollBar>::adopt(new ScrollBar(ORIENT_HORIZONTAL, 255, 1, 0, 256));
        m_bars[channel]->setPreferredSize(256, 16);
        m_bars[channel]->addAdjustmentListener(this);
        // Matches the bar's starting value, since showValues() has not run yet.
        m_values[channel] = util::Ref<Label>::adopt(new Label("255"));
        m_values[channel]->setPreferredSize(36, 16);
        const auto name = util::Ref<Label>::adopt(new Label(CHANNEL_NAMES[channel]));
        // Each row is a panel of its own, so the fixed widths of name and value keep the bars of
        // all rows in line.
        name->setPreferredSize(48, 16);
        const auto row = util::Ref<Panel>::adopt(newBorderPanel());
        row->add(name.get(), &WEST);
        row->add(m_bars[channel].get(), &CENTER);
        row->add(m_values[channel].get(), &EAST);
        rows->add(row.get());
    }
    m_swatch = util::Ref<Component>::adopt(new Swatch(*this));
    m_okButton = util::Ref<Button>::adopt(new Button("OK"));
    m_cancelButton = util::Ref<Button>::adopt(new Button("Cancel"));
    m_okButton->addActionListener(this);
    m_cancelButton->addActionListener(this);
    const auto buttons = util::Ref<Panel>::adopt(new Panel());
    buttons->add(m_okButton.get());
    buttons->add(m_cancelButton.get());
    const auto swatchPanel = util::Ref<Panel>::adopt(new Panel());
    swatchPanel->add(m_swatch.get());
    add(rows.get(), &CENTER);
    add(swatchPanel.get(), &EAST);
    add(buttons.get(), &SOUTH);
}

ColorChooserPane::~ColorChooserPane()
{
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        // The row panels can hold the bars for longer than the pane does, so the pane takes itself
        // off as their listener first.
        m_bars[channel]->removeAdjustmentListener(this);
        m_bars[channel].reset();
        m_values[channel].reset();
    }
    m_swatch.reset();
    m_okButton.reset();
    m_cancelButton.reset();
}

Color ColorChooserPane::getColor() const
{
    float components[CHANNEL_COUNT];
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        // Reverses toStep() up to its rounding: a component set as 0.5 is kept as 128 and reads
        // back as about 0.502.
        components[channel] = static_cast<float>(m_bars[channel]->getValue()) / 255.0f;
    }
    return Color(components[RED], components[GREEN], components[BLUE], components[ALPHA]);
}

void ColorChooserPane::setColor(const Color& color)
{
    const float components[CHANNEL_COUNT] = {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        m_bars[channel]->setValue(toStep(components[channel]));
    }
    // Called here as well, so that labels and swatch are right even when no bar reports a change.
    showValues();
}

// Without this call a second run could not be answered, as finish() returns early while m_finished
// is still set.
void ColorChooserPane::start()
{
    m_accepted = false;
    m_finished = false;
}

void ColorChooserPane::adjustmentValueChanged(AdjustmentEvent&) { showValues(); }

void ColorChooserPane::showValues()
{
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        m_values[channel]->setText(std::to_string(m_bars[channel]->getValue()).c_str());
    }
    m_swatch->repaint();
}

void ColorChooserPane::actionPerformed(ActionEvent& event)
{
    if (event.getSource() == static_cast<Object*>(m_okButton.get())) {
        finish(true);
    } else if (event.getSource() == static_cast<Object*>(m_cancelButton.get())) {
        finish(false);
    }
}

// The first answer stands until start() is called, and both flags are set before the handler runs,
// so the handler can already read the result.
void ColorChooserPane::finish(bool accepted)
{
    if (m_finished) {
        return;
    }
    m_accepted = accepted;
    m_finished = true;
    // The handler may drop the last other reference to the pane, and this one keeps it alive until
    // the call returns.
    const util::Ref<ColorChooserPane> keep(this);
    if (m_finishHandler) {
        m_finishHandler();
    }
}

} // namespace ui
