/*
 * Connects a component tree to the platform view that hosts it, and owns the OpenGL context and
 * graphics the tree is drawn with. Attaching the view builds the context and detaching tears it
 * down; draw, reshape, visibility and input calls become repaints, listener notices and dispatcher
 * events. The component's Global lives from addNotify to removeNotify, which follow the context's
 * life, so input outside that span finds no dispatcher and goes unhandled. Context, graphics and
 * drawable change under the view lock, which is taken first where the context's own lock is needed
 * too. Component coordinates are view coordinates divided by m_scale.
 */
#include "ui/widgets/windows/CocoaPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/GlContext.h"
#include "platform/PeerView.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/Event.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/ToolTipRegistry.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/platform/AutoLock.h"
#include "ui/platform/Context.h"
#include "ui/platform/PixelFormatAttributes.h"
#include "ui/widgets/windows/NativePanel.h"
#include "ui/widgets/windows/Window.h"
#include "util/ClassPair.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

// The run-time class, made when the module loads and disposed at exit.
struct ViewClass {
    util::ClassPair* pair = util::allocate_unique_class_pair(nullptr, "UICocoaPanel", 0);
    // A static destructor, not an exit handler: it runs when the module is unloaded, before its
    // code goes away.
    ~ViewClass() { util::dispose_class_pair(std::exchange(pair, nullptr)); }
    static ViewClass& instance()
    {
        static ViewClass viewClass;
        return viewClass;
    }
};

// Binding this reference while the module's statics are set up makes instance() run then, so the
// class is created at load and not at the first getClass().
const ViewClass& s_viewClass = ViewClass::instance();

std::thread::id thisThread() { return std::this_thread::get_id(); }

// A missing link gives null: no panel, no Global, or a Global without a dispatcher. A NativePanel
// gets its Global in addNotify and drops it in removeNotify, so callers look the dispatcher up
// again after running handlers instead of keeping the pointer.
EventDispatcher* dispatcherOf(const NativePanel* panel)
{
    const Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
    return global != nullptr ? global->getEventDispatcher() : nullptr;
}

RepaintManager* repaintManagerOf(const NativePanel* panel)
{
    const Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
    return global != nullptr ? global->getRepaintManager() : nullptr;
}

void hideToolTipOf(const NativePanel* panel)
{
    const Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
    if (ToolTipRegistry* tips = global != nullptr ? global->getToolTipRegistry() : nullptr) {
        tips->hideToolTip();
    }
}

// Different also when either is NaN.
bool differs(double a, double b) { return !(a == b); }

} // namespace

// m_frame is the frame last reported to component listeners. The first reshape compares the peer's
// frame with the one given here.
CocoaPanel::CocoaPanel(const Rectangle& frame) : m_frame(frame) {}

CocoaPanel::~CocoaPanel()
{
    // The context goes while the peer whose window it draws on still exists. The peer then loses
    // its client before it is released, so it cannot call back into a half-destroyed panel.
    destroyContext();
    if (m_peer != nullptr) {
        m_peer->setClient(nullptr);
        m_peer.reset();
    }
    m_component.reset();
}

const util::ClassPair* CocoaPanel::getClass() { return s_viewClass.pair; }

// Takes ownership of the new peer and releases the previous one. The old peer is detached while
// this object is still its client, so the panel can still hear of it; destroyContext then returns
// at once if the context is already gone.
void CocoaPanel::setPeerView(std::unique_ptr<platform::PeerView> peer)
{
    if (m_peer != nullptr) {
        if (m_peer->isAttached()) {
            m_peer->detach();
        }
        destroyContext();
        m_peer->setClient(nullptr);
    }
    m_peer = std::move(peer);
    if (m_peer != nullptr) {
        // NativePanel::setMemoryBudget reaches just the peer present at that moment, so a peer
        // that comes later has to be given the component's budget here.
        m_peer->setMemoryBudget(m_component ? m_component->getMemoryBudget() : nullptr);
        m_peer->setClient(this);
        // A peer that was already in a window when handed over had no client to tell then, so the
        // attach step is run for it here.
        if (m_peer->isAttached()) {
            peerAttached();
        }
    }
}

