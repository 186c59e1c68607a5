#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "plg/ControllerDelegate.h"
#include "ui/core/ComponentListener.h"
#include "ui/platform/NativePeer.h"
#include "util/Ref.h"

namespace ui {
class Document;
}

namespace platform {
class RunLoop;
}

namespace plg {

class ViewFactory;

// The platform-neutral core of the plug-in editor: asks the view factory for the editor
// document, puts its native panel into the host's parent window and asks the host to resize
// when the panel's native bounds change. A change that the host makes (a parameter, a restored
// state) runs the script's global function `controllerChanged`, if it has one, and records a
// frame at once, so that it shows at the next display refresh. Main thread.
class BaseVstView : public ui::ComponentListener, private ControllerDelegate::ChangeListener {
public:
    // Retains both (either may be null).
    BaseVstView(ControllerDelegate* delegate, ViewFactory* factory);
    ~BaseVstView() override;
    BaseVstView(const BaseVstView&) = delete;
    BaseVstView& operator=(const BaseVstView&) = delete;

    // Opens the document in the parent: an X11 window id (the value of the pointer) for a child
    // window, or a native view of our own peers. Failures are logged and leave the view closed.
    bool open(void* parent, ui::NativePeerType kind, bool x11Child);
    // Deletes the document, which destroys its panel and child window, and closes the windows
    // opened for the panel. During a modal dialog's run the document goes from the top of the
    // loop once the run has returned. Closed: nothing.
    void close();
    bool isOpen() const { return m_document != nullptr; }
    ui::Document* getDocument() const { return m_document; }

    // The panel's native size while open, else the factory's preferred size (0 x 0 without).
    void getSize(int32_t& width, int32_t& height) const;

    void componentHidden(ui::ComponentEvent& event) override;
    void componentMoved(ui::ComponentEvent& event) override;
    void componentResized(ui::ComponentEvent& event) override;
    void componentShown(ui::ComponentEvent& event) override;

    // Host keys for the panel's open menu or focus owner; true when one of them took the key.
    // Keys that cannot be delivered (closed, or a panel not yet in a window) are not handled, so
    // that the host keeps its shortcuts.
    bool keyPressed(char character, int32_t keyCode, uint32_t modifiers);
    bool keyReleased(int32_t keyCode, uint32_t modifiers);

    virtual void requestResize(int32_t width, int32_t height) = 0;

protected:
    // Takes the open document out of the view without deleting it (null when closed): the view
    // is closed, its windows are disposed, and the caller deletes the document once no script
    // of it runs.
    ui::Document* takeDocument();

private:
    // Any thread: posts showChanges to the view's loop, once until it ran.
    void controllerChanged() override;
    // Main thread.
    void showChanges();

    // What a posted task needs after the view may have gone; `open` is read on the main thread.
    struct Notice {
        std::atomic<bool> posted{false};
        bool open = false;
    };

    util::Ref<ControllerDelegate> m_delegate;
    util::Ref<ViewFactory> m_factory;
    ui::Document* m_document = nullptr;
    platform::RunLoop* m_loop = nullptr;
    std::shared_ptr<Notice> m_notice;
};

} // namespace plg
