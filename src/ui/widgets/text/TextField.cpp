/*
 * Adds to TextComponent a horizontal scroll offset, action events on Return, mouse selection and a
 * popup with Cut, Copy and Paste. Positions come from the TextFieldUi delegate, which turns byte
 * indexes into x coordinates and back. Caret moves and drags use them, then change m_scrollOffset
 * through setScrollOffset, and the delegate reads that offset in its next calculation. With no
 * delegate of that type, presses and drags go to the base class and the offset has no upper limit.
 */
#include "ui/widgets/text/TextField.h"

#include <algorithm>
#include <cstring>

#include "ui/core/ActionEvent.h"
#include "ui/core/Event.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "ui/widgets/text/TextFieldBorder.h"
#include "ui/widgets/text/TextFieldUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

// The sample whose width, divided by its length, is one column.
constexpr const char* COLUMN_SAMPLE = "mmmmmmmmmm";
constexpr int32_t COLUMN_SAMPLE_LENGTH = 10;

} // namespace

TextField::TextField(const char* text, int32_t columns)
    : TextComponent(text), m_editMenu(util::Ref<PopupMenu>::adopt(new PopupMenu())),
      m_copyItem(util::Ref<MenuItem>::adopt(new MenuItem("Copy"))),
      m_cutItem(util::Ref<MenuItem>::adopt(new MenuItem("Cut"))),
      m_pasteItem(util::Ref<MenuItem>::adopt(new MenuItem("Paste"))), m_columns(columns)
{
    // The field listens to its own items, so a menu choice comes back through actionPerformed.
    for (MenuItem* item : {m_cutItem.get(), m_copyItem.get(), m_pasteItem.get()}) {
        item->addActionListener(this);
        m_editMenu->add(item);
    }
    setUi(util::Ref<TextFieldUi>::adopt(new TextFieldUi()).get());
    setBorder(util::Ref<TextFieldBorder>::adopt(new TextFieldBorder()).get());
}

TextField::TextField(const char* text) : TextField(text, 10) {}

TextField::TextField() : TextField(nullptr, 10) {}

TextField::~TextField()
{
    // The look leaves while the field is still whole.
    setUi(nullptr);
    m_editMenu->setInvoker(nullptr);
}

// The open menu holds the field as its invoker: it lets go when the field leaves its tree.
void TextField::removeNotify()
{
    // Clearing the invoker may drop the last reference to the field, and the base class call below
    // still needs it.
    const util::Ref<TextField> keepSelf(this);
    if (m_editMenu->getInvoker() == this) {
        m_editMenu->setVisible(false);
        m_editMenu->setInvoker(nullptr);
    }
    TextComponent::removeNotify();
}

// --- action events ---

void TextField::addActionListener(ActionListener* listener) { m_actionListeners.addListener(listener); }

void TextField::removeActionListener(ActionListener* listener) { m_actionListeners.removeListener(listener); }

bool TextField::isActionListener(ActionListener* listener) const
{
    for (uint32_t i = 0; i < m_actionListeners.getListenerCount(); ++i) {
        if (m_actionListeners.getListener(i) == listener) {
            return true;
        }
    }
    return false;
}

void TextField::postActionEvent()
{
    // A listener may release the field while the event is being delivered.
    const util::Ref<TextField> keepSelf(this);
    ActionEvent event(this, 0.0, 0, getText());
    m_actionListeners.deliver([&event](ActionListener* listener) { listener->actionPerformed(event); });
}

void TextField::actionPerformed(ActionEvent& event)
{
    // Items are told apart by identity, not by label; an event from another source does nothing.
    const Object* source = event.getSource();
    if (source == m_cutItem.get()) {
        cut();
    } else if (source == m_copyItem.get()) {
        copy();
    } else if (source == m_pasteItem.get()) {
        paste();
    }
}

// --- properties ---

int32_t TextField::getColumnWidth() const
{
    const Graphics* g = getGraphics();
    if (g == nullptr) {
        return 0;
    }
    // The sample width is truncated before the integer division: 87.6 becomes 87, which gives a
    // column of 8.
    return static_cast<int32_t>(g->getStringBounds(getFont(), COLUMN_SAMPLE).width) / COLUMN_SAMPLE_LENGTH;
}

void TextField::setHorizontalAlignment(HorizontalAlignment alignment)
{
    // Callers may cast a plain integer to the enum, so the range is checked before the value is
    // stored.
    if (alignment < 0 || alignment >= ALIGN_HORIZONTAL__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TextField::setHorizontalAlignment: no alignment "
                                          << static_cast<int32_t>(alignment) << ".";
        return;
    }
    if (alignment == m_horizontalAlignment) {
        return;
    }
    m_horizontalAlignment = alignment;
    repaint();
}

// Keeps the offset between 0 and the amount by which text, insets and padding exceed the field's
// width. With text 300 wide, insets of 2, padding of 2 and a width of 200, the largest offset is
// 300 + 4 + 4 - 200 = 108, so 150 is stored as 108 and -5 as 0. Text that fits always gets 0.
void TextField::setScrollOffset(int32_t offset)
{
    int32_t value = offset;
    if (auto* ui = dynamic_cast<TextFieldUi*>(getUi())) {
        const Insets insets = getInsets();
        const int32_t padding = static_cast<int32_t>(ui->getPaddingSize().width);
        // Both positions contain the same alignment shift and current scroll, so their difference
        // is the text width alone.
        const int32_t textWidth = ui->getViewPosition(*this, static_cast<int32_t>(std::strlen(getText())))
            - ui->getViewPosition(*this, 0);
        const int32_t largest = std::max(0, textWidth + insets.left + insets.right + 2 * padding - getWidth());
        value = std::min(value, largest);
    }
    value = std::max(value, 0);
    if (value == m_scrollOffset) {
        return;
    }
    m_scrollOffset = value;
    repaint();
}