// Holds the view lock until endDraw, which the same thread has to call. Meanwhile reshape cannot
// resize the graphics and destroyContext cannot take the context away. NativePanel::beginDraw
// calls this under its peer lock, so code holding the view lock must not go for the peer lock.
void CocoaPanel::beginDraw()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "UICocoaPanel_beginDraw: self=" << this << " thread=" << thisThread();
    m_viewLock.lock();
}

void CocoaPanel::endDraw()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG4) << "UICocoaPanel_endDraw: self=" << this << " thread=" << thisThread();
    m_viewLock.unlock();
}

// The panel and its NativePanel hold references to each other. NativePanel::dispose breaks that
// cycle by calling this with null, so without a dispose neither is freed.
void CocoaPanel::setComponent(NativePanel* component)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_setComponent: self=" << this << " thread=" << thisThread()
                                    << " component=" << component;
    if (component == m_component.get()) {
        return;
    }
    // The field changes before any notification runs, so code called from addNotify or
    // removeNotify already finds the new component. The old one is kept by the local reference
    // until its removeNotify has returned.
    util::Ref<NativePanel> old = std::exchange(m_component, util::Ref<NativePanel>(component));
    // Without a context addNotify is put off: createContext calls it once there is something to
    // draw on. The same test guards removeNotify below, which keeps the two calls paired.
    if (m_context && component != nullptr) {
        component->addNotify();
        applyVisibility();
    }
    if (old) {
        if (m_context) {
            old->removeNotify();
        }
        old.reset();
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_setComponent: self=" << this << " thread=" << thisThread()
                                    << " end";
}

void CocoaPanel::createContext()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_createContext: self=" << this << " thread=" << thisThread()
                                    << " window=" << (m_peer != nullptr && m_peer->isAttached());
    // Nothing is lost by leaving here: peerAttached calls this again when the view enters a
    // window, and drawRect tries again while there is no context.
    if (m_peer == nullptr || !m_peer->isAttached()) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_createContext: self=" << this << " no window";
        return;
    }
    // The drawable: the peer's X11 window on its rendering connection, else an off-screen
    // surface of the backing size.
    platform::GlDrawable drawable;
    const platform::PeerView::X11Drawable x11 = m_peer->getX11Drawable();
    if (x11.display != nullptr) {
        drawable.kind = platform::GlDrawable::X11_WINDOW;
        drawable.display = x11.display;
        drawable.window = x11.window;
    } else {
        const platform::PeerRect frame = m_peer->getFrame();
        const double backing = m_peer->getBackingScale();
        drawable.kind = platform::GlDrawable::HEADLESS;
        // A frame of 300 by 200 at backing scale 1.5 gives a surface of 450 by 300. An empty frame
        // still gives 1 by 1, so the surface never has a zero side.
        drawable.width = std::max(1, static_cast<int32_t>(frame.width * backing));
        drawable.height = std::max(1, static_cast<int32_t>(frame.height * backing));
    }
    {
        AutoLock lock(m_viewLock);
        m_drawable = drawable;
    }
    const int32_t request[] = {PIXEL_FORMAT_WINDOW, PIXEL_FORMAT_DOUBLE_BUFFER, PIXEL_FORMAT_ACCELERATED,
        PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS, PIXEL_FORMAT_COLOR_SIZE, 24, PIXEL_FORMAT_ALPHA_SIZE, 8, 0};
    PixelFormatAttributes attributes(request);
    NativePeer peer;
    // The context is given the address of the member, not of the local copy. The member outlives
    // this call, and reshape later changes an off-screen surface's size in it.
    peer.view = &m_drawable;
    peer.type = NATIVE_PEER_TYPE_NSVIEW;
    auto context = util::Ref<Context>::adopt(Context::create(NATIVE_PEER_TYPE_NSVIEW, attributes, peer, nullptr));
    if (!context) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_createContext: self=" << this
                                        << " failed to create drawable context";
        // m_context stays null, so the component gets no addNotify and the next drawRect tries to
        // create the context again.
        return;
    }
    // Owned by this object through a plain pointer, and deleted in destroyContext before the
    // context it was built on.
    auto* graphics = new OglGraphics(context.get());
    {
        AutoLock lock(m_viewLock);
        m_context = std::move(context);
        m_graphics = graphics;
    }
    // The sizes are set before addNotify gives the component its repaint manager, so frames asked
    // for from then on find the graphics already measured.
    reshape();
    if (m_component) {
        const util::Ref<NativePanel> keepAlive = m_component;
        m_component->addNotify();
        // addNotify has just made a new repaint manager, which knows nothing of the window's
        // state; this pauses it when the window is not viewable.
        applyVisibility();
        m_component->validate();
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_createContext: self=" << this << " success";
}

