#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "plg/view/BaseVstView.h"
#include "vst3/FObject.h"
#include "vst3/IPlugView.h"

namespace platform {
class RunLoop;
}

namespace plg {

class EditorThread;
class Vst3RunLoop;

// The editor as a VST3 host sees it. On Linux the host passes an X11 window id
// ("X11EmbedWindowID") and runs our timers and X events from its IRunLoop, which the frame or
// else the host context answers; the frame is set before attached. The host's thread is then the editor's main thread.
// A host whose frame answers no IRunLoop gets the editor on a thread of ours (EditorThread):
// the document lives there, the host's calls are handed to it and waited for, and the requests
// to the host (resizeView) come from it.
class Vst3View : public Steinberg::FObject, public Steinberg::IPlugView, public BaseVstView {
public:
    Vst3View(ControllerDelegate* delegate, ViewFactory* factory);
    ~Vst3View() override;

    Steinberg::tresult attached(void* parent, Steinberg::FIDString type) override;
    Steinberg::tresult canResize() override;
    Steinberg::tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;
    Steinberg::tresult getSize(Steinberg::ViewRect* size) override;
    Steinberg::tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
    Steinberg::tresult onFocus(Steinberg::TBool state) override;
    Steinberg::tresult onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    Steinberg::tresult onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    Steinberg::tresult onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult onWheel(float distance) override;
    // Closes the editor and gives the host back every timer and handler it registered.
    Steinberg::tresult removed() override;
    Steinberg::tresult setFrame(Steinberg::IPlugFrame* frame) override;
    // The context the host initialized the adaptor with (retained; may be null): where a host
    // may offer its run loop instead of the frame.
    void setHostContext(Steinberg::FUnknown* context);

    void componentResized(ui::ComponentEvent& event) override;
    void requestResize(int32_t width, int32_t height) override;

    // A VST3 virtual key code as the toolkit's key code (KeyEvent::CHAR_UNDEFINED when unmapped),
    // and VST3 modifier bits as the toolkit's.
    static int32_t convertKeyCode(int32_t vst3KeyCode);
    static uint32_t convertModifiers(int32_t vst3Modifiers);

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(Vst3View, FObject)

private:
    // The X11 editor's main thread and run loop: the host's loop on this thread, else a thread
    // of ours (logged). False when the host's loop refuses us.
    bool installRunLoop();
    // True, logged, when a host calls from another thread than the one whose loop runs the editor.
    bool onWrongThread(const char* call) const;
    // Runs the task on the editor's main thread: here, or on our thread and waited for.
    void onMainThread(const std::function<void()>& task);
    // The open panel's size, for the host's getSize without a trip to our thread.
    void storeSize();
    // removed() from inside resizeView, under the script that resized the panel: the document,
    // the loop bridge and our thread go in a task on the editor's loop, once the script returns.
    void removeAfterScript();

    std::atomic<Steinberg::IPlugFrame*> m_frame{nullptr};
    Steinberg::FUnknown* m_hostContext = nullptr;
    // The thread's shared bridge while attached with the host's loop.
    Vst3RunLoop* m_hostLoop = nullptr;
    // The thread that attached the editor over m_hostLoop.
    std::thread::id m_attachingThread;
    std::atomic<EditorThread*> m_thread{nullptr};
    std::atomic<int32_t> m_width{0};
    std::atomic<int32_t> m_height{0};
};

} // namespace plg
