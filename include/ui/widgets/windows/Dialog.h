#pragma once

#include "ui/widgets/windows/Window.h"
#include "ui/widgets/windows/WindowListener.h"

namespace ui {

// A titled window that can run modally: a modal dialog's show runs a nested loop of the thread's
// run loop (timers, tasks and our X connections keep being served) and returns once the dialog
// is hidden, disposed or closed by the window manager. Modal runs nest. Main thread.
// It listens to its own window for itself: the script modules do not see it as a listener.
class Dialog : public Window
#ifndef SWIG
    , public WindowListener
#endif
{
public:
    Dialog();
    explicit Dialog(NativePanel* owner, const char* title = nullptr, bool modal = true);
    explicit Dialog(Window* owner, const char* title = nullptr, bool modal = true);
    Dialog(const char* title, bool modal = true);
    ~Dialog() override;

    // Stops this dialog's modal run first.
    void dispose() override;
    void hide() override;
    // Not modal: the window's show. Modal: shows the window and runs until stopped; no opened
    // event. Without a native window, or without a run loop on the thread (logged), nothing
    // runs. The run's set-up (layout, showing the window) is the calling script's time: when
    // the script's call has none left before or after it, no run starts (cancel, logged). While
    // the editor closes (the owner panel's, or for a dialog without one any panel's of the
    // thread) a run answers at once (cancel, logged).
    void show() override;

    bool isModal() const { return m_modal; }
    // Takes effect at the next show.
    void setModal(bool modal) { m_modal = modal; }
    // Whether no modal run of this dialog is going on.
    bool isLoopIdle() const { return m_loopIdle; }

    // Modal runs going on in this thread, nested ones counted.
    static int getModalRunDepth();
    // Seconds this thread has spent in modal runs so far (nested ones once): the user's time,
    // which callers that measure their own take out.
    static double getModalWaitSeconds();
    // Told as each modal run starts (true) and ends (false) on the calling thread, so that the
    // script runtime can keep the user's time off the script that asked. One for the process.
    using ModalRunHook = void (*)(bool starting);
    static void setModalRunHook(ModalRunHook hook);

    void windowActivated(WindowEvent& event) override;
    void windowClosed(WindowEvent& event) override;
    // Stops the modal run.
    void windowClosing(WindowEvent& event) override;
    void windowDeactivated(WindowEvent& event) override;
    void windowDeiconified(WindowEvent& event) override;
    void windowIconified(WindowEvent& event) override;
    void windowOpened(WindowEvent& event) override;

private:
    void init(const char* title, bool modal);
    void stopModal();
    // Grows the dialog to its content and moves it inside the screen, so that a user can reach
    // what it asks.
    void fitOnScreen();
    // Whether the editor the dialog would ask for is closing.
    bool isEditorClosing() const;
    // Whether the running script call (util::CallDeadline) has time left; logged when not.
    static bool callHasTimeLeft(const char* step);

    bool m_modal = true;
    bool m_loopIdle = true;
};

} // namespace ui