// The panel's services go first (their display link stops, waiting for a replay in progress),
// then context and graphics leave under the view lock. The context is not made current on the
// window again: the host may have destroyed it already (its notice may still be on the way), and
// a context bound to a window that is gone draws into buffers of a made-up size. Its objects go
// with it, once its frames are finished; the rendering connection closes after that.
void CocoaPanel::destroyContext()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_destroyContext: self=" << this << " thread=" << thisThread()
                                    << " context=" << m_context.get() << " graphics=" << m_graphics;
    if (!m_context) {
        return;
    }
    if (m_component) {
        // Done without the view lock: removeNotify waits for a replay in progress, and a replay
        // needs that lock to finish, so holding it here would block both.
        const util::Ref<NativePanel> keepAlive = m_component;
        m_component->removeNotify();
    }
    // Declared outside the locked block so that the last release of the context happens after the
    // view lock is free. Once the fields are empty, getContext and getGraphics hand out null.
    util::Ref<Context> context;
    OglGraphics* graphics;
    {
        AutoLock lock(m_viewLock);
        context = std::move(m_context);
        graphics = std::exchange(m_graphics, nullptr);
    }
    context->lock();
    context->getNativeContext()->forgetDrawable();
    context->unlock();
    delete graphics;
    context.reset();
}

// The largest surface drawn inside the call that resizes or exposes it, in device pixels. A
// larger one (up to the 128 MiB clamp, some 33 million pixels) would hold that call for seconds
// under a software renderer: it is reported, and the display link's next frame draws it.
constexpr double MAX_PIXELS_DRAWN_IN_CALL = 4.0 * 1024 * 1024;

// Compares device pixels with the limit of 4,194,304. A frame of 1000 by 800 at backing scale 2
// has 3,200,000 and is drawn in the call; 1600 by 1000 at the same scale has 6,400,000 and waits.
// With asynchronous painting off the size does not matter, since no later frame would draw it.
bool CocoaPanel::drawsInCall(const RepaintManager& repaints) const
{
    const Rectangle frame = peerFrame();
    const double backingScale = m_peer != nullptr ? m_peer->getBackingScale() : 1.0;
    return !repaints.isAsyncPaintingEnabled() ||
           frame.width * backingScale * frame.height * backingScale <= MAX_PIXELS_DRAWN_IN_CALL;
}

