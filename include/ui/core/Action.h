#pragma once

#include "ui/core/ActionListener.h"
#include "ui/core/KeyStroke.h"

namespace ui {

class Icon;

// An action behind buttons, menu items and scripts: what it does and how it is named and
// reached. Not reference counted: its creator owns it. Main thread.
class Action : public ActionListener {
public:
    ~Action() override;

    virtual KeyStroke getAcceleratorKey() const = 0;
    virtual KeyStroke getActionCommandKey() const = 0;
    // Texts and the icon are not retained for the caller; null when not set.
    virtual const char* getLongDescription() const = 0;
    virtual KeyStroke getMnemonicKey() const = 0;
    virtual const char* getName() const = 0;
    virtual const char* getShortDescription() const = 0;
    virtual Icon* getSmallIcon() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setAcceleratorKey(const KeyStroke& key) = 0;
    virtual void setActionCommandKey(const KeyStroke& key) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setLongDescription(const char* text) = 0;
    virtual void setMnemonicKey(const KeyStroke& key) = 0;
    virtual void setName(const char* name) = 0;
    virtual void setShortDescription(const char* text) = 0;
    virtual void setSmallIcon(Icon* icon) = 0;
};

} // namespace ui
