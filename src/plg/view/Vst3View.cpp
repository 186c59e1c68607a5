#include "plg/view/Vst3View.h"

#include <array>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/MacKeyCode.h"
#include "platform/RunLoop.h"
#include "plg/view/EditorThread.h"
#include "plg/view/Vst3RunLoop.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/document/Document.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Log.h"
#include "vst3/IRunLoop.h"
#include "vst3/KeyCodes.h"

namespace plg {

using namespace Steinberg;

namespace {

// The view whose requestResize is in the host's resizeView on this thread, if any.
thread_local const Vst3View* t_resizing = nullptr;

bool typeIs(FIDString type, FIDString name)
{
    return type != nullptr && std::strcmp(type, name) == 0;
}

// By VST3 virtual key code, from 1 (KEY_BACK) to 57 (KEY_EQUALS): the macOS key codes; NONE for
// keys without one (clear, next, select, help and the keypad).
constexpr std::array<uint8_t, KEY_EQUALS + 1> KEY_CODES = [] {
    using M = platform::MacKeyCode;
    std::array<uint8_t, KEY_EQUALS + 1> codes{};
    codes.fill(M::NONE);
    const std::pair<int32_t, int32_t> keys[] = {{KEY_BACK, M::KEY_BACKSPACE}, {KEY_TAB, M::KEY_TAB},
        {KEY_RETURN, M::KEY_RETURN}, {KEY_PAUSE, M::KEY_F15}, {KEY_ESCAPE, M::KEY_ESCAPE}, {KEY_SPACE, M::KEY_SPACE},
        {KEY_END, M::KEY_END}, {KEY_HOME, M::KEY_HOME}, {KEY_LEFT, M::KEY_LEFT}, {KEY_UP, M::KEY_UP},
        {KEY_RIGHT, M::KEY_RIGHT}, {KEY_DOWN, M::KEY_DOWN}, {KEY_PAGEUP, M::KEY_PAGE_UP},
        {KEY_PAGEDOWN, M::KEY_PAGE_DOWN}, {KEY_PRINT, M::KEY_F13}, {KEY_ENTER, M::KEY_RETURN},
        {KEY_SNAPSHOT, M::KEY_F13}, {KEY_INSERT, M::KEY_INSERT}, {KEY_DELETE, M::KEY_DELETE}, {KEY_F1, M::KEY_F1},
        {KEY_F2, M::KEY_F2}, {KEY_F3, M::KEY_F3}, {KEY_F4, M::KEY_F4}, {KEY_F5, M::KEY_F5}, {KEY_F6, M::KEY_F6},
        {KEY_F7, M::KEY_F7}, {KEY_F8, M::KEY_F8}, {KEY_F9, M::KEY_F9}, {KEY_F10, M::KEY_F10}, {KEY_F11, M::KEY_F11},
        {KEY_F12, M::KEY_F12}, {KEY_NUMLOCK, M::KEY_NUM_LOCK}, {KEY_SCROLL, M::KEY_SCROLL},
        {KEY_SHIFT, M::KEY_LEFT_SHIFT}, {KEY_CONTROL, M::KEY_LEFT_CONTROL}, {KEY_ALT, M::KEY_APPLE},
        {KEY_EQUALS, M::KEY_EQUAL}};
    for (const auto& [vst3, mac] : keys) {
        codes[vst3] = static_cast<uint8_t>(mac);
    }
    return codes;
}();

// A key without a virtual key code is a character key, known by its character: the key that types
// an ASCII character on an unshifted layout, so that shortcuts such as Ctrl+C reach the editor.
int32_t keyCodeOf(char16 key, int16 keyCode)
{
    const int32_t code = Vst3View::convertKeyCode(keyCode);
    if (code != ui::KeyEvent::CHAR_UNDEFINED || keyCode != 0 || key < 0x20 || key > 0x7e) {
        return code;
    }
    const char16 unshifted = key >= 'A' && key <= 'Z' ? static_cast<char16>(key - 'A' + 'a') : key;
    return platform::MacKeyCode::fromKeySym(unshifted); // NONE is CHAR_UNDEFINED
}

} // namespace

int32_t Vst3View::convertKeyCode(int32_t vst3KeyCode)
{
    return vst3KeyCode >= KEY_BACK && vst3KeyCode <= KEY_EQUALS ? KEY_CODES[vst3KeyCode] : ui::KeyEvent::CHAR_UNDEFINED;
}

uint32_t Vst3View::convertModifiers(int32_t vst3Modifiers)
{
    uint32_t modifiers = 0;
    modifiers |= (vst3Modifiers & kShiftKey) != 0 ? ui::EVENT_MODIFIER_SHIFT : 0u;
    modifiers |= (vst3Modifiers & kAlternateKey) != 0 ? ui::EVENT_MODIFIER_ALT : 0u;
    modifiers |= (vst3Modifiers & kCommandKey) != 0 ? ui::EVENT_MODIFIER_META : 0u;
    modifiers |= (vst3Modifiers & kControlKey) != 0 ? ui::EVENT_MODIFIER_CONTROL : 0u;
    return modifiers;
}

Vst3View::Vst3View(ControllerDelegate* delegate, ViewFactory* factory) : BaseVstView(delegate, factory)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3View::Vst3View" << " this=" << static_cast<void*>(this)
                                    << " thread=" << std::this_thread::get_id()
                                    << " delegate=" << static_cast<void*>(delegate)
                                    << " viewFactory=" << static_cast<void*>(factory);
}