// The context is never made current here: the replay inside paintDirtyRegions does that under
// the view lock and the context's lock.
void CocoaPanel::drawRect()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_drawRect: self=" << this << " thread=" << thisThread()
                                    << " context=" << m_context.get() << " component=" << m_component.get() << " start";
    // m_drawing stops a draw request that arrives from inside a draw, which would otherwise start
    // a second pass over the same regions.
    if (!m_component || m_drawing) {
        return;
    }
    if (!m_context) {
        createContext();
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    if (RepaintManager* repaints = repaintManagerOf(m_component.get())) {
        // Set before repaint(), because setNeedsDisplay ignores requests while it is set.
        // Otherwise the repaint could ask the peer for another draw, and each draw would cause the
        // next.
        m_drawing = true;
        m_component->repaint();
        if (drawsInCall(*repaints)) {
            repaints->paintDirtyRegions();
        }
        m_drawing = false;
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_drawRect: self=" << this << " thread=" << thisThread() << " end";
}

// Brings context and graphics to the peer's current frame, lays out and repaints the component,
// then tells listeners what changed. A nested call does just the context part and leaves the rest
// to the outer one.
void CocoaPanel::reshape()
{
    // 1: the frame and the backing.
    const Rectangle frame = peerFrame();
    const double backingScale = m_peer != nullptr ? m_peer->getBackingScale() : 1.0;
    const double backingWidth = frame.width * backingScale;
    const double backingHeight = frame.height * backingScale;
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_reshape: self=" << this << " thread=" << thisThread()
                                    << " frame={" << frame.x << "," << frame.y << "," << frame.width << ","
                                    << frame.height << "}" << " backingSize={" << backingWidth << "," << backingHeight
                                    << "}" << " backingScale={" << backingScale << "," << backingScale << "}"
                                    << " start";
    // 2: the context follows, under the view lock and then the context's lock.
    {
        AutoLock lock(m_viewLock);
        if (m_context) {
            m_context->lock();
            // An X11 window has its own size, so width and height are kept up to date for the
            // off-screen surface alone.
            if (m_drawable.kind == platform::GlDrawable::HEADLESS) {
                m_drawable.width = std::max(1, static_cast<int32_t>(backingWidth));
                m_drawable.height = std::max(1, static_cast<int32_t>(backingHeight));
            }
            m_context->makeCurrent();
            m_context->update();
            // Device pixels per component unit: a backing scale of 2 and a panel scale of 1.5 give
            // 3. The backing size itself leaves m_scale out, since the peer's frame already
            // includes it.
            const auto scale = static_cast<float>(backingScale * m_scale);
            m_graphics->setBackingSize(static_cast<int>(backingWidth), static_cast<int>(backingHeight), scale, scale);
            // A window that its embedder has not brought to the frame's size yet takes the picture
            // at its top.
            double surfaceWidth = backingWidth;
            double surfaceHeight = backingHeight;
            if (m_peer != nullptr) {
                m_peer->getSurfaceSize(surfaceWidth, surfaceHeight);
            }
            m_graphics->setSurfaceSize(static_cast<int>(surfaceWidth), static_cast<int>(surfaceHeight));
            // An OpenGL context can be current in one thread at a time, so it is let go here
            // before the locks are; another thread can then draw with it.
            Context::setCurrent(nullptr);
            m_context->unlock();
        }
    }
    // 3: a reshape caused by our own repaint is finished by the outer one.
    if (m_resizing) {
        // For example, a frame of 400 by 300 is being laid out and the layout widens it to 500.
        // The nested call fits the context to 500, sets this flag and returns. The outer loop
        // finishes its round with 400, reads the frame again and runs a second round that reports
        // 500.
        m_reshapeAgain = true;
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_reshape: self=" << this << " resizing=true end";
        return;
    }
    m_resizing = true;
    // Listeners and layout code run below and may drop the last outside reference to the panel,
    // while the loop still uses its fields.
    const util::Ref<CocoaPanel> keepAlive(this);
    Rectangle current = frame;
    // At most a few rounds: a layout that keeps changing the frame must not hang the host.
    for (int round = 0; round < 8; ++round) {
        m_reshapeAgain = false;
        // 4: the synchronous repaint.
        if (m_component) {
            const util::Ref<NativePanel> keepComponent = m_component;
            // Invalidated first so that validate lays the tree out again even if it counted as
            // valid at its old size.
            m_component->invalidate();
            m_component->validate();
            m_component->repaint();
            RepaintManager* repaints = repaintManagerOf(m_component.get());
            if (repaints != nullptr && drawsInCall(*repaints)) {
                repaints->paintDirtyRegions();
            }
        }
        // 5: moved before resized.
        const bool moved = differs(m_frame.x, current.x) || differs(m_frame.y, current.y);
        const bool resized = differs(m_frame.width, current.width) || differs(m_frame.height, current.height);
        // 6: stored first, so that a listener that moves the panel again is compared with it.
        m_frame = current;
        if (moved) {
            notifyComponentMoved();
        }
        if (resized) {
            notifyComponentResized();
        }
        if (!m_reshapeAgain) {
            break;
        }
        // Read afresh and not passed along by the nested call, so several changes within one round
        // end up as one further round with the latest frame.
        current = peerFrame();
    }
    if (m_reshapeAgain) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "UICocoaPanel_reshape: self=" << this
                                          << " the frame keeps changing while the panel lays out; stopped.";
        // Cleared so that the leftover request does not outlive this call. The context already
        // fits the latest frame, but listeners have last heard of the one from the eighth round.
        m_reshapeAgain = false;
    }
    m_resizing = false;
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_reshape: self=" << this << " resizing=false end";
}

// Passing false does nothing: a request already made to the peer is not withdrawn.
void CocoaPanel::setNeedsDisplay(bool needsDisplay)
{
    if (needsDisplay && !m_drawing && m_peer != nullptr) {
        m_peer->setNeedsDisplay();
    }
}

