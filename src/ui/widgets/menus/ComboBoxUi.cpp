/*
 * Draws and measures a combo box and runs its popup. One look object serves one box: installUi
 * creates the popup and the cell renderer, sets border, background and renderer on the box and
 * listens for its mouse, and uninstall takes listeners and popup away again. m_comboBox is a plain
 * pointer, set between those two calls and null otherwise. The same renderer produces the popup's
 * cells and the value shown in the box; INVALID_INDEX as the index marks the latter, both when
 * measuring and when painting.
 */
#include "ui/widgets/menus/ComboBoxUi.h"

#include <algorithm>
#include <utility>

#include "ui/base/Rectangle.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Graphics.h"
#include "ui/core/EmptyBorder.h"
#include "ui/widgets/buttons/ButtonBorder.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/lists/List.h"
#include "ui/core/Container.h"
#include "ui/widgets/menus/BasicComboPopup.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/menus/ComboPopup.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

// Side length of the arrow and the check mark, and the width kept free for the arrow at the box's
// right edge.
constexpr int32_t ICON_SIZE = 8;
// The gap around the value and the arrow inside the insets.
constexpr int32_t GAP = 3;

// Used to hide the check mark and the cell background without removing them.
const Color TRANSPARENT(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

// --- icons ---

void ComboBoxUi::ArrowIcon::paint(Graphics& g, int x, int y) const
{
    // A triangle pointing down: size 8 at (0, 0) gives the corners (0, 0), (4, 8) and (8, 0). It
    // is filled with the paint already set, so the caller chooses the colour.
    const int xs[] = {x, x + m_size / 2, x + m_size};
    const int ys[] = {y, y + m_size, y};
    g.fillPolygon(xs, ys, 3);
}

void ComboBoxUi::SelectedIcon::paint(Graphics& g, int x, int y) const
{
    const int dx = x + m_size / 2;
    // Moves the origin to the middle of the top edge, so the strokes can be given around x = 0;
    // the last line must undo exactly this shift.
    g.translate(dx, y);
    const float width = g.getLineWidth();
    g.setLineWidth(2.0f);
    g.setColor(m_color);
    // A check mark in two strokes. For size 8, integer division gives (-2, 5) to (0, 8), then (0,
    // 8) to (4, 0).
    g.drawLine(m_size / -3, 2 * m_size / 3, 0, m_size);
    g.drawLine(0, m_size, m_size / 2, 0);
    // The line width is put back for the caller; the colour stays changed.
    g.setLineWidth(width);
    g.translate(-dx, -y);
}

// --- the cell renderer ---

ComboBoxUi::CellRenderer::CellRenderer(ComboBox* comboBox)
    : m_comboBox(comboBox), m_label(util::Ref<Label>::adopt(new Label())),
      m_selectedIcon(util::Ref<SelectedIcon>::adopt(new SelectedIcon(ICON_SIZE)))
{
    m_label->setHorizontalAlignment(ALIGN_HORIZONTAL_LEFT);
    m_label->setVerticalAlignment(ALIGN_VERTICAL_CENTER);
    m_label->setVerticalTextAlignment(ALIGN_VERTICAL_CENTER);
}

ComboBoxUi::CellRenderer::~CellRenderer()
{
    m_label.reset();
    m_selectedIcon.reset();
    m_cellInsets.reset();
}

// Sets up the one shared label for the given item and returns it with a reference that the caller
// must adopt. The next call overwrites the label, so a caller has to measure or paint a cell
// before it asks for another.
Component* ComboBoxUi::CellRenderer::getListCellRendererComponent(List* list, Object* item, uint32_t index,
                                                                   bool isSelected, bool)
{
    m_label->setText(item != nullptr ? item->toString() : "");
    // List cells carry the icon even when they are not chosen; it is then transparent, which keeps
    // the texts aligned.
    m_label->setIcon(index != util::INVALID_INDEX ? m_selectedIcon.get() : nullptr);
    // A cell of the popup's list (which opens at the box's left edge, without side insets of its
    // own) puts its text where the box puts its value: inside the box's insets and the gap.
    if (index != util::INVALID_INDEX) {
        const Insets box = m_comboBox != nullptr ? m_comboBox->getInsets() : Insets(0, 0, 0, 0);
        // The border is kept between cells and rebuilt when the box's insets differ from those it
        // was made for. A left inset of 5 gives a text margin of 5 + 3 = 8.
        if (!m_cellInsets || box != m_cellInsetsFor) {
            m_cellInsets.reset();
            m_cellInsets = util::Ref<EmptyBorder>::adopt(new EmptyBorder(0, box.left + GAP, 0, box.right + GAP));
            m_cellInsetsFor = box;
        }
    }
    m_label->setBorder(index != util::INVALID_INDEX ? m_cellInsets.get() : nullptr);
    if (list != nullptr) {
        m_label->setFont(list->getFont());
        const Color foreground = isSelected ? list->getSelectionForeground() : list->getForegroundColor();
        m_label->setForegroundColor(foreground);
        m_label->setBackgroundColor(isSelected ? list->getSelectionBackground() : TRANSPARENT);
        const bool chosen = m_comboBox != nullptr && index == m_comboBox->getSelectedIndex();
        m_selectedIcon->setColor(chosen ? foreground : TRANSPARENT);
    }
    // The label gets no layout from a parent here, so it is given a size at once;
    // paintCurrentValue fits it to the box afterwards.
    m_label->setSize(m_label->getPreferredSize());
    // The caller's reference.
    return util::Ref<Component>(m_label).release();
}

// --- the look ---

ComboBoxUi::ComboBoxUi() : m_arrowIcon(util::Ref<ArrowIcon>::adopt(new ArrowIcon(ICON_SIZE))) {}

ComboBoxUi::~ComboBoxUi()
{
    if (m_comboBox != nullptr) {
        uninstall();
    }
    m_renderer.reset();
    m_arrowIcon.reset();
}

// Does nothing for a component that is not a combo box, or when this look already serves one.
void ComboBoxUi::installUi(Component& component)
{
    auto* comboBox = dynamic_cast<ComboBox*>(&component);
    if (comboBox == nullptr || m_comboBox != nullptr) {
        return;
    }
    // Not retained: the box holds its look, and uninstalls it before it goes.
    m_comboBox = comboBox;
    m_popup = createPopup();
    // m_popup is the interface to call and m_popupObject the reference that owns the same object.
    // createPopup returns a new object, so its first reference is adopted rather than added to.
    m_popupObject = util::Ref<Object>::adopt(dynamic_cast<Object*>(m_popup));
    if (m_popup != nullptr) {
        m_popup->show();
        m_popup->hide();
    }
    m_renderer.reset();
    m_renderer = util::Ref<ListCellRenderer>::adopt(createRenderer());
    // Hands m_renderer to the box, so the renderer must exist by now.
    installDefaults();
    installListeners();
}

void ComboBoxUi::uninstallUi(Component& component)
{
    if (&component == m_comboBox) {
        uninstall();
    }
}

void ComboBoxUi::uninstall()
{
    const util::Ref<ComboBoxUi> keep(this);
    uninstallListeners();
    if (ComboPopup* popup = m_popup) {
        // Cleared before the popup is told to go, so isPopupVisible answers false and
        // setPopupVisible does nothing if closing calls back into the look.
        m_popup = nullptr;
        // Dropped when the popup has left.
        const util::Ref<Object> held = std::move(m_popupObject);
        // The popup lets go of the box first: the box may be in its destructor, and closing
        // the popup must not reach it.
        popup->uninstallingUi();
        popup->hide();
        // A popup shown once stays in the layered pane; it leaves with the look.
        if (auto* component = dynamic_cast<Component*>(popup)) {
            if (Container* parent = component->getParent()) {
                // Holds the parent while the popup is taken out of it.
                const util::Ref<Container> keepParent(parent);
                parent->remove(component);
            }
        }
    }
    // Cleared last. From here on paint and getPreferredSize treat the former box as a stranger,
    // and installUi accepts a new one.
    m_comboBox = nullptr;
}

ComboPopup* ComboBoxUi::createPopup() { return new BasicComboPopup(m_comboBox); }

ListCellRenderer* ComboBoxUi::createRenderer() { return new CellRenderer(m_comboBox); }

// Replaces border and renderer whatever the box had before, so a custom renderer has to be set
// after the look. The background stays as it is when no look and feel is registered.
void ComboBoxUi::installDefaults()
{
    m_comboBox->setBorder(util::Ref<ButtonBorder>::adopt(new ButtonBorder()).get());
    if (LookAndFeel* look = LookAndFeelRegistry::getInstance().getLookAndFeel()) {
        m_comboBox->setBackgroundColor(look->getColor(0));
    }
    m_comboBox->setRenderer(m_renderer.get());
}

void ComboBoxUi::installListeners()
{
    m_comboBox->addMouseListener(this);
    m_comboBox->addMouseMotionListener(this);
}

void ComboBoxUi::uninstallListeners()
{
    if (m_comboBox != nullptr) {
        m_comboBox->removeMouseListener(this);
        m_comboBox->removeMouseMotionListener(this);
    }
}

bool ComboBoxUi::isPopupVisible(ComboBox&) { return m_popup != nullptr && m_popup->isVisible(); }

bool ComboBoxUi::isFocusTraversable(ComboBox&) { return false; }

// The box argument is not needed, since a look has one box and one popup.
void ComboBoxUi::setPopupVisible(ComboBox&, bool visible)
{
    if (m_popup == nullptr) {
        return;
    }
    if (visible) {
        m_popup->show();
    } else {
        m_popup->hide();
    }
}

void ComboBoxUi::mousePressed(MouseEvent&)
{
    if (m_comboBox != nullptr) {
        // Opening the popup can run other code, so the box is held until it returns.
        const util::Ref<ComboBox> keep(m_comboBox);
        setPopupVisible(*m_comboBox, true);
    }
}

// --- sizes ---

Dimension ComboBoxUi::getDefaultSize()
{
    const auto label = util::Ref<Label>::adopt(new Label("MMMMMMMM"));
    if (m_comboBox != nullptr) {
        label->setFont(m_comboBox->getFont());
    }
    return label->getPreferredSize();
}

// Finds the room the value needs. A prototype value, if set, is measured alone, which spares a
// renderer call per item. Otherwise width and height are the largest over the items, taken
// separately: cells of 40 x 12 and 25 x 16 give 40 x 16.
Dimension ComboBoxUi::getDisplaySize()
{
    List* list = m_popup != nullptr ? m_popup->getList() : nullptr;
    ListCellRenderer* renderer = m_comboBox != nullptr ? m_comboBox->getRenderer() : nullptr;
    if (list == nullptr || renderer == nullptr) {
        return Dimension(0, 0);
    }
    const util::Ref<ListCellRenderer> keepRenderer(renderer);
    if (Object* prototype = m_comboBox->getPrototypeDisplayValue()) {
        const auto cell = util::Ref<Component>::adopt(
            renderer->getListCellRendererComponent(list, prototype, util::INVALID_INDEX, false, false));
        return cell ? cell->getPreferredSize() : Dimension(0, 0);
    }
    const util::Ref<ComboBoxModel> model(m_comboBox->getModel());
    const uint32_t count = m_comboBox->getItemCount();
    if (count == 0) {
        return getDefaultSize();
    }
    Dimension size(0, 0);
    // The count is read again on each round, because renderer code may remove items while the loop
    // runs.
    for (uint32_t i = 0; i < count && i < m_comboBox->getItemCount(); ++i) {
        const auto cell = util::Ref<Component>::adopt(
            renderer->getListCellRendererComponent(list, m_comboBox->getItemAt(i), i, false, false));
        if (cell) {
            const Dimension preferred = cell->getPreferredSize();
            size.width = std::max(size.width, preferred.width);
            size.height = std::max(size.height, preferred.height);
        }
    }
    return size;
}

// Adds insets, gaps and arrow to the display size. With insets of 5 on each side and a display of
// 60 x 14 the width is 10 + 6 + 60 + 8 = 84 and the height 10 + 6 + 14 = 30. The height leaves
// room for the arrow even if the text is lower.
Dimension ComboBoxUi::getPreferredSize(Component& component)
{
    if (&component != m_comboBox) {
        return Dimension(0, 0);
    }
    const Dimension display = getDisplaySize();
    const Insets insets = m_comboBox->getInsets();
    return Dimension(insets.left + insets.right + 2 * GAP + display.width + ICON_SIZE,
                     insets.top + insets.bottom + 2 * GAP + std::max(double(ICON_SIZE), display.height));
}

Dimension ComboBoxUi::getMaximumSize(Component& component)
{
    // A layout may stretch the box sideways almost without limit, but not beyond its preferred
    // height.
    return Dimension(1000000.0, getPreferredSize(component).height);
}

// --- painting ---

Color ComboBoxUi::getCurrentBackground()
{
    const Color background = m_comboBox->getBackgroundColor();
    // A disabled box and one with an open popup share the darker shade.
    if (!m_comboBox->isEnabled() || isPopupVisible(*m_comboBox)) {
        return background.darker();
    }
    return background;
}

void ComboBoxUi::paint(Graphics& g, Component& component)
{
    if (&component != m_comboBox) {
        return;
    }
    const util::Ref<ComboBox> keep(m_comboBox);
    const int32_t w = m_comboBox->getWidth();
    const int32_t h = m_comboBox->getHeight();
    const Insets insets = m_comboBox->getInsets();
    paintBackground(g);
    const int32_t innerHeight = h - insets.top - insets.bottom - 2 * GAP;
    // The value's right edge meets the arrow's left edge. A box of 100 x 30 with insets of 5 gives
    // the arrow x = 84 and width 8, and the value x = 8 and width 76, both from y = 8 with height
    // 14.
    const Rectangle arrow(w - ICON_SIZE - insets.right - GAP, insets.top + GAP, ICON_SIZE, innerHeight);
    const Rectangle value(insets.left + GAP, insets.top + GAP, w - ICON_SIZE - insets.left - insets.right - 2 * GAP,
                          innerHeight);
    paintCurrentValue(g, value);
    paintArrow(g, arrow);
}

void ComboBoxUi::paintBackground(Graphics& g)
{
    const int32_t w = m_comboBox->getWidth();
    const int32_t h = m_comboBox->getHeight();
    const Insets insets = m_comboBox->getInsets();
    // The gradient runs from this colour at the top inset to a shade two steps darker at the
    // bottom one, and the fill stays inside the insets so that it does not cover the border.
    const Color c1 = getCurrentBackground();
    const Color c2 = c1.darker().darker();
    Gradient gradient(c1, c2, 0.0, insets.top, 0.0, h - insets.bottom);
    g.setPaintPattern(&gradient);
    g.fillRect(insets.left, insets.top, w - insets.left - insets.right, h - insets.top - insets.bottom);
}

// Paints the selected item through the box's renderer, as a value cell without check mark or side
// margin. With no selection, list or renderer the background stays bare.
void ComboBoxUi::paintCurrentValue(Graphics& g, const Rectangle& bounds)
{
    Object* selected = m_comboBox->getSelectedItem();
    List* list = m_popup != nullptr ? m_popup->getList() : nullptr;
    ListCellRenderer* renderer = m_comboBox->getRenderer();
    if (selected == nullptr || list == nullptr || renderer == nullptr) {
        return;
    }
    const util::Ref<Object> keepItem(selected);
    const util::Ref<ListCellRenderer> keepRenderer(renderer);
    const auto cell = util::Ref<Component>::adopt(
        renderer->getListCellRendererComponent(list, selected, util::INVALID_INDEX, false, false));
    if (!cell) {
        return;
    }
    const Dimension minimum = cell->getMinimumSize();
    const Dimension maximum = cell->getMaximumSize();
    // Fits the cell to the bounds within its own limits: 76 wide with a maximum of 50 gives 50.
    // std::clamp needs a lower limit not above the upper one, so a maximum below the minimum is
    // raised to it.
    cell->setSize(Dimension(std::clamp(double(bounds.getWidth()), minimum.width, std::max(minimum.width, maximum.width)),
                            std::clamp(double(bounds.getHeight()), minimum.height,
                                       std::max(minimum.height, maximum.height))));
    g.translate(bounds.getX(), bounds.getY());
    cell->paint(g);
    // Undoes the shift, so that the arrow is painted in the box's own coordinates.
    g.translate(-bounds.getX(), -bounds.getY());
}

void ComboBoxUi::paintArrow(Graphics& g, const Rectangle& bounds)
{
    // Set first, because the arrow icon fills with the current colour.
    g.setColor(m_comboBox->getForegroundColor());
    // Centres the icon: bounds at y = 8 with height 14 put it at 8 + (14 - 8) / 2 = 11.
    m_arrowIcon->paint(g, bounds.getX() + (bounds.getWidth() - ICON_SIZE) / 2,
                       bounds.getY() + (bounds.getHeight() - ICON_SIZE) / 2);
}

} // namespace ui
