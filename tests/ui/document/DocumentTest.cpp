// The document: its component registry, fonts and resources, scripts and globals, and its
// teardown.

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "DocumentFixture.h"
#include "ui/base/Insets.h"
#include "ui/core/Border.h"
#include "ui/core/Container.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/LineBorder.h"
#include "ui/document/ComponentTypes.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/Separator.h"
#include "platform/HeadlessPeerView.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/ByteBudget.h"
#include "util/RefCount.h"

namespace {

using Document = DocumentFixture;

// Gives registrations a non-null allocator that makes no component. A type registered with it
// passes the allocator check, yet createComponent() for its tag still returns null, which lets a
// test tell a replaced entry from the original one.
ui::Component* allocateNothing(void**)
{
    return nullptr;
}

// SWIG's name for pointers to a C++ class: "ui::DocumentWindowT<ui::Frame>" is
// "_p_ui__DocumentWindowTT_ui__Frame_t".
std::string swigPointerTypeName(const std::string& className)
{
    // The name is translated in one pass, so nested template arguments need no recursion: each "<"
    // and ">" is replaced where it stands. "ui::Panel" becomes "_p_" + "ui" + "__" + "Panel".
    std::string mangled = "_p_";
    for (size_t i = 0; i < className.size(); ++i) {
        if (className.compare(i, 2, "::") == 0) {
            mangled += "__";
            // The second colon is already covered by the "__"; without this step it would be
            // copied into the result as an ordinary character.
            ++i;
        } else if (className[i] == '<') {
            mangled += "T_";
        } else if (className[i] == '>') {
            mangled += "_t";
        } else if (className[i] != ' ') {
            mangled += className[i];
        }
    }
    return mangled;
}

// Follows one component through each lookup the document offers: by name, and from the component
// back to its tag, script type and address. The tag serves as the name too, so the three
// components can be told apart by name.
TEST_F(Document, CreatesEachRegisteredTagWithItsRecord)
{
    struct Case {
        const char* tag;
        const char* typeName;
    };
    const Case cases[] = {{"panel", "_p_ui__Panel"}, {"separator", "_p_ui__Separator"}, {"filler", "_p_ui__Filler"}};
    for (const Case& c : cases) {
        ui::Component* component = document->createComponent(c.tag, c.tag);
        ASSERT_NE(component, nullptr) << c.tag;
        EXPECT_STREQ(component->getName(), c.tag);
        EXPECT_STREQ(document->getComponentType(component), c.tag);
        EXPECT_STREQ(document->getComponentSwigType(component), c.typeName);
        EXPECT_EQ(document->getComponentAddress(component), static_cast<void*>(component));
        EXPECT_EQ(document->getComponentByName(c.tag), component);
        // The document holds the creation reference and nothing else.
        EXPECT_EQ(component->getRefCount(), 1);
    }
    // The script type is only text. The cast checks that the allocator behind the tag really built
    // the C++ class which that text names.
    EXPECT_NE(dynamic_cast<ui::Separator*>(document->getComponentByName("separator")), nullptr);
}

// Walks the whole list of component types, so a descriptor added later is covered without a change
// here. A type either has both an allocator and a script class and can be created, or has neither
// and createComponent() returns null for it.
TEST_F(Document, MakesEveryListedTypeWithAnAllocatorAndNoOther)
{
    std::set<std::string> tags;
    for (const ui::ComponentDescriptor* type : ui::getComponentTypes()) {
        SCOPED_TRACE(type->tag);
        // A std::set reports through second whether the value was new, so a tag listed twice fails
        // here.
        EXPECT_TRUE(tags.insert(type->tag).second) << "one descriptor per tag";
        EXPECT_EQ(type->allocator != nullptr, type->scriptClass != nullptr);
        // All components get the same name "c"; creation does not depend on names being unique.
        ui::Component* component = document->createComponent("c", type->tag);
        EXPECT_EQ(component != nullptr, type->allocator != nullptr);
        if (component != nullptr) {
            // Ties two spellings of one class together: the C++ name in the descriptor and the
            // mangled pointer name recorded by the document must agree after
            // swigPointerTypeName().
            EXPECT_EQ(document->getComponentSwigType(component), swigPointerTypeName(type->scriptClass));
        }
    }
    // The loop would pass without a single check if the list were empty, so three known tags must
    // have turned up in it.
    EXPECT_TRUE(tags.count("panel") != 0 && tags.count("separator") != 0 && tags.count("filler") != 0);
}

// The script classes that the list of component types gives a down-cast, as the list names them.
#define COMPONENT_TYPE(descriptor)
// Turns each entry that has a cast into a string and a comma, while the plain entries expand to
// nothing. Including the list between the braces then yields the array's initializers, and both
// macros are undefined afterwards so that their names are free again.
#define COMPONENT_TYPE_CAST(descriptor, scriptClass) #scriptClass,
const char* const LISTED_CASTS[] = {
#include "ui/document/ComponentTypeList.h"
};
#undef COMPONENT_TYPE
#undef COMPONENT_TYPE_CAST

// Checks each listed cast from the script side: a component made from the type's tag must come out
// of ui.castTo<Name>() with that class as its script type and still be the same named object.
TEST_F(Document, EveryListedCastAnswersItsTypesComponentAsItsScriptClass)
{
    for (const char* name : LISTED_CASTS) {
        SCOPED_TRACE(name);
        const std::string scriptClass = std::string("ui::") + name;
        // Stays null when a cast names a class that no descriptor carries. The assertion after the
        // search then ends the test before the tag is read through the pointer.
        const ui::ComponentDescriptor* listed = nullptr;
        for (const ui::ComponentDescriptor* type : ui::getComponentTypes()) {
            if (type->scriptClass != nullptr && scriptClass == type->scriptClass) {
                listed = type;
            }
        }
        ASSERT_NE(listed, nullptr) << "no listed type has the script class";
        // Both variables are local to the chunk, so no wrapper from one round is left in a global
        // for the next. The second argument of assert puts the actual type into the logged error.
        run("local made = document:createComponent('cast', '" + std::string(listed->tag) + "')\n"
            "local cast = ui.castTo" + name + "(made)\n"
            "assert(swig_type(cast) == '" + scriptClass + " *', swig_type(cast))\n"
            "assert(cast:getName() == 'cast')\n");
    }
}

// A null tag takes the same path as an unknown one and is logged as empty text. After the failure
// the name "b" must not be found, so a failed creation leaves no half-made record behind.
TEST_F(Document, AnUnknownTagIsLoggedAndRecordsNothing)
{
    EXPECT_EQ(document->createComponent("b", "box"), nullptr);
    EXPECT_EQ(lastMessage(), "Document: failed to create component of unknown type 'box'.");
    EXPECT_EQ(document->getComponentByName("b"), nullptr);
    EXPECT_EQ(document->createComponent("b", nullptr), nullptr);
    EXPECT_EQ(lastMessage(), "Document: failed to create component of unknown type ''.");
}

// A component created without a name can still be looked up, under "". The last lookup makes sure
// that an unnamed component does not answer to other names.
TEST_F(Document, ANullNameBecomesTheEmptyText)
{
    ui::Component* panel = document->createComponent(nullptr, "panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getName(), nullptr);
    EXPECT_STREQ(panel->getName(), "");
    EXPECT_EQ(document->getComponentByName(""), panel);
    EXPECT_EQ(document->getComponentByName("other"), nullptr);
}

// Records come from createComponent(), so the harness's root has none even though the document was
// built on it. The content pane is null too, as this fixture gives the document a bare root and no
// native panel.
TEST_F(Document, ComponentsItDidNotCreateHaveNoRecord)
{
    EXPECT_EQ(document->getComponentType(&harness.root()), nullptr);
    EXPECT_EQ(document->getComponentSwigType(&harness.root()), nullptr);
    EXPECT_EQ(document->getComponentAddress(&harness.root()), nullptr);
    EXPECT_EQ(document->getRootContentPane(), nullptr);
}

// Both failing creations return null, but for different reasons: first the replacing allocator
// makes nothing, then the tag is gone. The log line at the end tells the second case from the
// first. Unregistering a tag that was never there must not disturb anything.
TEST_F(Document, RegisteringReplacesAndUnregisteringRemoves)
{
    ASSERT_TRUE(document->registerComponent("panel", "_p_ui__Container", &allocateNothing));
    EXPECT_EQ(document->createComponent("p", "panel"), nullptr);
    document->unregisterComponent("panel");
    document->unregisterComponent("never-registered");
    EXPECT_EQ(document->createComponent("p", "panel"), nullptr);
    EXPECT_EQ(lastMessage(), "Document: failed to create component of unknown type 'panel'.");
}

// Leaves out the allocator, the tag and the type name in turn. Each of them is required, and a
// refusal has to come before the registry is touched, which the last two checks show with the
// existing "panel" entry.
TEST_F(Document, ATypeWithoutAllocatorTagOrTypeNameIsRefused)
{
    EXPECT_FALSE(document->registerComponent("kept", "_p_ui__Panel", nullptr));
    EXPECT_NE(lastMessage().find("needs a tag, a type name and an allocator"), std::string::npos) << lastMessage();
    EXPECT_FALSE(document->registerComponent(nullptr, "_p_ui__Panel", &allocateNothing));
    EXPECT_FALSE(document->registerComponent("x", nullptr, &allocateNothing));
    // The refused entry did not replace the panel's.
    EXPECT_FALSE(document->registerComponent("panel", "_p_ui__Panel", nullptr));
    EXPECT_NE(document->createComponent("p", "panel"), nullptr);
}

// Here the script type is not passed in but looked up from the class name, so registration depends
// on some script module binding that class. An unknown class and a missing class name are both
// refused, and the refused tag cannot be created afterwards.
TEST_F(Document, ADescriptorWhoseClassNoModuleBindsIsRefused)
{
    const ui::ComponentDescriptor unbound = {"unbound", &allocateNothing, nullptr, "ui::NoSuchClass"};
    EXPECT_FALSE(document->registerComponentType(unbound));
    EXPECT_EQ(lastMessage(),
        "Document: component type 'unbound' refused: no script module binds its class 'ui::NoSuchClass'.");
    const ui::ComponentDescriptor nameless = {"nameless", &allocateNothing, nullptr, nullptr};
    EXPECT_FALSE(document->registerComponentType(nameless));
    EXPECT_EQ(document->createComponent("u", "unbound"), nullptr);
    // A bound class registers under the script type its module gives it.
    const ui::ComponentDescriptor panel = {"my-panel", &ui::allocateComponent<ui::Panel>, nullptr, "ui::Panel"};
    // The tag is free to differ from the class: "my-panel" gets the script type "_p_ui__Panel",
    // the same one the built-in "panel" has.
    ASSERT_TRUE(document->registerComponentType(panel));
    ui::Component* made = document->createComponent("m", "my-panel");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(document->getComponentSwigType(made), "_p_ui__Panel");
}

// Fonts are keyed by family alone: the second "Sans" is refused although its style and size
// differ. The document takes a reference of its own only on success, so the counts are 2 for the
// first font (test and document) and 1 for the second (test).
TEST_F(Document, TheFirstFontOfAFamilyStays)
{
    auto* first = new ui::Font("Sans", ui::FONT_STYLE_PLAIN, 12);
    auto* second = new ui::Font("Sans", ui::FONT_STYLE_BOLD, 14);
    EXPECT_TRUE(document->registerFont(first));
    EXPECT_FALSE(document->registerFont(second));
    EXPECT_EQ(document->getFont("Sans"), first);
    EXPECT_EQ(document->getFont("Serif"), nullptr);
    EXPECT_EQ(first->getRefCount(), 2);
    EXPECT_EQ(second->getRefCount(), 1);
    util::release(second);
    // Destroying the document early makes its reference disappear while the test still holds one
    // to read the count through. The fixture's TearDown() resets the pointer again, which does
    // nothing on an empty one.
    document.reset();
    EXPECT_EQ(first->getRefCount(), 1);
    util::release(first);
}

// Objects made by the document start with the document's reference alone, while addResource() adds
// one to an object that the caller already owns. The extra references taken here keep all four
// alive past the document, so that their counts can be read.
TEST_F(Document, MadeObjectsAreHeldUntilTheDocumentGoes)
{
    ui::Font* font = document->createFont("Sans", ui::FONT_STYLE_ITALIC, 10);
    ui::Border* empty = document->createEmptyBorder(ui::Insets(1, 2, 3, 4));
    ui::Border* line = document->createLineBorder(ui::Color(1.0f, 0.0f, 0.0f), 2, true);
    EXPECT_EQ(document->createFont("/no/such/font.ttf"), nullptr);
    auto* extra = new ui::Panel();
    document->addResource(extra);
    const std::vector<util::RefCount*> objects = {font, empty, line, extra};
    for (util::RefCount* object : objects) {
        ASSERT_NE(object, nullptr);
        // Without this reference the font and the borders would be destroyed with the document,
        // and the later reads of their counts would touch freed memory. The counts are now 2 for
        // those three and 3 for the extra panel: creation, document, this one.
        util::retain(object);
    }
    EXPECT_EQ(extra->getRefCount(), 3);
    document.reset();
    // The test's reference is left, and the test's creation reference of the extra one.
    for (util::RefCount* object : objects) {
        EXPECT_EQ(object->getRefCount(), object == extra ? 2 : 1);
        util::release(object);
    }
    // The loop gave back the reference taken for the check; this gives back the one from new,
    // bringing the extra panel from 1 to 0.
    util::release(extra);
}

// An error value may be of any Lua type, so the logged text has to cope with values that are not
// strings. A level of 0 in error('plain', 0) leaves out the position that Lua would otherwise put
// before the message.
TEST_F(Document, ScriptErrorsAreLoggedAndPoppedWhateverTheirValue)
{
    struct Case {
        const char* chunk;
        const char* message;
    };
    const Case cases[] = {
        {"x = ", "unexpected symbol near '<eof>'"},
        {"error('plain', 0)", "plain"},
        {"error({})", "(error object is a table value)"},
        {"error(nil)", "(error object is a nil value)"},
        {"error(true)", "(error object is a boolean value)"},
    };
    const int previous = util::Log::getReportingLevel();
    // The stack must be emptied whether or not the error gets logged, so each case runs at both
    // levels; the message itself is looked for only at level 1.
    for (int level : {0, 1}) {
        util::Log::setReportingLevel(level);
        for (const Case& c : cases) {
            // Repeated so that an error value left on the stack would pile up and show in the
            // stack height checked below.
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(document->runScript(c.chunk)) << c.chunk;
            }
            if (level >= 1) {
                EXPECT_NE(lastMessage().find(c.message), std::string::npos) << lastMessage();
            }
            EXPECT_EQ(lua_gettop(document->getState()), 0) << c.chunk << " at level " << level;
        }
    }
    // The level is set through a static function and would carry over into later tests. The checks
    // in the loops do not end the test early, so this line is reached even after a failure.
    util::Log::setReportingLevel(previous);
    EXPECT_FALSE(document->runScript(nullptr));
    EXPECT_FALSE(document->runScriptFromFile("/no/such/script.lua"));
    EXPECT_NE(lastMessage().find("/no/such/script.lua"), std::string::npos) << lastMessage();
}

// A script file is read only when it is a regular file (a FIFO would block the load for ever);
// a first line starting with '#' is skipped and the lines after it keep their numbers.
TEST_F(Document, ScriptFilesAreRegularFilesWhoseFirstHashLineIsSkipped)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vantor-scripts-XXXXXX").string();
    // mkdtemp() writes the chosen name over the six X characters in place, hence the pointer to
    // the string's own writable buffer. From here on, folder holds the real path.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string fifo = folder + "/pipe.lua";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string hashed = folder + "/hashed.lua";
    // The stream is a temporary, destroyed at the end of this statement. That closes the file, so
    // its text is complete before the document reads it.
    std::ofstream(hashed) << "#!/usr/bin/lua\nfromFile = 1\nerror('third')\n";