void CocoaPanel::setScale(double scale)
{
    // The negated comparison also turns away NaN. Zero, negative and infinite values are refused
    // too, because coordinates are divided by m_scale throughout.
    if (scale == m_scale || !(scale > 0.0) || !std::isfinite(scale)) {
        return;
    }
    // Read with the old scale and written back with the new one, so the component keeps its size
    // in its own units while the view changes. At scale 1 a view of 200 by 100 has those same
    // bounds; at scale 2 the view becomes 400 by 200.
    const Rectangle bounds = getUiBounds();
    m_scale = scale;
    setUiBounds(bounds);
}

Rectangle CocoaPanel::getUiBounds() const
{
    const Rectangle frame = peerFrame();
    return Rectangle(frame.x / m_scale, frame.y / m_scale, frame.width / m_scale, frame.height / m_scale);
}

void CocoaPanel::setUiBounds(const Rectangle& bounds)
{
    if (m_peer == nullptr) {
        return;
    }
    m_peer->setFrame({bounds.x * m_scale, bounds.y * m_scale, bounds.width * m_scale, bounds.height * m_scale});
}

Rectangle CocoaPanel::getNativeBounds() const { return peerFrame(); }

Point CocoaPanel::toLocalCoordinates(const Point& point) const
{
    if (m_peer == nullptr || !m_peer->isAttached()) {
        return Point(0, 0);
    }
    // The fraction is cut toward zero before the conversion, so -3.7 becomes -3. The division by
    // m_scale comes last, and its result may have a fraction again.
    double x = std::trunc(point.x);
    double y = std::trunc(point.y);
    m_peer->screenToView(x, y);
    return Point(x / m_scale, y / m_scale);
}

Point CocoaPanel::toGlobalCoordinates(const Point& point) const
{
    if (m_peer == nullptr || !m_peer->isAttached()) {
        return Point(0, 0);
    }
    // Here the cut comes before the scaling, so 10.9 at scale 1.5 gives 15 and not 16.35. The
    // result is in screen units and is not divided again.
    double x = std::trunc(point.x) * m_scale;
    double y = std::trunc(point.y) * m_scale;
    m_peer->viewToScreen(x, y);
    return Point(x, y);
}

void CocoaPanel::addComponentListener(ComponentListener* listener) { m_listeners.addListener(listener); }

void CocoaPanel::removeComponentListener(ComponentListener* listener) { m_listeners.removeListener(listener); }

// The component is the source of the event, so without one no listener is called.
void CocoaPanel::notify(uint32_t id)
{
    if (!m_component) {
        return;
    }
    ComponentEvent event(m_component.get(), id);
    // The count is read again on each pass, so the loop does not run past the end of a list that a
    // listener has shortened.
    for (uint32_t i = 0; i < m_listeners.getListenerCount(); ++i) {
        ComponentListener* listener = m_listeners.getListener(i);
        switch (id) {
        case COMPONENT_EVENT_TYPE_HIDDEN:
            listener->componentHidden(event);
            break;
        case COMPONENT_EVENT_TYPE_MOVED:
            listener->componentMoved(event);
            break;
        case COMPONENT_EVENT_TYPE_RESIZED:
            listener->componentResized(event);
            break;
        default:
            listener->componentShown(event);
            break;
        }
    }
}

void CocoaPanel::notifyComponentHidden() { notify(COMPONENT_EVENT_TYPE_HIDDEN); }

void CocoaPanel::notifyComponentMoved() { notify(COMPONENT_EVENT_TYPE_MOVED); }

void CocoaPanel::notifyComponentResized() { notify(COMPONENT_EVENT_TYPE_RESIZED); }

void CocoaPanel::notifyComponentShown() { notify(COMPONENT_EVENT_TYPE_SHOWN); }

