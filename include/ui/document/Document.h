#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/core/AbstractAction.h"
#include "ui/core/FocusListener.h"
#include "ui/core/MouseListener.h"
#include "ui/core/MouseMotionListener.h"
#include "util/ByteBudget.h"
#include "ui/platform/NativePeer.h"
#include "ui/platform/TimerTask.h"
#include "util/Ref.h"

struct lua_State;

namespace util {
class RefCount;
}

namespace ui {

class Border;
class EmptyBorder;
class LineBorder;
class Color;
class Component;
struct ComponentDescriptor;
class Container;
class Font;
class Insets;
class NativePanel;
class Timer;
class Window;
template <class W>
class DocumentWindowT;
class Dialog;
class Frame;

// The owner of one scripted GUI: a native panel, a Lua state with the util and ui modules, the
// component types that the interface file and scripts create by tag, and every component, font,
// border, hook, timer and resource made for scripts. Main thread.
class Document {
public:
    // Makes the created object with one reference, stores its own address in the slot when one
    // is given and answers its component part (ComponentDescriptor::Allocator).
    using Allocator = Component* (*)(void** object);

    // How many objects of each kind (components, hooks, timers, resources) a document makes;
    // beyond it a create operation answers null, logged, since scripts could otherwise fill the
    // host's memory outside the Lua state's limit.
    static constexpr size_t MAX_OBJECTS = 65536;
    // The memory budget of an editor: the Lua states of its document and of the documents its
    // scripts make, their decoded and script-made images, their panels' and windows' surfaces
    // and clipboard reads all draw from it; past it the allocation or creation is refused.
    static constexpr uint64_t MAX_MEMORY_BYTES = uint64_t(512) << 20;

    // A document whose panel is made for the peer kind (none for kinds without a panel). It draws
    // from the memory budget given, else from that of the document whose script makes it, else
    // from a budget of its own.
    explicit Document(NativePeerType type, util::ByteBudget* budget = nullptr);
    // A document over a panel its caller made (retained; may be null), such as a test's
    // windowless stand-in.
    Document(NativePeerType type, NativePanel* panel);
    ~Document();
    // Deletes the document, or, while one of its scripts runs, once the hook or timer run that
    // started it returns: a script of another document may drop its wrapper from inside that run.
    static void destroyWhenIdle(Document* document);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    NativePanel* getNativePanel() const { return m_panel.get(); }
    Container* getRootContentPane() const;
    lua_State* getState() const { return m_state; }
    // The document whose Lua state (or one of its coroutines) is L; null for another state.
    static Document* getScriptDocument(lua_State* L);
    // The editor's memory budget, shared with the documents its scripts make; image readers
    // made for the document and its panel are given it.
    util::ByteBudget* getMemoryBudget() const { return m_memory.get(); }

    bool runScript(const char* chunk);
    bool runScriptFromFile(const char* path);
    // Sets the global to the object as a non-owning wrapped object of the type (nil for null).
    bool bindGlobal(const char* name, const char* typeName, void* object);

    Component* createComponent(const char* name, const char* tag);
    // Refused, logged, without a tag, a type name or an allocator.
    bool registerComponent(const char* tag, const char* typeName, Allocator allocator);
    // Registers a component type by its descriptor, with the script type that the opened modules
    // bind its class to. Refused, logged, when none binds it (or as registerComponent refuses).
    bool registerComponentType(const ComponentDescriptor& type);
    void unregisterComponent(const char* tag);
    Component* getComponentByName(const char* name) const;
    const char* getComponentType(const Component* component) const;
    const char* getComponentSwigType(const Component* component) const;
    void* getComponentAddress(const Component* component) const;

    bool registerFont(Font* font);
    Font* getFont(const char* family) const;
    Font* createFont(const char* path);
    Font* createFont(const char* family, int style, int size);

    EmptyBorder* createEmptyBorder(const Insets& insets);
    EmptyBorder* createEmptyBorder(int top, int left, int bottom, int right);
    LineBorder* createLineBorder(const Color& color, int thickness = 1, bool roundedCorners = false);

    // Hooks calling the named Lua global; null, logged, without a name. Reference counted: the
    // document holds one reference, a script's wrapper another; a hook left after the document is
    // gone does nothing.
    Action* createAction(const char* function);
    FocusListener* createFocusListener(const char* function, uint32_t eventId);
    MouseListener* createMouseListener(const char* function, uint32_t eventId);
    MouseMotionListener* createMouseMotionListener(const char* function, uint32_t eventId);
    // A timer running the chunk; null without a chunk or a run loop.
    Timer* createTimer(const char* chunk, double delay, double interval, bool repeats);

    // A document window owned by the window or panel, with a document of its own that reads the
    // interface file when a path is given; kept like a created component (tag "dialog" or
    // "frame"). Null, logged, when the document is full or closing.
    DocumentWindowT<Dialog>* createDialogForWindow(const char* name, Window* owner, const char* path = nullptr);
    DocumentWindowT<Dialog>* createDialogForPanel(const char* name, NativePanel* owner, const char* path = nullptr);
    DocumentWindowT<Frame>* createFrameForWindow(const char* name, Window* owner, const char* path = nullptr);
    DocumentWindowT<Frame>* createFrameForPanel(const char* name, NativePanel* owner, const char* path = nullptr);

    // Keeps one reference to the object for the document's life; false, logged, when refused
    // (no object, the document full or closing): then the caller's reference is all there is.
    bool addResource(util::RefCount* object);

    // True from the start of the destructor: no script runs and nothing new is made.
    bool isClosing() const { return m_closing; }

private:
    class ScriptHook;
    class _ScriptAction;
    template <class Listener, class Event>
    class ScriptListener;
    class _ScriptFocusListener;
    class _ScriptMouseListener;
    class _ScriptMouseMotionListener;
    class _ScriptTask;

    struct ComponentRecord {
        std::string tag;
        void* object;
    };
    struct ComponentType {
        std::string tag;
        std::string typeName;
        Allocator allocator;
    };

    void initialize(NativePeerType type, util::ByteBudget* budget);
    template <class W, class Owner>
    DocumentWindowT<W>* createDocumentWindow(const char* name, Owner* owner, const char* path, const char* tag);
    void registerComponentTypes();
    bool isOpen(const char* what) const;
    // isOpen, and room for one more object in a list of the given size.
    bool canMake(size_t count, const char* what) const;
    // Calls the named global with the event lent to it as the type (it expires when the call
    // returns), in protected mode.
    void callScript(const char* function, void* event, const char* typeName);
    // Called last by a hook or timer run: deletes the document when destroyWhenIdle asked for
    // it meanwhile and no script of it runs any more.
    void finishRun();

    std::vector<util::Ref<Component>> m_components;
    std::map<const Component*, ComponentRecord> m_records;
    std::map<std::string, ComponentType> m_types;
    std::map<std::string, util::Ref<Font>> m_fonts;
    std::vector<util::Ref<ScriptHook>> m_hooks;
    std::vector<Timer*> m_timers;
    std::vector<util::Ref<util::RefCount>> m_resources;
    util::Ref<util::ByteBudget> m_memory;
    util::Ref<NativePanel> m_panel;
    lua_State* m_state = nullptr;
    bool m_closing = false;
    // How many of the document's script calls are running, nested.
    int m_running = 0;
    bool m_destroyWhenIdle = false;
};

} // namespace ui