    EXPECT_FALSE(document->runScriptFromFile(fifo.c_str()));
    // Two lines are logged for one refusal: first the reason from the opening function, exactly
    // once, then the document's own message, which is therefore the last.
    EXPECT_EQ(countLines("open_regular_file: \"" + fifo + "\" is not a regular file."), 1u);
    EXPECT_EQ(lastMessage(), "Document: cannot open script file \"" + fifo + "\".");
    EXPECT_FALSE(document->runScriptFromFile(hashed.c_str()));
    EXPECT_EQ(number("fromFile"), 1.0);
    EXPECT_NE(lastMessage().find(hashed + ":3: third"), std::string::npos) << lastMessage();
    EXPECT_EQ(lua_gettop(document->getState()), 0);
    std::filesystem::remove_all(folder);
}

TEST_F(Document, AScriptThatNeverReturnsIsStopped)
{
    // The loop neither calls a function nor allocates, so the stop cannot rely on the chunk doing
    // either. It ends as an ordinary script error: false is returned and the reason is logged.
    EXPECT_FALSE(document->runScript("while true do end"));
    EXPECT_NE(lastMessage().find("ran longer than its time limit"), std::string::npos) << lastMessage();
    // The state goes on working.
    run("after = 1");
    EXPECT_EQ(number("after"), 1.0);
}