Vst3View::~Vst3View()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3View::~Vst3View" << " this=" << static_cast<void*>(this)
                                    << " thread=" << std::this_thread::get_id();
    if (onWrongThread("~Vst3View")) {
        // The editor lives on the host's loop of the thread that attached it: it goes there.
        ui::Document* document = takeDocument();
        Vst3RunLoop* bridge = std::exchange(m_hostLoop, nullptr);
        bridge->getRunLoop().post([document, bridge] {
            delete document;
            Vst3RunLoop::release(bridge);
        });
    } else {
        removed();
    }
    if (m_hostContext != nullptr) {
        m_hostContext->release();
    }
}

void Vst3View::setHostContext(FUnknown* context)
{
    if (context != nullptr) {
        context->addRef();
    }
    if (m_hostContext != nullptr) {
        m_hostContext->release();
    }
    m_hostContext = context;
}

tresult Vst3View::isPlatformTypeSupported(FIDString type)
{
    return typeIs(type, kPlatformTypeNSView) || typeIs(type, kPlatformTypeX11EmbedWindowID) ? kResultTrue
                                                                                           : kResultFalse;
}

tresult Vst3View::attached(void* parent, FIDString type)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3View::attached" << " this=" << static_cast<void*>(this)
                                    << " thread=" << std::this_thread::get_id() << " parent=" << parent;
    if (type == nullptr) {
        return kResultFalse;
    }
    if (typeIs(type, kPlatformTypeX11EmbedWindowID)) {
        if (onWrongThread("attached")) {
            return kResultFalse;
        }
        if (isOpen()) {
            removed();
        }
        // The loop is in place before the document's scripts can start timers.
        if (!installRunLoop()) {
            return kResultFalse;
        }
        m_attachingThread = std::this_thread::get_id();
        bool opened = false;
        onMainThread([&] {
            opened = open(parent, ui::NATIVE_PEER_TYPE_NSVIEW, true);
            if (opened) {
                storeSize();
            }
        });
        if (!opened) {
            removed();
            return kResultFalse;
        }
        return kResultOk;
    }
    if (typeIs(type, kPlatformTypeHIView) || typeIs(type, kPlatformTypeNSView) || typeIs(type, kPlatformTypeHWND)) {
        if (isOpen()) {
            removed();
        }
        return open(parent, ui::NATIVE_PEER_TYPE_NSVIEW, false) ? kResultOk : kResultFalse;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3View: invalid native peer type '" << type << "'.";
    return kResultFalse;
}

// The host's loop and our timers on it belong to the thread that attached the view: the VST3
// rules keep a host on that thread, and a host that breaks them is refused rather than obeyed.
bool Vst3View::onWrongThread(const char* call) const
{
    if (m_hostLoop == nullptr || std::this_thread::get_id() == m_attachingThread) {
        return false;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3View: " << call << " called on another thread than the one that "
                                       "attached the editor; refused.";
    return true;
}

bool Vst3View::installRunLoop()
{
    Vst3RunLoop::release(std::exchange(m_hostLoop, nullptr));
    Linux::IRunLoop* hostLoop = nullptr;
    FUnknown* offers[] = {m_frame.load(), m_hostContext};
    for (FUnknown* offer : offers) {
        void* object = nullptr;
        if (hostLoop == nullptr && offer != nullptr && offer->queryInterface(Linux::IRunLoop::iid, &object) == kResultOk
            && object != nullptr) {
            hostLoop = static_cast<Linux::IRunLoop*>(object);
        }
    }
    if (hostLoop == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_INFO) << "Vst3View: the host offers no run loop; the editor runs its own.";
        if (m_thread.load() == nullptr) {
            m_thread = EditorThread::acquire();
        }
        return true;
    }
    // Shared with the other editors on this thread: the first one's loop serves them all.
    m_hostLoop = Vst3RunLoop::acquire(hostLoop);
    hostLoop->release();
    return m_hostLoop != nullptr;
}

void Vst3View::onMainThread(const std::function<void()>& task)
{
    if (EditorThread* thread = m_thread.load()) {
        thread->call(task);
    } else {
        task();
    }
}

void Vst3View::storeSize()
{
    ui::Document* document = getDocument();
    ui::NativePanel* panel = document != nullptr ? document->getNativePanel() : nullptr;
    const ui::Rectangle bounds = panel != nullptr ? panel->getNativeBounds() : ui::Rectangle();
    m_width = bounds.getWidth();
    m_height = bounds.getHeight();
}

