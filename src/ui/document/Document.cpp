#include "ui/document/Document.h"

#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "bindings/modules.h"
#include "bindings/state.h"
#include "ui/base/Dimension.h"
#include "ui/base/Insets.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/Container.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/LineBorder.h"
#include "ui/core/MouseEvent.h"
#include "ui/document/ComponentTypes.h"
#include "ui/document/DocumentWindow.h"
#include "ui/document/XmlReader.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontFile.h"
#include "ui/platform/Timer.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Log.h"
#include "util/path.h"

extern "C" int luaopen_ui(lua_State* L);

namespace ui {

// --- Script hooks ---------------------------------------------------------------------------

// What the script hooks share. The document holds one reference and a script's wrapper another
// (the bindings retain the hook through this count), so a hook that a script keeps outlives its
// document: the document detaches it first, and from then on a call does nothing, logged once.
class Document::ScriptHook : public util::RefCount {
public:
    void detach() { m_document = nullptr; }

protected:
    ScriptHook(Document& document, const char* function) : m_document(&document), m_function(function) {}

    // The script type of pointers to the class ("ui::MouseEvent"), as SWIG binds it; null when
    // the document has no state.
    static const char* findEventType(const Document& document, const char* className)
    {
        return document.m_state != nullptr ? bindings::findClassTypeName(document.m_state, className) : nullptr;
    }

    // Calls the function with the event lent to it as the type, while the document lives.
    void call(void* event, const char* typeName)
    {
        if (Document* document = m_document) {
            // The run may end by deleting the document and with it this hook.
            document->callScript(m_function.c_str(), event, typeName);
            document->finishRun();
        } else if (!m_reported) {
            m_reported = true;
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: the hook calling \"" << m_function
                                              << "\" outlived its document and does nothing.";
        }
    }

private:
    Document* m_document;
    std::string m_function;
    bool m_reported = false;
};

class Document::_ScriptAction : public AbstractAction, public ScriptHook {
public:
    _ScriptAction(Document& document, const char* function)
        : ScriptHook(document, function), m_eventType(findEventType(document, "ui::ActionEvent"))
    {
    }
    void actionPerformed(ActionEvent& event) override { call(&event, m_eventType); }

private:
    const char* m_eventType;
};

// A listener that hands the events of one id to a script function.
template <class Listener, class Event>
class Document::ScriptListener : public Listener, public ScriptHook {
public:
    ScriptListener(Document& document, const char* function, uint32_t eventId, const char* eventClass)
        : ScriptHook(document, function), m_eventId(eventId), m_eventType(findEventType(document, eventClass))
    {
    }

protected:
    void deliver(Event& event)
    {
        if (event.getId() == m_eventId) {
            call(&event, m_eventType);
        }
    }

private:
    uint32_t m_eventId;
    const char* m_eventType;
};

class Document::_ScriptFocusListener : public ScriptListener<FocusListener, FocusEvent> {
public:
    _ScriptFocusListener(Document& document, const char* function, uint32_t eventId)
        : ScriptListener(document, function, eventId, "ui::FocusEvent")
    {
    }
    void focusGained(FocusEvent& event) override { deliver(event); }
    void focusLost(FocusEvent& event) override { deliver(event); }
};

class Document::_ScriptMouseListener : public ScriptListener<MouseListener, MouseEvent> {
public:
    _ScriptMouseListener(Document& document, const char* function, uint32_t eventId)
        : ScriptListener(document, function, eventId, "ui::MouseEvent")
    {
    }
    void mouseClicked(MouseEvent& event) override { deliver(event); }
    void mouseEntered(MouseEvent& event) override { deliver(event); }
    void mouseExited(MouseEvent& event) override { deliver(event); }
    void mousePressed(MouseEvent& event) override { deliver(event); }
    void mouseReleased(MouseEvent& event) override { deliver(event); }
};

class Document::_ScriptMouseMotionListener : public ScriptListener<MouseMotionListener, MouseEvent> {
public:
    _ScriptMouseMotionListener(Document& document, const char* function, uint32_t eventId)
        : ScriptListener(document, function, eventId, "ui::MouseEvent")
    {
    }
    void mouseDragged(MouseEvent& event) override { deliver(event); }
    void mouseMoved(MouseEvent& event) override { deliver(event); }
};

// A timer's chunk. A run that the time limit stops cancels the timer, logged, so that a script
// that never returns stalls the editor once, not on every tick.
class Document::_ScriptTask : public TimerTask {
public:
    _ScriptTask(Document& document, const char* chunk) : m_document(document), m_chunk(chunk) {}
    // The timer that runs the task (owned by the document), once it is made.
    void setTimer(Timer* timer) { m_timer = timer; }
    void run() override
    {
        const auto start = std::chrono::steady_clock::now();
        const double waitedBefore = Dialog::getModalWaitSeconds();
        if (!m_document.runScript(m_chunk.c_str()) && bindings::stoppedByTimeLimit(m_document.getState())) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: timer cancelled: its script ran longer than its time limit.";
            cancel();
        } else if (!longTick(start, waitedBefore)) {
            m_longTicks = 0;
        } else if (++m_longTicks >= LONG_TICKS) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: timer cancelled: " << LONG_TICKS
                                              << " ticks in a row each took more than a quarter of the time limit.";
            cancel();
        }
        m_document.finishRun();
    }