TEST_F(Document, GlobalsAreBoundOnlyToKnownClassTypes)
{
    // Saved because the level belongs to the log and not to this test. It is raised before the
    // refusals whose log line is compared and put back at the end.
    const int previous = util::Log::getReportingLevel();
    util::Log::setReportingLevel(util::LOG_LEVEL_DEBUG);
    // The type may be given in mangled form, as here, or as C++ text, as in the next line. Both
    // must yield usable wrappers: "again" compares equal to the "document" global although it was
    // bound separately.
    EXPECT_TRUE(document->bindGlobal("again", "_p_ui__Document", document.get()));
    EXPECT_TRUE(document->bindGlobal("root", "ui::Container *", &harness.root()));
    run("assert(again == document and swig_type(root) == 'ui::Container *')");
    EXPECT_FALSE(document->bindGlobal("x", "_p_ui__NoSuchClass", document.get()));
    EXPECT_EQ(lastMessage(), "Document: Failed to get SWIG type info for \"_p_ui__NoSuchClass\".");
    // The allocator type is a function pointer, not a class.
    EXPECT_FALSE(document->bindGlobal("x", "_p_f_p_p_void__p_ui__Component", document.get()));
    EXPECT_FALSE(document->bindGlobal(nullptr, "_p_ui__Document", document.get()));
    // None of the three refused calls may have left something under the name they were given.
    run("assert(x == nil)");
    util::Log::setReportingLevel(previous);
}