// Sends a pressed event and, for plain text, a typed event after it. The result is true if either
// was handled. The letter "a" gives both; the same key with Control or Meta held gives the pressed
// event alone.
bool CocoaPanel::dispatchKeyDownEvent(
    uint32_t modifiers, int32_t keyCode, const char* text, size_t textLength, double when)
{
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    if (dispatcher == nullptr) {
        return false;
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    bool handled = dispatcher->dispatchKeyEvent(*m_component, KEY_EVENT_TYPE_PRESSED, when, modifiers, keyCode, 0);
    if ((modifiers & (EVENT_MODIFIER_CONTROL | EVENT_MODIFIER_META)) != 0 || text == nullptr || textLength == 0) {
        return handled;
    }
    // Just the first byte counts, and it must be tab, line feed, carriage return or printable
    // ASCII. A backspace (8) or the first byte of a multi-byte UTF-8 character (above 127)
    // produces no typed event.
    const auto c = static_cast<unsigned char>(text[0]);
    if (c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126)) {
        // The dispatcher may have been replaced meanwhile (the view left its window).
        if (EventDispatcher* again = dispatcherOf(m_component.get())) {
            // The call stands before "|| handled" on purpose: the other way round, a handled
            // pressed event would skip the typed one.
            handled = again->dispatchKeyEvent(
                          *m_component, KEY_EVENT_TYPE_TYPED, when, modifiers, keyCode, static_cast<char>(c)) ||
                      handled;
        }
    }
    return handled;
}

bool CocoaPanel::dispatchKeyUpEvent(uint32_t modifiers, int32_t keyCode, double when)
{
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    if (dispatcher == nullptr) {
        return false;
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    return dispatcher->dispatchKeyEvent(*m_component, KEY_EVENT_TYPE_RELEASED, when, modifiers, keyCode, 0);
}

bool CocoaPanel::dispatchMouseEvent(
    uint32_t id, uint32_t modifiers, const Point& location, uint32_t clickCount, double when)
{
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    if (dispatcher == nullptr) {
        return false;
    }
    // A handler may close the editor and so clear m_component; this reference keeps the panel
    // alive until the dispatcher has returned.
    const util::Ref<NativePanel> keepAlive = m_component;
    // From view units to component units: (300, 150) at scale 1.5 becomes (200, 100).
    const Point point(location.x / m_scale, location.y / m_scale);
    return dispatcher->dispatchMouseEvent(*m_component, id, when, modifiers, point, clickCount);
}

bool CocoaPanel::dispatchMouseMotionEvent(uint32_t id, uint32_t modifiers, const Point& location, double when)
{
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    if (dispatcher == nullptr) {
        return false;
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    const Point point(location.x / m_scale, location.y / m_scale);
    return dispatcher->dispatchMouseMotionEvent(*m_component, id, when, modifiers, point, 0);
}

bool CocoaPanel::dispatchMouseWheelEvent(uint32_t modifiers, const Point& location, double deltaY, double when)
{
    // A zero delta has no direction to round in, and NaN or infinity is no usable distance, so
    // such events are reported as unhandled.
    if (!m_component || deltaY == 0.0 || !std::isfinite(deltaY)) {
        return false;
    }
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    if (dispatcher == nullptr) {
        return false;
    }
    // Away from zero: any turn scrolls at least one unit.
    const double turn = -deltaY;
    // The sign is turned over and the size rounded up: a delta of 0.3 gives -1 and a delta of -2.1
    // gives 3. The clamp to 1000 either way comes before the cast, which keeps the value in
    // integer range.
    const double rounded = turn > 0.0 ? std::ceil(turn) : std::floor(turn);
    const auto rotation = static_cast<int32_t>(std::clamp(rounded, -1000.0, 1000.0));
    const util::Ref<NativePanel> keepAlive = m_component;
    const Point point(location.x / m_scale, location.y / m_scale);
    return dispatcher->dispatchMouseWheelEvent(*m_component, when, modifiers, point, SCROLL_TYPE_WHEEL, rotation, 5);
}

// The scope at the end lasts just until the return, but its constructor also records an editor's
// panel as the last active one, and getActivePanel falls back on that when no scope is open.
void CocoaPanel::peerAttached()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_viewDidMoveToWindow: self=" << this << " thread=" << thisThread()
                                    << " window=" << (m_peer != nullptr ? m_peer.get() : nullptr);
    const util::Ref<CocoaPanel> keepAlive(this);
    if (m_component) {
        m_component->setClosing(false);
    }
    // A context still here was made for an earlier window and cannot serve the new one. When there
    // is none this does nothing.
    destroyContext();
    createContext();
    // An editor just put into its host's window is the one active now.
    NativePanel::ActiveScope attached(m_component.get());
}

void CocoaPanel::peerDetaching()
{
    const util::Ref<CocoaPanel> keepAlive(this);
    // The windows opened for the panel go with the window it leaves (a host that destroys its
    // window first ends a modal dialog of the editor with its cancel answer).
    if (NativePanel* component = m_component.get()) {
        // Disposing the windows can run code that releases the component, so it is held here. This
        // comes before destroyContext, while the component still has its Global.
        const util::Ref<NativePanel> keepComponent(component);
        Window::disposeWindowsOf(component);
    }
    destroyContext();
}

void CocoaPanel::peerDraw() { drawRect(); }

void CocoaPanel::peerReshape()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_viewDidChangeBackingProperties: self=" << this
                                    << " thread=" << thisThread();
    reshape();
}