// --- text and caret ---

void TextField::setText(const char* text)
{
    // Read before the base call, which may scroll by moving the caret; the old offset is then
    // limited again to suit the new text.
    const int32_t offset = m_scrollOffset;
    TextComponent::setText(text);
    setScrollOffset(offset);
}

void TextField::setCaretPosition(int32_t position)
{
    TextComponent::setCaretPosition(position);
    auto* ui = dynamic_cast<TextFieldUi*>(getUi());
    if (ui == nullptr) {
        return;
    }
    const Insets insets = getInsets();
    const int32_t padding = static_cast<int32_t>(ui->getPaddingSize().width);
    const int32_t w = getWidth();
    // Uses the position the base class settled on, which may differ from the argument.
    const int32_t q = ui->getViewPosition(*this, getCaretPosition());
    if (q < insets.left + padding || q > w - padding - insets.right) {
        // Brings a caret outside the visible band to the middle. With a width of 200, no scroll
        // and q = 260, the new offset is 160 and the caret lands at 100, unless setScrollOffset
        // limits it. Right alignment adds the offset to positions instead of subtracting it, so
        // the sign is reversed.
        const int32_t s = m_scrollOffset;
        setScrollOffset(m_horizontalAlignment == ALIGN_HORIZONTAL_RIGHT ? std::max(0, s + w / 2 - q)
                                                                         : std::max(0, s + q - w / 2));
    }
}

// --- events ---

void TextField::processFocusEvent(FocusEvent& event)
{
    // Tests the current focus state, not the event's kind, so losing the focus leaves the
    // selection alone.
    if (hasFocus()) {
        selectAll();
    }
    TextComponent::processFocusEvent(event);
}

// Returns true for every Return event, even one that posts nothing, so processKeyEvent keeps it
// from the base class.
bool TextField::processReturn(KeyEvent& event)
{
    const char c = event.getKeyChar();
    if (c != 13 && c != 10 && event.getKeyCode() != KeyEvent::KEY_RETURN) {
        return false;
    }
    event.consume();
    // One key press reaches the field as pressed, typed and released: the press posts, and a
    // typed Return without a press before it (a host that sends only the character) posts too.
    bool post = false;
    switch (event.getId()) {
    case KEY_EVENT_TYPE_PRESSED:
        post = true;
        m_returnPosted = true;
        break;
    case KEY_EVENT_TYPE_TYPED:
        post = !m_returnPosted;
        m_returnPosted = false;
        break;
    default:
        // A press whose typed event never came must not silence a later typed Return that arrives
        // alone.
        m_returnPosted = false;
        break;
    }
    if (post) {
        // Listeners run inside postActionEvent and may drop the field, yet selectAll follows.
        const util::Ref<TextField> keepSelf(this);
        postActionEvent();
        selectAll();
    }
    return true;
}

void TextField::processKeyEvent(KeyEvent& event)
{
    if (event.isConsumed() || processReturn(event)) {
        return;
    }
    TextComponent::processKeyEvent(event);
}

void TextField::processMouseEvent(MouseEvent& event)
{
    auto* ui = dynamic_cast<TextFieldUi*>(getUi());
    if (event.getId() != MOUSE_EVENT_TYPE_PRESSED || ui == nullptr) {
        TextComponent::processMouseEvent(event);
        return;
    }
    event.consume();
    if (event.isPopupTrigger()) {
        const bool selection = hasSelection();
        m_cutItem->setEnabled(selection);
        m_copyItem->setEnabled(selection);
        m_editMenu->show(this, event.getX(), event.getY());
        // Leaves before the caret code, so the selection that Cut and Copy will act on survives
        // the press.
        return;
    }
    const int32_t k = ui->getModelPosition(*this, event.getX());
    // A double click wins over Shift; a third click has count 3 and places the caret again.
    if (event.getClickCount() == 2) {
        selectAll();
    } else if (event.isShiftDown()) {
        moveCaretPosition(k);
    } else {
        setCaretPosition(k);
    }
}

void TextField::processMouseMotionEvent(MouseEvent& event)
{
    auto* ui = dynamic_cast<TextFieldUi*>(getUi());
    if (event.getId() != MOUSE_EVENT_TYPE_DRAGGED || ui == nullptr) {
        TextComponent::processMouseMotionEvent(event);
        return;
    }
    event.consume();
    const int32_t x = event.getX();
    moveCaretPosition(ui->getModelPosition(*this, x));
    const int32_t width = getWidth();
    // How far the pointer is outside the field: with a width of 200, x = -8 gives -8, x = 150
    // gives 0 and x = 215 gives 15. Each drag event scrolls by that amount.
    const int32_t overshoot = x <= 0 ? x : (x < width ? 0 : x - width);
    setScrollOffset(m_horizontalAlignment == ALIGN_HORIZONTAL_RIGHT ? m_scrollOffset - overshoot
                                                                     : m_scrollOffset + overshoot);
}

} // namespace ui
