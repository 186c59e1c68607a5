/*
 * Stores what describes an action: its texts, key strokes, icon and enabled flag. The setters just
 * store and notify nobody, and actionPerformed does nothing here, so a derived class has to supply
 * the work.
 */
#include "ui/core/AbstractAction.h"

#include <utility>

#include "ui/graphics/Icon.h"

namespace ui {

namespace {

// Equal texts (or both null) keep the stored copy.
void replaceText(util::CString& stored, const char* text)
{
    // The pointer test comes first: it settles the case of both being null and that of the stored
    // pointer being passed back, without building a temporary.
    if (text == stored.getCString() || util::CString(text) == stored) {
        return;
    }
    stored = util::CString(text);
}

} // namespace

AbstractAction::AbstractAction() = default;

AbstractAction::AbstractAction(const char* name) : m_name(name) {}

AbstractAction::AbstractAction(const char* name, Icon* icon) : m_name(name), m_smallIcon(icon) {}

AbstractAction::~AbstractAction() = default;

void AbstractAction::actionPerformed(ActionEvent&) {}

void AbstractAction::setAcceleratorKey(const KeyStroke& key) { m_acceleratorKey = key; }
void AbstractAction::setActionCommandKey(const KeyStroke& key) { m_actionCommandKey = key; }
void AbstractAction::setMnemonicKey(const KeyStroke& key) { m_mnemonicKey = key; }
void AbstractAction::setEnabled(bool enabled) { m_enabled = enabled; }
// The text setters go through replaceText, so setting an equal text again leaves the stored string
// in place.
void AbstractAction::setLongDescription(const char* text) { replaceText(m_longDescription, text); }
void AbstractAction::setName(const char* name) { replaceText(m_name, name); }
void AbstractAction::setShortDescription(const char* text) { replaceText(m_shortDescription, text); }

void AbstractAction::setSmallIcon(Icon* icon)
{
    m_smallIcon.reset(icon);
}

} // namespace ui
