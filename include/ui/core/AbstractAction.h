/*
 * Gives the Action interface its storage, so a concrete action need only override actionPerformed.
 * The inline getters read the members directly and compute nothing, so whoever shows an action has
 * to ask again to see a changed text, key or enabled state.
 */
#pragma once

#include "ui/core/Action.h"
#include "util/CString.h"
#include "util/Ref.h"

namespace ui {

// An action that stores its texts (copies), icon (retained) and keys, and does nothing when
// performed: subclasses say what it does. No change is announced. Main thread.
class AbstractAction : public Action {
public:
    AbstractAction();
    // A null name stays null.
    explicit AbstractAction(const char* name);
    AbstractAction(const char* name, Icon* icon);
    ~AbstractAction() override;
    AbstractAction(const AbstractAction&) = delete;
    AbstractAction& operator=(const AbstractAction&) = delete;

    void actionPerformed(ActionEvent& event) override;

    KeyStroke getAcceleratorKey() const override { return m_acceleratorKey; }
    KeyStroke getActionCommandKey() const override { return m_actionCommandKey; }
    // Points into the stored text, so fetch it again after setLongDescription instead of keeping
    // it; the name and short description work alike.
    const char* getLongDescription() const override { return m_longDescription.getCString(); }
    KeyStroke getMnemonicKey() const override { return m_mnemonicKey; }
    const char* getName() const override { return m_name.getCString(); }
    const char* getShortDescription() const override { return m_shortDescription.getCString(); }
    // Lends the icon without adding a reference; a caller that keeps it beyond the next
    // setSmallIcon must retain it.
    Icon* getSmallIcon() const override { return m_smallIcon.get(); }
    bool isEnabled() const override { return m_enabled; }
    void setAcceleratorKey(const KeyStroke& key) override;
    void setActionCommandKey(const KeyStroke& key) override;
    void setEnabled(bool enabled) override;
    void setLongDescription(const char* text) override;
    void setMnemonicKey(const KeyStroke& key) override;
    void setName(const char* name) override;
    void setShortDescription(const char* text) override;
    void setSmallIcon(Icon* icon) override;

private:
    util::CString m_name;
    util::CString m_longDescription;
    util::CString m_shortDescription;
    util::Ref<Icon> m_smallIcon;
    KeyStroke m_acceleratorKey;
    KeyStroke m_actionCommandKey;
    KeyStroke m_mnemonicKey;
    // An action starts enabled, so only those that begin unavailable need setEnabled(false).
    bool m_enabled = true;
};

} // namespace ui