private:
    // Ticks in a row longer than a quarter of the time limit after which the timer goes: each
    // stalls the host's loop, and the next would as well.
    static constexpr int LONG_TICKS = 3;

    // Whether the tick took more than a quarter of the limit, the user's time in dialogs aside.
    static bool longTick(std::chrono::steady_clock::time_point start, double waitedBefore)
    {
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
                            (Dialog::getModalWaitSeconds() - waitedBefore);
        return took > bindings::DEFAULT_TIME_LIMIT / 4;
    }

    void cancel()
    {
        if (m_timer != nullptr) {
            m_timer->cancel();
        }
    }

    Document& m_document;
    std::string m_chunk;
    Timer* m_timer = nullptr;
    int m_longTicks = 0;
};

// --- Document -------------------------------------------------------------------------------

namespace {

// The registry key under which a document's state keeps the document's address.
const char SCRIPT_DOCUMENT_KEY = 0;

// Stores the document (the light userdata argument) in the registry; through lua_cpcall, since
// the store may allocate. Scripts cannot reach the registry (no debug library).
int keepScriptDocument(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&SCRIPT_DOCUMENT_KEY)); // stack: document, key
    lua_pushvalue(L, 1);                                               // stack: document, key, document
    lua_rawset(L, LUA_REGISTRYINDEX);                                  // stack: document
    return 0;
}

} // namespace

Document::Document(NativePeerType type, util::ByteBudget* budget)
    : m_panel(util::Ref<NativePanel>::adopt(NativePanel::create(type)))
{
    initialize(type, budget);
}

Document::Document(NativePeerType type, NativePanel* panel)
    : m_panel(panel)
{
    initialize(type, nullptr);
}

void Document::initialize(NativePeerType type, util::ByteBudget* budget)
{
    // The user's time in a script's dialog is not the script's.
    Dialog::setModalRunHook(bindings::onModalRun);
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Document::Document this=" << this << " thread=" << std::this_thread::get_id()
                                    << " type=" << type;
    // A document made by a script shares the memory of the script's document: however many a
    // script makes, the editor's documents stay within one budget.
    lua_State* running = bindings::runningState();
    Document* creator = running != nullptr ? getScriptDocument(running) : nullptr;
    if (budget != nullptr) {
        m_memory = util::Ref<util::ByteBudget>(budget);
    } else if (creator != nullptr) {
        m_memory = creator->m_memory;
    } else {
        m_memory = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(MAX_MEMORY_BYTES));
    }
    if (m_panel) {
        m_panel->setMemoryBudget(m_memory.get());
    }
    m_state = bindings::newState(bindings::DEFAULT_MEMORY_LIMIT, m_memory.get());
    if (m_state == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: failed to create a Lua state.";
        return;
    }
    if (lua_cpcall(m_state, keepScriptDocument, this) != 0) {
        bindings::reportError(m_state);
    }
    // Each opener runs through a protected call: called directly they would raise outside one.
    bindings::openStandardLibraries(m_state);
    bindings::openModule(m_state, luaopen_util);
    bindings::openModule(m_state, luaopen_ui);
    registerComponentTypes();
    bindGlobal("document", bindings::findClassTypeName(m_state, "ui::Document"), this);
    bindGlobal("panel", bindings::findClassTypeName(m_state, "ui::NativePanel"), m_panel.get());
}