// Uses no fixture, since the fixture always passes a root. With this peer type and no root there
// is neither a native panel nor a content pane, and scripts see nil for both instead of getting an
// error.
TEST(DocumentWithoutPanel, ScriptsRunWithPanelNil)
{
    ui::Document document(ui::NATIVE_PEER_TYPE_HIVIEW);
    EXPECT_EQ(document.getNativePanel(), nullptr);
    EXPECT_EQ(document.getRootContentPane(), nullptr);
    EXPECT_TRUE(document.runScript("assert(panel == nil and document ~= nil)"));
    EXPECT_TRUE(document.runScript("assert(document:getRootContentPane() == nil)"));
}

// Covers the document that makes its own native panel. The content pane reaches scripts as a plain
// ui::Component, so the script has to cast it to a container before it can add a child, and the
// pane has no type record, as the document did not create it by tag.
TEST(DocumentWithNativePanel, ScriptsFillItsContentPaneAndTheEndDisposesIt)
{
    auto document = std::make_unique<ui::Document>(ui::NATIVE_PEER_TYPE_NSVIEW);
    ui::NativePanel* panel = document->getNativePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getView(), nullptr);
    ASSERT_NE(document->getRootContentPane(), nullptr);
    EXPECT_EQ(document->getRootContentPane(), panel->getContentPane());
    EXPECT_TRUE(document->runScript(R"(
        assert(swig_type(panel) == "ui::NativePanel *")
        local content = document:getRootContentPane()
        assert(swig_type(content) == "ui::Component *")
        local p = document:createComponent("p", "panel")
        ui.castToContainer(content):add(p)
        assert(p:getParent() == content)
        assert(document:getComponentType(content) == nil)
    )"));
    ASSERT_EQ(document->getRootContentPane()->getComponentCount(), 1u);
    // Keeps the panel object alive past the document. Its view must then be null and this
    // reference the only one left, which shows that the document disposed the panel and did not
    // merely drop it.
    util::retain(panel);
    document.reset();
    EXPECT_EQ(panel->getView(), nullptr);
    EXPECT_EQ(panel->getRefCount(), 1);
    util::release(panel);
}