tresult Vst3View::removed()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3View::removed" << " this=" << static_cast<void*>(this)
                                    << " thread=" << std::this_thread::get_id();
    if (onWrongThread("removed")) {
        return kResultFalse;
    }
    if (t_resizing == this && platform::RunLoop::current() != nullptr) {
        removeAfterScript();
        return kResultOk;
    }
    onMainThread([this] { close(); });
    // After the document: its window and timers leave the loop, which goes with the last view.
    Vst3RunLoop::release(std::exchange(m_hostLoop, nullptr));
    if (EditorThread* thread = m_thread.exchange(nullptr)) {
        EditorThread::release(thread);
    }
    return kResultOk;
}

void Vst3View::removeAfterScript()
{
    UTIL_LOG(util::LOG_LEVEL_INFO) << "Vst3View: the host closed the editor from inside resizeView; it closes once "
                                      "the script that resized it returns.";
    ui::Document* document = takeDocument();
    Vst3RunLoop* bridge = std::exchange(m_hostLoop, nullptr);
    EditorThread* thread = m_thread.exchange(nullptr);
    // Tasks run from the top of the loop, where no script runs. A bridge released there goes
    // once the loop's run returns; our thread, released on itself, ends its loop.
    platform::RunLoop::current()->post([document, bridge, thread] {
        delete document;
        Vst3RunLoop::release(bridge);
        EditorThread::release(thread);
    });
}

tresult Vst3View::getSize(ViewRect* size)
{
    if (size == nullptr) {
        return kResultFalse;
    }
    int32_t width = 0;
    int32_t height = 0;
    EditorThread* thread = m_thread.load();
    if (thread != nullptr && !thread->isCurrent() && isOpen()) {
        // Kept by our thread: a host may ask while that thread waits for it.
        width = m_width;
        height = m_height;
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "BaseVstView::getSize width=" << width << " height=" << height;
    } else {
        BaseVstView::getSize(width, height);
    }
    size->left = 0;
    size->top = 0;
    size->right = width;
    size->bottom = height;
    return kResultOk;
}

tresult Vst3View::onKeyDown(char16 key, int16 keyCode, int16 modifiers)
{
    bool handled = false;
    // Only ASCII passes as a character: the low byte of another code unit is a different one.
    const char character = key <= 0x7f ? static_cast<char>(key) : '\0';
    onMainThread([&] { handled = keyPressed(character, keyCodeOf(key, keyCode), convertModifiers(modifiers)); });
    return handled ? kResultTrue : kResultFalse;
}

tresult Vst3View::onKeyUp(char16 key, int16 keyCode, int16 modifiers)
{
    bool handled = false;
    onMainThread([&] { handled = keyReleased(keyCodeOf(key, keyCode), convertModifiers(modifiers)); });
    return handled ? kResultTrue : kResultFalse;
}

tresult Vst3View::setFrame(IPlugFrame* frame)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3View::setFrame" << " this=" << static_cast<void*>(this)
                                    << " thread=" << std::this_thread::get_id()
                                    << " frame=" << static_cast<void*>(frame);
    m_frame = frame;
    return kResultOk;
}

tresult Vst3View::onWheel(float)
{
    return kResultOk;
}

tresult Vst3View::onSize(ViewRect* newSize)
{
    // The editor keeps the size its panel has; a host's size is only checked.
    if (newSize == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3View: the host gave no size.";
        return kInvalidArgument;
    }
    const int64_t width = static_cast<int64_t>(newSize->right) - newSize->left;
    const int64_t height = static_cast<int64_t>(newSize->bottom) - newSize->top;
    if (width < 0 || height < 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3View: the host gave an invalid size (" << width << " x " << height
                                          << ").";
        return kInvalidArgument;
    }
    return kResultOk;
}

tresult Vst3View::onFocus(TBool)
{
    return kResultOk;
}

tresult Vst3View::canResize()
{
    return kResultFalse;
}

tresult Vst3View::checkSizeConstraint(ViewRect*)
{
    return kResultFalse;
}

void Vst3View::componentResized(ui::ComponentEvent& event)
{
    storeSize();
    BaseVstView::componentResized(event);
}

void Vst3View::requestResize(int32_t width, int32_t height)
{
    IPlugFrame* frame = m_frame.load();
    if (frame == nullptr) {
        return;
    }
    ViewRect rect{0, 0, width, height};
    // A host may remove, and even release, the view from inside resizeView while the script
    // that resized the panel still runs: removed() then leaves the teardown to the loop
    // (removeAfterScript), and nothing here touches the view after the call.
    const Vst3View* outer = std::exchange(t_resizing, this);
    const tresult result = frame->resizeView(this, &rect);
    t_resizing = outer;
    if (result != kResultOk) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3View: the host refused to resize the editor to " << width << " x "
                                          << height << ".";
    }
}

tresult Vst3View::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IPlugView>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace plg