// The component types that have an allocator.
void Document::registerComponentTypes()
{
    for (const ComponentDescriptor* type : getComponentTypes()) {
        if (type->allocator != nullptr) {
            registerComponentType(*type);
        }
    }
}

Document::~Document()
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Document::~Document this=" << this
                                    << " thread=" << std::this_thread::get_id() << " start";
    // From here on no hook calls a script and nothing new is made, so nothing that runs while
    // the lists below are walked (a component's or window's teardown reaching a listener) can
    // touch a list or an object being freed. Each list is taken out before it is walked.
    m_closing = true;

    std::vector<Timer*> timers;
    timers.swap(m_timers);
    for (Timer* timer : timers) {
        delete timer;
    }

    std::vector<util::Ref<Component>> components;
    components.swap(m_components);
    m_records.clear();
    // Windows (frames, dialogs and document windows among them) close before their release,
    // even when a script still holds one.
    for (util::Ref<Component>& component : components) {
        if (auto* window = dynamic_cast<Window*>(component.get())) {
            window->dispose();
        }
        component.reset();
    }

    std::map<std::string, util::Ref<Font>> fonts;
    fonts.swap(m_fonts);
    for (auto& entry : fonts) {
        entry.second.reset();
    }

    // A hook that a script still holds lives on, detached; the others go now, leaving the
    // listener lists they were added to.
    std::vector<util::Ref<ScriptHook>> hooks;
    hooks.swap(m_hooks);
    for (util::Ref<ScriptHook>& hook : hooks) {
        hook->detach();
        hook.reset();
    }

    if (const util::Ref<NativePanel> panel = std::move(m_panel)) {
        panel->dispose();
    }

    if (m_state != nullptr) {
        lua_State* state = m_state;
        m_state = nullptr;
        bindings::closeState(state);
    }

    std::vector<util::Ref<util::RefCount>> resources;
    resources.swap(m_resources);
    for (util::Ref<util::RefCount>& resource : resources) {
        resource.reset();
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Document::~Document this=" << this
                                    << " thread=" << std::this_thread::get_id() << " end";
}

void Document::destroyWhenIdle(Document* document)
{
    if (document != nullptr && document->m_running > 0) {
        document->m_destroyWhenIdle = true;
        return;
    }
    delete document;
}

void Document::finishRun()
{
    if (m_destroyWhenIdle && m_running == 0) {
        delete this;
    }
}

namespace {

// Counts a script call of the document as running for its scope.
class RunningScope {
public:
    explicit RunningScope(int& running) : m_running(running) { ++m_running; }
    ~RunningScope() { --m_running; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    int& m_running;
};

} // namespace

Document* Document::getScriptDocument(lua_State* L)
{
    if (L == nullptr) {
        return nullptr;
    }
    lua_pushlightuserdata(L, const_cast<char*>(&SCRIPT_DOCUMENT_KEY)); // stack: key
    lua_rawget(L, LUA_REGISTRYINDEX);                                  // stack: document or nil
    auto* document = static_cast<Document*>(lua_touserdata(L, -1));
    lua_pop(L, 1);                                                     // stack: (empty)
    return document;
}

Container* Document::getRootContentPane() const
{
    return m_panel ? m_panel->getContentPane() : nullptr;
}

bool Document::isOpen(const char* what) const
{
    if (m_closing) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: " << what << " refused while the document closes.";
        return false;
    }
    return true;
}