// Documents made by a script (each with its own Lua state) share the memory of the script's
// document: however many a script makes, they hold one budget together.
TEST_F(Document, DocumentsAScriptMakesShareItsMemory)
{
    // Each step is a call of its own: calls into the made documents share its time limit.
    run(R"lua(
        other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
        third = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
        fourth = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
        -- 4 MiB strings, each its own, then one of 16 MiB: concatenations, which copy once.
        local mib = "local m = string.rep('x', 2^20) local q = m .. m .. m .. m "
        fill = mib .. "t = {} for i = 1, 128 do t[i] = q .. i end"
        sixteen = mib .. "big = q .. q .. q .. q"
    )lua");
    // All but 64 MiB of the budget taken here, so that the fills stay short on a loaded machine.
    util::ByteBudget* budget = document->getMemoryBudget();
    // Works out to limit minus used minus 67108864, so that exactly 64 MiB stay free. The
    // reservation stands in for memory in use and allocates nothing itself.
    const uint64_t taken = budget->getLimit() - budget->getUsed() - (uint64_t(64) << 20);
    ASSERT_TRUE(budget->reserve(taken));
    // Each fills to what the budget has left.
    run("filled = other:runScript(fill)");
    // This document has a Lua state of its own but finds only what the first one left, because t
    // is a global there and still holds its strings.
    run("filledToo = third:runScript(fill)");
    // The sense is turned round by "not": true here means that the 16 MiB string did not fit.
    run("refused = not fourth:runScript(sixteen)");
    // Frees the strings in the first document's state. The next step then has room in another
    // state for its 1, 4 and 16 MiB strings, about 21 MiB in all.
    run("other:runScript('t = nil collectgarbage()')");
    run("later = fourth:runScript(sixteen)");
    // Drops the made documents while the document that owns the shared budget is still running, so
    // what they hold is returned before the test's own reservation is.
    run("other, third, fourth = nil, nil, nil collectgarbage()");
    budget->giveBack(taken);
    lua_State* L = document->getState();
    for (const char* name : {"filled", "filledToo", "refused", "later"}) {
        lua_getglobal(L, name);
        // The two fills must be false and the other two true. rfind() with position 0 matches only
        // at the start, so it returns 0 just for the names that begin with "filled".
        EXPECT_EQ(lua_toboolean(L, -1) != 0, std::string(name).rfind("filled", 0) != 0)
            << name << "; last logged: " << lastMessage();
        lua_pop(L, 1);
    }
}