void CocoaPanel::peerVisibilityChanged(bool viewable)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "UICocoaPanel_visibilityChanged: self=" << this << " thread=" << thisThread()
                                    << " viewable=" << viewable;
    applyVisibility();
}

// The hovered component hears that the pointer left; a tip goes whether or not one heard it.
void CocoaPanel::peerPointerLeft()
{
    if (!m_component) {
        return;
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    if (EventDispatcher* dispatcher = dispatcherOf(m_component.get())) {
        dispatcher->dispatchPointerLeft(*m_component, EventDispatcher::getCurrentEventTime(), 0);
    }
    // Looked up again through m_component, since the dispatch above may have taken the component
    // or its Global away; the helper accepts both cases.
    hideToolTipOf(m_component.get());
}

// Pauses painting while the window cannot be seen and resumes it afterwards. It is called on
// visibility changes and also after each addNotify here, because that call brings a new repaint
// manager.
void CocoaPanel::applyVisibility()
{
    if (!m_component || m_peer == nullptr) {
        return;
    }
    const util::Ref<NativePanel> keepAlive = m_component;
    RepaintManager* repaints = repaintManagerOf(m_component.get());
    if (repaints == nullptr) {
        return;
    }
    const bool paused = !m_peer->isViewable();
    if (paused) {
        // A hidden window has no pointer over it.
        peerPointerLeft();
    }
    // Without a change there is nothing to do, and repeated notices that the window is viewable do
    // not each cause a full repaint.
    if (paused == repaints->isPaused()) {
        return;
    }
    repaints->setPaused(paused);
    if (!paused) {
        // What changed while hidden, all of it, in the next frame.
        m_component->repaint();
    }
}

// Returns whether the component tree handled the event; an event type without a case counts as
// unhandled.
bool CocoaPanel::peerEvent(const platform::PeerEvent& event)
{
    // Windows made without an owner while the event runs open for this panel's editor.
    NativePanel::ActiveScope active(m_component.get());
    const Point location(event.x, event.y);
    switch (event.type) {
    case platform::PeerEvent::KEY_PRESSED:
        return dispatchKeyDownEvent(event.modifiers, event.keyCode, event.text, event.textLength, event.when);
    case platform::PeerEvent::KEY_RELEASED:
        return dispatchKeyUpEvent(event.modifiers, event.keyCode, event.when);
    case platform::PeerEvent::MOUSE_PRESSED:
    case platform::PeerEvent::MOUSE_RELEASED:
        // The peer's event type is passed on unchanged as the event id, here and for motion below,
        // so the numbers on both sides have to agree.
        return dispatchMouseEvent(event.type, event.modifiers, location, event.clickCount, event.when);
    case platform::PeerEvent::MOUSE_MOVED:
    case platform::PeerEvent::MOUSE_DRAGGED:
        return dispatchMouseMotionEvent(event.type, event.modifiers, location, event.when);
    case platform::PeerEvent::MOUSE_WHEEL:
        return dispatchMouseWheelEvent(event.modifiers, location, event.deltaY, event.when);
    }
    return false;
}

// Answers true while some component owns the focus; with no dispatcher or no focus owner the
// keyboard is not asked for.
bool CocoaPanel::peerWantsKeyboardFocus()
{
    EventDispatcher* dispatcher = dispatcherOf(m_component.get());
    return dispatcher != nullptr && dispatcher->getKeyboardFocusManager()->getFocusOwner() != nullptr;
}

// Gives an empty frame when there is no peer, so reshape and the bounds getters work with zeros
// instead of failing.
Rectangle CocoaPanel::peerFrame() const
{
    if (m_peer == nullptr) {
        return Rectangle(0.0, 0.0, 0.0, 0.0);
    }
    const platform::PeerRect frame = m_peer->getFrame();
    return Rectangle(frame.x, frame.y, frame.width, frame.height);
}

} // namespace ui