bool Document::canMake(size_t count, const char* what) const
{
    if (!isOpen(what)) {
        return false;
    }
    if (count >= MAX_OBJECTS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: " << what << " refused: the document holds " << MAX_OBJECTS
                                          << " already.";
        return false;
    }
    return true;
}

bool Document::runScript(const char* chunk)
{
    if (m_state == nullptr || m_closing) {
        return false;
    }
    if (chunk == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: no script to run.";
        return false;
    }
    if (luaL_loadbuffer(m_state, chunk, std::strlen(chunk), chunk) != 0) {
        bindings::reportError(m_state);
        return false;
    }
    RunningScope running(m_running);
    NativePanel::ActiveScope active(m_panel.get());
    return bindings::protectedCall(m_state, 0, 0);
}

namespace {

struct ScriptFile {
    FILE* file;
    char buffer[BUFSIZ];
    bool first;
};

// lua_load's reader over a script file. A first line starting with '#' is skipped, as
// luaL_loadfile does, but its line feed is kept so that line numbers stay true.
const char* readScript(lua_State*, void* data, size_t* size)
{
    auto* script = static_cast<ScriptFile*>(data);
    if (script->first) {
        script->first = false;
        const int c = std::getc(script->file);
        if (c == '#') {
            int skipped = 0;
            while ((skipped = std::getc(script->file)) != EOF && skipped != '\n') {
            }
            script->buffer[0] = '\n';
            *size = skipped == '\n' ? 1 : 0;
            return script->buffer;
        }
        if (c != EOF) {
            std::ungetc(c, script->file);
        }
    }
    *size = std::fread(script->buffer, 1, sizeof script->buffer, script->file);
    return *size > 0 ? script->buffer : nullptr;
}

} // namespace

bool Document::runScriptFromFile(const char* path)
{
    if (m_state == nullptr || m_closing) {
        return false;
    }
    if (path == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: no script file to run.";
        return false;
    }
    // Opened only when it is a regular file, as luaL_loadfile would wait for ever on a FIFO.
    FILE* file = util::open_regular_file(path);
    if (file == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: cannot open script file \"" << path << "\".";
        return false;
    }
    ScriptFile script{file, {}, true};
    const std::string chunkName = std::string("@") + path;
    const int loaded = lua_load(m_state, readScript, &script, chunkName.c_str());
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (loaded != 0) {
        bindings::reportError(m_state);
        return false;
    }
    if (failed) {
        lua_pop(m_state, 1); // stack: (empty)
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: cannot read script file \"" << path << "\".";
        return false;
    }
    RunningScope running(m_running);
    NativePanel::ActiveScope active(m_panel.get());
    return bindings::protectedCall(m_state, 0, 0);
}

bool Document::bindGlobal(const char* name, const char* typeName, void* object)
{
    if (m_state == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Document: No state.";
        return false;
    }
    if (bindings::findType(m_state, typeName) == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Document: Failed to get SWIG type info for \""
                                        << (typeName != nullptr ? typeName : "") << "\".";
        return false;
    }
    return bindings::bindGlobal(m_state, name, typeName, object);
}

Component* Document::createComponent(const char* name, const char* tag)
{
    if (!canMake(m_components.size(), "creating a component")) {
        return nullptr;
    }
    auto type = tag != nullptr ? m_types.find(tag) : m_types.end();
    if (type == m_types.end()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: failed to create component of unknown type '"
                                          << (tag != nullptr ? tag : "") << "'.";
        return nullptr;
    }
    void* object = nullptr;
    Component* component = type->second.allocator(&object);
    if (component == nullptr) {
        return nullptr;
    }
    m_components.push_back(util::Ref<Component>::adopt(component));
    component->setName(name != nullptr ? name : "");
    m_records[component] = ComponentRecord{type->second.tag, object != nullptr ? object : component};
    return component;
}

bool Document::registerComponent(const char* tag, const char* typeName, Allocator allocator)
{
    if (tag == nullptr || typeName == nullptr || allocator == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: component type '" << (tag != nullptr ? tag : "")
                                          << "' refused: it needs a tag, a type name and an allocator.";
        return false;
    }
    m_types[tag] = ComponentType{tag, typeName, allocator};
    return true;
}