// A script's own images are charged to the document's image budget before their pixels exist.
TEST_F(Document, AScriptsImageBeyondTheImageBudgetIsRefused)
{
    // Taken before the images, so the difference below leaves out what the Lua state already used.
    const uint64_t before = document->getMemoryBudget()->getUsed();
    run(R"lua(
        huge, why = pcall(ui.BufferedImage, 16384, 16384, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)
        small = ui.BufferedImage(64, 64, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)
    )lua");
    lua_State* L = document->getState();
    lua_getglobal(L, "huge");
    EXPECT_FALSE(lua_toboolean(L, -1)) << "1 GiB of pixels in a budget of 512 MiB";
    lua_getglobal(L, "why");
    const std::string why = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    EXPECT_NE(why.find("more than the"), std::string::npos) << why;
    // Both globals are popped together, after the message was copied; the pointer from
    // lua_tostring() may not be used once its value has left the stack.
    lua_pop(L, 2);
    // The small image's bytes, with what the Lua state took for the call, not the refused 1 GiB.
    const uint64_t charged = document->getMemoryBudget()->getUsed() - before;
    // The small image needs 64 x 64 x 4 = 16384 bytes. The upper bound of 1 MiB leaves room for
    // Lua's own allocations, yet would be far exceeded if the refused 1 GiB had stayed charged.
    EXPECT_GE(charged, 64u * 64u * 4u);
    EXPECT_LT(charged, uint64_t(1) << 20);
}

// The refusal says what the image needs and what the budget has left, in numbers.
TEST_F(Document, ARefusedScriptImageSaysItsNumbers)
{
    util::ByteBudget* budget = document->getMemoryBudget();
    // Leaves 1 MiB free, while the image asks for 1024 x 2048 x 4 = 8388608 bytes, or 8 MiB. The
    // refusal is certain, and the needed size in the message is known in advance.
    const uint64_t taken = budget->getLimit() - budget->getUsed() - (uint64_t(1) << 20);
    ASSERT_TRUE(budget->reserve(taken));
    run("ok, why = pcall(ui.BufferedImage, 1024, 2048, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)");
    // Given back before the checks, as a failing ASSERT below returns from the test at once.
    budget->giveBack(taken);
    lua_State* L = document->getState();
    lua_getglobal(L, "why");
    const std::string why = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    const std::string needs = "an image of 1024 x 2048 needs 8388608 bytes, more than the ";
    const size_t at = why.find(needs);
    ASSERT_NE(at, std::string::npos) << why;
    // What was left: a number of bytes, at most the MiB left above.
    const std::string rest = why.substr(at + needs.size());
    char* end = nullptr;
    // The amount left cannot be foretold exactly, because Lua draws on the same MiB while the
    // chunk runs. So the number is parsed and only bounded, and the text around it is compared
    // literally.
    const unsigned long long left = std::strtoull(rest.c_str(), &end, 10);
    // strtoull() leaves end at the start when it finds no digits; without this check a missing
    // number would pass as 0.
    EXPECT_GT(end, rest.c_str()) << why;
    EXPECT_LE(left, uint64_t(1) << 20) << why;
    EXPECT_STREQ(end, " left of the memory budget") << why;
}

// An image within the budget but with more pixels than an image may hold is refused, and its
// bytes go back to the budget.
TEST_F(Document, AScriptsImageBeyondThePixelBoundIsRefused)
{
    const uint64_t before = document->getMemoryBudget()->getUsed();
    // The first image has 8192 x 4096 = 33554432 pixels, 128 MiB at 4 bytes each, so the pixel
    // bound refuses it and not the budget. The second has exactly 16777216 and must be allowed.
    // Only its width is kept, which leaves the image itself to the collector.
    run("ok, why = pcall(ui.BufferedImage, 8192, 4096, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)\n"
        "atBound = ui.BufferedImage(4096, 4096, ui.BUFFERED_IMAGE_TYPE_INT_RGB):getWidth()");
    lua_State* L = document->getState();
    lua_getglobal(L, "why");
    const std::string why = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    EXPECT_NE(why.find("an image of 8192 x 4096 has 33554432 pixels, more than the 16777216 an image may hold"),
        std::string::npos)
        << why;
    EXPECT_EQ(number("atBound"), 4096.0);
    // Two rounds, because Lua runs an object's finalizer in one collection and frees the object's
    // own memory in a later one.
    run("atBound = nil collectgarbage() collectgarbage()");
    EXPECT_LT(document->getMemoryBudget()->getUsed(), before + (uint64_t(1) << 20));
}