bool Document::registerComponentType(const ComponentDescriptor& type)
{
    const char* typeName = m_state != nullptr ? bindings::findClassTypeName(m_state, type.scriptClass) : nullptr;
    if (typeName == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: component type '" << (type.tag != nullptr ? type.tag : "")
                                          << "' refused: no script module binds its class '"
                                          << (type.scriptClass != nullptr ? type.scriptClass : "") << "'.";
        return false;
    }
    return registerComponent(type.tag, typeName, type.allocator);
}

void Document::unregisterComponent(const char* tag)
{
    if (tag != nullptr) {
        m_types.erase(tag);
    }
}

template <class W, class Owner>
DocumentWindowT<W>* Document::createDocumentWindow(const char* name, Owner* owner, const char* path, const char* tag)
{
    if (!canMake(m_components.size(), "creating a document window")) {
        return nullptr;
    }
    auto* window = new DocumentWindowT<W>(owner);
    m_components.push_back(util::Ref<Component>::adopt(window));
    window->setName(name != nullptr ? name : "");
    m_records[window] = ComponentRecord{tag, static_cast<W*>(window)};
    if (path != nullptr) {
        XmlReader reader(path, &window->getDocument());
        reader.read();
    }
    return window;
}

DocumentWindowT<Dialog>* Document::createDialogForWindow(const char* name, Window* owner, const char* path)
{
    return createDocumentWindow<Dialog>(name, owner, path, "dialog");
}

DocumentWindowT<Dialog>* Document::createDialogForPanel(const char* name, NativePanel* owner, const char* path)
{
    return createDocumentWindow<Dialog>(name, owner, path, "dialog");
}

DocumentWindowT<Frame>* Document::createFrameForWindow(const char* name, Window* owner, const char* path)
{
    return createDocumentWindow<Frame>(name, owner, path, "frame");
}

DocumentWindowT<Frame>* Document::createFrameForPanel(const char* name, NativePanel* owner, const char* path)
{
    return createDocumentWindow<Frame>(name, owner, path, "frame");
}

Component* Document::getComponentByName(const char* name) const
{
    for (const util::Ref<Component>& component : m_components) {
        const char* own = component->getName();
        if (name == nullptr ? own == nullptr : (own != nullptr && std::strcmp(own, name) == 0)) {
            return component.get();
        }
    }
    return nullptr;
}

const char* Document::getComponentType(const Component* component) const
{
    auto record = m_records.find(component);
    return record != m_records.end() ? record->second.tag.c_str() : nullptr;
}

const char* Document::getComponentSwigType(const Component* component) const
{
    auto record = m_records.find(component);
    if (record == m_records.end()) {
        return nullptr;
    }
    auto type = m_types.find(record->second.tag);
    return type != m_types.end() ? type->second.typeName.c_str() : nullptr;
}

void* Document::getComponentAddress(const Component* component) const
{
    auto record = m_records.find(component);
    return record != m_records.end() ? record->second.object : nullptr;
}

bool Document::registerFont(Font* font)
{
    if (font == nullptr || !canMake(m_fonts.size(), "registering a font")) {
        return false;
    }
    const char* family = font->getFamily();
    if (m_fonts.count(family) != 0) {
        return false;
    }
    m_fonts[family] = util::Ref<Font>(font);
    return true;
}

Font* Document::getFont(const char* family) const
{
    auto entry = family != nullptr ? m_fonts.find(family) : m_fonts.end();
    return entry != m_fonts.end() ? entry->second.get() : nullptr;
}

Font* Document::createFont(const char* path)
{
    if (path == nullptr || !canMake(m_resources.size(), "creating a font")) {
        return nullptr;
    }
    Font* font = Font::createFont(path);
    if (font != nullptr) {
        m_resources.push_back(util::Ref<util::RefCount>::adopt(font));
    }
    return font;
}

Font* Document::createFont(const char* family, int style, int size)
{
    if (!canMake(m_resources.size(), "creating a font")) {
        return nullptr;
    }
    auto* font = new Font(family, style, size);
    m_resources.push_back(util::Ref<util::RefCount>::adopt(font));
    return font;
}

EmptyBorder* Document::createEmptyBorder(const Insets& insets)
{
    if (!canMake(m_resources.size(), "creating a border")) {
        return nullptr;
    }
    auto* border = new EmptyBorder(insets);
    m_resources.push_back(util::Ref<util::RefCount>::adopt(border));
    return border;
}

EmptyBorder* Document::createEmptyBorder(int top, int left, int bottom, int right)
{
    return createEmptyBorder(Insets(top, left, bottom, right));
}

LineBorder* Document::createLineBorder(const Color& color, int thickness, bool roundedCorners)
{
    if (!canMake(m_resources.size(), "creating a border")) {
        return nullptr;
    }
    auto* border = new LineBorder(color, thickness, roundedCorners);
    m_resources.push_back(util::Ref<util::RefCount>::adopt(border));
    return border;
}

namespace {

bool hasFunction(const char* function, const char* what)
{
    if (function == nullptr || function[0] == '\0') {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: " << what << " refused: it needs a function name.";
        return false;
    }
    return true;
}

} // namespace

Action* Document::createAction(const char* function)
{
    if (!hasFunction(function, "action") || !canMake(m_hooks.size(), "creating an action")) {
        return nullptr;
    }
    auto* action = new _ScriptAction(*this, function);
    m_hooks.push_back(util::Ref<ScriptHook>::adopt(action));
    return action;
}

FocusListener* Document::createFocusListener(const char* function, uint32_t eventId)
{
    if (!hasFunction(function, "focus listener") || !canMake(m_hooks.size(), "creating a listener")) {
        return nullptr;
    }
    auto* listener = new _ScriptFocusListener(*this, function, eventId);
    m_hooks.push_back(util::Ref<ScriptHook>::adopt(listener));
    return listener;
}

MouseListener* Document::createMouseListener(const char* function, uint32_t eventId)
{
    if (!hasFunction(function, "mouse listener") || !canMake(m_hooks.size(), "creating a listener")) {
        return nullptr;
    }
    auto* listener = new _ScriptMouseListener(*this, function, eventId);
    m_hooks.push_back(util::Ref<ScriptHook>::adopt(listener));
    return listener;
}

MouseMotionListener* Document::createMouseMotionListener(const char* function, uint32_t eventId)
{
    if (!hasFunction(function, "mouse-motion listener") || !canMake(m_hooks.size(), "creating a listener")) {
        return nullptr;
    }
    auto* listener = new _ScriptMouseMotionListener(*this, function, eventId);
    m_hooks.push_back(util::Ref<ScriptHook>::adopt(listener));
    return listener;
}

Timer* Document::createTimer(const char* chunk, double delay, double interval, bool repeats)
{
    if (chunk == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Document: timer refused: it needs a script.";
        return nullptr;
    }
    if (!canMake(m_timers.size(), "creating a timer")) {
        return nullptr;
    }
    const auto task = util::Ref<_ScriptTask>::adopt(new _ScriptTask(*this, chunk));
    Timer* timer = Timer::create(task.get(), delay, interval, repeats);
    task->setTimer(timer);
    if (timer != nullptr) {
        m_timers.push_back(timer);
    }
    return timer;
}

bool Document::addResource(util::RefCount* object)
{
    if (object == nullptr) {
        return false;
    }
    if (!canMake(m_resources.size(), "adding a resource")) {
        return false;
    }
    m_resources.push_back(util::Ref<util::RefCount>(object));
    return true;
}

void Document::callScript(const char* function, void* event, const char* typeName)
{
    if (m_state == nullptr || m_closing) {
        return;
    }
    // The event lives only for this call: a script that keeps it gets an error on its use.
    RunningScope running(m_running);
    NativePanel::ActiveScope active(m_panel.get());
    const int top = lua_gettop(m_state);
    bindings::callLending(m_state, function, event, typeName);
    lua_settop(m_state, top);
}

} // namespace ui