// An editor's Lua states, images and panel surface draw from one budget: once a script's images
// have taken it, the panel keeps its size and a large string is refused, the editor running on;
// once the images go, both fit again.
TEST_F(Document, ImagesThePanelsSurfaceAndScriptMemoryShareOneBudget)
{
    // A second document with a native panel, beside the fixture's. The fixture's run() would reach
    // the wrong one, so the two lambdas below run chunks and read globals in this one.
    ui::Document editor(ui::NATIVE_PEER_TYPE_NSVIEW);
    auto owned = std::make_unique<platform::HeadlessPeerView>();
    // The view takes ownership of the peer two lines down; this plain pointer is for looking at it
    // and is valid only as long as the view keeps it.
    platform::HeadlessPeerView* peer = owned.get();
    editor.getNativePanel()->getView()->setPeerView(std::move(owned));
    util::ByteBudget* budget = editor.getMemoryBudget();
    ASSERT_EQ(peer->getMemoryBudget(), budget);
    EXPECT_EQ(budget->getLimit(), ui::Document::MAX_MEMORY_BYTES);
    auto step = [&](const char* chunk) { EXPECT_TRUE(editor.runScript(chunk)) << chunk << ": " << lastMessage(); };
    auto global = [&](const char* name) {
        lua_State* L = editor.getState();
        lua_getglobal(L, name);
        const bool value = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return value;
    };
    step("panel:setBounds(0, 0, 1024, 1024)");
    EXPECT_EQ(peer->getFrame().width, 1024.0);
    const uint64_t withSurface = budget->getUsed();
    // A surface of 1024 x 1024 pixels at 4 bytes is 4 MiB, which must already show in the budget.
    EXPECT_GE(withSurface, 1024u * 1024u * 4u);
    // Images of 64 MiB, then of 1 MiB, until the budget takes no more: less than 1 MiB is left.
    step(R"lua(
        images = {}
        for _, side in ipairs({4096, 512}) do
          repeat
            local ok, image = pcall(ui.BufferedImage, side, side, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)
            images[#images + 1] = ok and image or nil
          until not ok
        end
    )lua");
    // Each inner loop ends at its first refusal, and a refused image adds nothing to the list. As
    // the last one refused needed 512 x 512 x 4 bytes, which is 1 MiB, less than that can be left.
    EXPECT_LT(budget->getLimit() - budget->getUsed(), uint64_t(1) << 20);
    // The larger surface needs 2048 x 2048 x 4 = 16 MiB. Its refusal is logged and is no Lua
    // error, so the step itself succeeds.
    step("panel:setBounds(0, 0, 2048, 2048)");
    EXPECT_EQ(peer->getFrame().width, 1024.0) << "a surface beyond the budget leaves the panel at its size";
    EXPECT_NE(lastMessage().find("the size stays"), std::string::npos) << lastMessage();
    // pcall turns the refused allocation of 4 MiB into false, so the chunk ends normally and the
    // editor's state stays usable.
    step("big = pcall(string.rep, 'x', 4 * 2^20)");
    EXPECT_FALSE(global("big")) << "a string beyond the budget";
    step("images = nil collectgarbage()");
    step("panel:setBounds(0, 0, 2048, 2048) big = pcall(string.rep, 'x', 4 * 2^20)");
    EXPECT_EQ(peer->getFrame().width, 2048.0);
    EXPECT_TRUE(global("big"));
}

// A finalizer that never returns would hold up the closing of the Lua state. The script tries to
// plant one in several places, and the teardown has to finish and still release what the wrappers
// hold.
TEST_F(Document, NoScriptRunsAtTheTeardownWhateverFinalizersItSet)
{
    auto* kept = new util::RefCount;
    ASSERT_TRUE(document->bindGlobal("kept", "_p_util__RefCount", kept));
    // One reference from new, one from the wrapper behind the global. The second must be gone
    // after the teardown, although the scripts tried to replace the finalizer that gives it back.
    ASSERT_EQ(kept->getRefCount(), 2);
    // The metatables of wrapped objects and files are the scripts' to read, not to write.
    run(R"(
        local function never() while true do end end
        assert(not pcall(function() getmetatable(kept).__gc = never end))
        made = ui.Panel()
        assert(not pcall(function() getmetatable(made).__gc = never end))
        assert(not pcall(function() getmetatable(io.stdout).__gc = never end))
        proxy = newproxy and newproxy(true)
        if proxy then getmetatable(proxy).__gc = never end
        for i = 1, 1000 do ui.Panel() end
        collectgarbage()
        ok = true
    )");
    // The proxy is a global, so it is not collected during the script and its endless finalizer is
    // still pending when the document goes. newproxy exists only in some Lua versions, hence the
    // test for it in the script.
    lua_getglobal(document->getState(), "ok");
    EXPECT_TRUE(lua_toboolean(document->getState(), -1)) << "the script ran to its end";
    lua_pop(document->getState(), 1);
    document.reset();
    EXPECT_EQ(kept->getRefCount(), 1) << "the wrapper's own finalizer ran";
    util::release(kept);
}

TEST_F(Document, ItsPanelIsReleasedAtTheEnd)
{
    ui::Component* panel = document->createComponent("p", "panel");
    harness.add(panel);
    // Checked first, so that the fall to 1 after the reset means that references were really given
    // back. The one left belongs to the harness, which outlives the document.
    ASSERT_GT(harness.root().getRefCount(), 1);
    document.reset();
    EXPECT_EQ(harness.root().getRefCount(), 1);
}

} // namespace
