/*
 * Tests ui::XmlReader by writing small interface files into a temporary folder, reading them into
 * a real ui::Document and inspecting the components, Lua globals, log messages and temporary files
 * that come out. The fixture first builds images, fonts, scripts and zip archives with a Python
 * script, and points TMPDIR into the same folder so that extracted zip entries can be counted. A
 * test then reads its markup with readBody() or read() and looks at the content pane by index
 * through top(). Reads within one test add to the same document, so components, globals and
 * registered types pile up unless the test clears the pane. Taking the messages empties the log,
 * so a check on them covers just the steps since the previous check.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/lists/ListModel.h"
#include "ui/core/AbsoluteLayout.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/CardLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/GridLayout.h"
#include "ui/core/LineBorder.h"
#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"
#include "ui/graphics/BaseMultiResolutionImage.h"
#include "ui/graphics/Font.h"
#include "util/ByteBudget.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/widgets/buttons/Dial.h"
#include "ui/widgets/panes/Box.h"
#include "ui/widgets/panes/Filler.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/PanelUi.h"
#include "ui/widgets/panes/RoundedPanelUi.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/panes/Separator.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "ui/widgets/text/TextField.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"
#include "util/RefCount.h"
#include "util/services.h"

namespace {

namespace fs = std::filesystem;

// The fixture files: PNG images written by hand (zlib and CRC from Python), the Vera fonts,
// scripts, and a zip archive of a font, a script, an image and a large entry, with a copy whose
// large entry claims 3 GB.
const char* const MAKE_FILES = R"(
import os, shutil, struct, sys, zipfile, zlib
folder = sys.argv[1]
def png(w, h):
    raw = b''.join(b'\x00' + bytes([255, 0, 0] * w) for _ in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
open(folder + '/one.png', 'wb').write(png(2, 1))
open(folder + '/two.png', 'wb').write(png(4, 2))
open(folder + '/bad.png', 'wb').write(b'not a png at all')
vera = '/usr/share/fonts/truetype/ttf-bitstream-vera/'
shutil.copy(vera + 'Vera.ttf', folder + '/Vera.ttf')
os.mkdir(folder + '/sub')
os.mkdir(folder + '/other')
open(folder + '/script.lua', 'w').write('fromFile = "file"\n')
open(folder + '/broken.lua', 'w').write('this is not lua\n')
open(folder + '/other/up.lua', 'w').write('fromUp = "up"\n')
with zipfile.ZipFile(folder + '/res.zip', 'w') as z:
    z.writestr('fonts/mono.ttf', open(vera + 'VeraMono.ttf', 'rb').read(), zipfile.ZIP_DEFLATED)
    z.writestr('scripts/zip.lua', 'fromZip = "zip"\n')
    z.writestr('img/two.png', png(4, 2))
    z.writestr('big.bin', b'x' * 100000, zipfile.ZIP_DEFLATED)
out = bytearray(open(folder + '/res.zip', 'rb').read())
for signature, name_at, length_at, size_at in ((b'PK\x03\x04', 30, 26, 22), (b'PK\x01\x02', 46, 28, 24)):
    pos = out.find(signature)
    while pos >= 0:
        length = struct.unpack('<H', out[pos + length_at:pos + length_at + 2])[0]
        if out[pos + name_at:pos + name_at + length] == b'big.bin':
            out[pos + size_at:pos + size_at + 4] = struct.pack('<I', 3000000000)
        pos = out.find(signature, pos + 4)
open(folder + '/claims.zip', 'wb').write(bytes(out))
)";

// The markup names a font by its file, yet the document is asked for it by family. The family
// comes from the font data itself, so these strings must match the names inside Vera.ttf and
// VeraMono.ttf.
const char* const VERA = "Bitstream Vera Sans";
const char* const VERA_MONO = "Bitstream Vera Sans Mono";

// A panel's defaults, from a panel of its own.
template <typename Result>
Result fromNewPanel(Result (*get)(ui::Panel&))
{
    auto* panel = new ui::Panel();
    // The value is copied out before the panel is released, so Result must be a value such as a
    // colour, a bool or a dimension, not a pointer into the panel.
    Result result = get(*panel);
    util::release(panel);
    return result;
}

// An allocator in the form that registerComponent() takes. The new box goes back twice: as a
// ui::Component through the return value, and as its own class through the untyped pointer. That
// pointer carries no type, so the class stored there must agree with the type string given at
// registration, here "_p_ui__Box".
ui::Component* allocateBox(void** object)
{
    auto* box = new ui::Box(ui::AXIS_Y);
    // The caller may pass null when it wants just the component.
    if (object != nullptr) {
        *object = box;
    }
    return box;
}

// SetUp() registers this one for the "layered-pane" tag, so that tag is known in each test of the
// fixture.
ui::Component* allocateLayeredPane(void** object)
{
    auto* pane = new ui::LayeredPane();
    if (object != nullptr) {
        *object = pane;
    }
    return pane;
}

// Tests register this under "text-field" and "combo-box" on purpose, so that the document makes a
// plain panel where the reader expects another class.
ui::Component* allocatePanel(void** object)
{
    auto* panel = new ui::Panel();
    if (object != nullptr) {
        *object = panel;
    }
    return panel;
}

// Owns the document under test and the folder it reads from. The document is declared last and so
// would be destroyed first, but TearDown() drops it explicitly, because its temporary files must
// go while the folder still exists. The log capture comes first and outlives both.
class XmlReaderTest : public ::testing::Test {
protected:
    // The order matters: the environment is saved, the folder for temporary files is made and
    // TMPDIR is set, and the document follows after that. A failed ASSERT here keeps the test body
    // from running, while TearDown() still runs and restores TMPDIR.
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // The value is copied at once because the later setenv() may invalidate the pointer from
        // getenv(). The separate flag tells an unset variable from an empty one, which the string
        // alone cannot do.
        m_savedTmp = tmp != nullptr ? tmp : "";
        m_hadTmp = tmp != nullptr;
        fs::create_directory(m_folder.file("tmp"));
        ::setenv("TMPDIR", m_folder.file("tmp").c_str(), 1);
        const std::string script = m_folder.write("make.py", MAKE_FILES);
        // The script fills the folder given as its argument. A nonzero status, for example when
        // the Vera fonts are not installed, stops the test here instead of letting it fail later
        // with misleading messages.
        ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + m_folder.path()).c_str()), 0);
        // This peer type gives the document a root content pane, which pane() and top() rely on.
        // DocumentWithoutPanelStillBuildsAndRuns uses another type to cover a document that has
        // none.
        m_document = std::make_unique<ui::Document>(ui::NATIVE_PEER_TYPE_NSVIEW);
        ASSERT_NE(m_document->getRootContentPane(), nullptr);
        m_document->registerComponent("layered-pane", "_p_ui__LayeredPane", &allocateLayeredPane);
        // Drops whatever building the document logged, so that tests can compare the complete list
        // of messages with what their own reads caused.
        m_log.take();
    }
    void TearDown() override
    {
        // The document deletes its extracted files when it goes, so it goes before TMPDIR is
        // restored and before the folder is removed. A test that has already reset it does no
        // harm, since resetting an empty pointer does nothing.
        m_document.reset();
        if (m_hadTmp) {
            ::setenv("TMPDIR", m_savedTmp.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    // Writes the interface file into the fixture folder and reads it.
    bool read(const std::string& xml, const std::string& name = "ui.xml")
    {
        // A new reader is made for each call, so anything a test finds afterwards is held by the
        // document or its components and not by the reader. Limits that count per read, such as
        // the number of elements, start afresh too.
        const std::string path = m_folder.write(name, xml);
        ui::XmlReader reader(path.c_str(), m_document.get());
        return reader.read();
    }
    bool readBody(const std::string& body) { return read("<aplgui>" + body + "</aplgui>"); }

    // Needs a live document with a root pane, so it must not be called after a test has reset
    // m_document.
    ui::Container& pane() { return *m_document->getRootContentPane(); }
    template <typename T>
    T* top(uint32_t index)
    {
        // Null stands for two cases, an index past the last component and a component of another
        // class. Tests therefore check the result before using it where either could happen.
        return index < pane().getComponentCount() ? dynamic_cast<T*>(pane().getComponent(index)) : nullptr;
    }
    // The messages logged since the last call, without their headers.
    std::vector<std::string> messages() { return m_log.take(); }
    std::string global(const char* name)
    {
        lua_State* L = m_document->getState();
        lua_getglobal(L, name);
        // lua_isstring() also accepts numbers, so a global holding 2 reads as "2". Booleans,
        // tables and nil all read as "<nil>", which is why scripts here store strings or numbers,
        // or call tostring() on a boolean first.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<nil>";
        // The state belongs to the document and is shared with its scripts, so its stack must be
        // left as it was found.
        lua_pop(L, 1);
        return value;
    }
    std::vector<std::string> temporaryFiles()
    {
        // Directory order is unspecified, so callers compare the number of names or check for
        // none, not their sequence. The iterator throws if the folder has been removed.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.file("tmp"))) {
            names.push_back(entry.path().string());
        }
        return names;
    }

    testsupport::LogCapture m_log;
    testsupport::TempFolder m_folder;
    std::string m_savedTmp;
    bool m_hadTmp = false;
    std::unique_ptr<ui::Document> m_document;
};

// --- value syntaxes ---------------------------------------------------------------------------

TEST_F(XmlReaderTest, ColoursInEveryFormAndTheirBadForms)
{
    // A rejected colour must leave the panel's own background, so the expected value for the bad
    // forms is read from a fresh panel instead of being written down here.
    const ui::Color initial = fromNewPanel<ui::Color>([](ui::Panel& p) { return p.getBackgroundColor(); });
    // Short forms use one hex digit per channel: in #f008 the alpha is 8 of 15, the same as 0x88
    // of 255. Long forms use two: in #336699 red is 0x33, 51 of 255, which is 0.2. Four digits
    // always mean red, green, blue and alpha, so #ff00 is a fully transparent yellow. Five digits,
    // colour names, other letters and a trailing space are refused.
    const struct {
        const char* attribute;
        ui::Color expected;
        bool message;
    } cases[] = {
        {" background-color=\"#fff\"", ui::Color(1.0f, 1.0f, 1.0f, 1.0f), false},
        {" background-color=\"#f008\"", ui::Color(1.0f, 0.0f, 0.0f, 8.0f / 15.0f), false},
        {" background-color=\"#FF000080\"", ui::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f), false},
        {" background-color=\"#ff00\"", ui::Color(1.0f, 1.0f, 0.0f, 0.0f), false},
        {" background-color=\"#336699\"", ui::Color(0.2f, 0.4f, 0.6f, 1.0f), false},
        {" background-color=\"#12345\"", initial, true},
        {" background-color=\"red\"", initial, true},
        {" background-color=\"#ggg\"", initial, true},
        {" background-color=\"#fff \"", initial, true},
        {" background-color=\"\"", initial, true},
        {"", initial, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Without this the panel of the first case would stay at index 0 and be checked again for
        // each later one.
        pane().removeAll();
        ASSERT_TRUE(read(std::string("<aplgui>\n\n<panel") + c.attribute + "/></aplgui>"));
        ASSERT_NE(top<ui::Panel>(0), nullptr);
        EXPECT_TRUE(top<ui::Panel>(0)->getBackgroundColor() == c.expected);
        EXPECT_EQ(messages(), c.message ? std::vector<std::string>{"XmlReader: failed to parse color attribute (line 3)."}
                                        : std::vector<std::string>{});
    }
}

// A value other than the exact words leaves the property as it was and does not count as false:
// 'yes' keeps the panel enabled, and 'TRUE' keeps whatever focusable was.
TEST_F(XmlReaderTest, BooleansAreExactlyTrueOrFalse)
{
    ASSERT_TRUE(readBody("<panel enabled='yes' visible='false' focusable='TRUE'/>"
                         "<panel enabled='false' visible='true' focusable='false'/>"));
    ui::Panel* first = top<ui::Panel>(0);
    ui::Panel* second = top<ui::Panel>(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(first->isVisible());
    // Compared with a fresh panel because the point is that the default survives, whichever value
    // that default has.
    EXPECT_EQ(first->isFocusable(), fromNewPanel<bool>([](ui::Panel& p) { return p.isFocusable(); }));
    EXPECT_FALSE(second->isEnabled());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second->isFocusable());
}

// Parsing skips leading blanks, takes a sign and digits and stops at the first other character: "
// 12abc" gives 12 and "3.9" gives 3. A present value without digits gives 0, whereas an absent
// attribute keeps the current value. Numbers beyond the range of int stop at INT_MAX or INT_MIN
// instead of wrapping.
TEST_F(XmlReaderTest, IntegersReadLeadingDigitsAndSaturate)
{
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12}, {" 12abc", 12}, {"-7", -7}, {"+5", 5}, {"abc", 0}, {"", 0}, {"3.9", 3},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"\t\n 42", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pane().removeAll();
        // The y attribute comes after the odd x value to show that a bad number does not disturb
        // its neighbour. The XML parser turns a literal tab or line break inside an attribute into
        // a space, so the reader gets the last case as blanks followed by 42.
        ASSERT_TRUE(readBody(std::string("<panel x='") + c.value + "' y='3'/>"));
        EXPECT_EQ(top<ui::Panel>(0)->getX(), c.expected);
        EXPECT_EQ(top<ui::Panel>(0)->getY(), 3);
    }
    // Absent: the current value.
    pane().removeAll();
    ASSERT_TRUE(readBody("<panel width='30'/>"));
    // The width alone was given, so x, y and height keep the zeros of a new panel.
    EXPECT_EQ(top<ui::Panel>(0)->getBounds(), ui::Rectangle(0, 0, 30, 0));
}

// The longest decimal number at the start counts: ".5e1x" is 5, and "2e" is 2 because an exponent
// without digits is not part of the number. Unlike strtod(), the reader takes no "nan", "inf" or
// hexadecimal, so "0x10" stops after its first 0. "1e999", too large for a double, reads as 0 and
// not as infinity.
TEST_F(XmlReaderTest, RealsReadADecimalNumberFromTheStart)
{
    const struct {
        const char* value;
        double expected;
    } cases[] = {
        {"0.25", 0.25}, {"-0.75", -0.75}, {".5e1x", 5.0}, {"  1.5abc", 1.5}, {"abc", 0.0}, {"nan", 0.0},
        {"inf", 0.0}, {"0x10", 0.0}, {"1e999", 0.0}, {"2e", 2.0}, {"", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pane().removeAll();
        // The box layout's alignment serves as the carrier because it holds a double and gives the
        // value back unclamped, as -0.75 and 5.0 show.
        ASSERT_TRUE(readBody(std::string("<panel layout='box' box-layout-alignment='") + c.value + "'/>"));
        auto* layout = dynamic_cast<ui::BoxLayout*>(top<ui::Panel>(0)->getLayout());
        ASSERT_NE(layout, nullptr);
        // Exact comparison works because each expected value, such as 0.25 or 1.5, has an exact
        // binary form.
        EXPECT_EQ(layout->getAlignment(), c.expected);
    }
}

// Empty pieces between commas are skipped, so "1,,2,3,4," still counts four numbers. One number
// applies to all four sides. Any other count, as with two, five or no numbers, gives zero insets
// and not a partly filled result.
TEST_F(XmlReaderTest, InsetsTakeFourNumbersOrOne)
{
    const struct {
        const char* value;
        ui::Insets expected;
    } cases[] = {
        {"5", ui::Insets(5, 5, 5, 5)},
        {"1,2,3,4", ui::Insets(1, 2, 3, 4)},
        {"1,,2,3,4,", ui::Insets(1, 2, 3, 4)},
        {"1,2", ui::Insets(0, 0, 0, 0)},
        {"1,2,3,4,5", ui::Insets(0, 0, 0, 0)},
        {"", ui::Insets(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pane().removeAll();
        // The insets reach the component through its border, so border='empty' has to be there for
        // the attribute to show.
        ASSERT_TRUE(readBody(std::string("<separator border='empty' border-insets='") + c.value + "'/>"));
        ui::Separator* separator = top<ui::Separator>(0);
        ASSERT_NE(separator, nullptr);
        auto* border = dynamic_cast<ui::EmptyBorder*>(separator->getBorder());
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->getBorderInsets(*separator), c.expected);
    }
}

// --- component attributes -------------------------------------------------------------------

TEST_F(XmlReaderTest, SizePairsSetOnlyWhenOneSideIsGiven)
{
    // Giving one side sets the whole pair, with the other side 0: a minimum width of 50 becomes 50
    // x 0. The negative preferred width is raised to 0. With neither side given the size stays
    // unset, and the panel goes on answering with its default.
    ASSERT_TRUE(readBody("<panel minimum-width='50'/>"
                         "<panel preferred-width='-3' preferred-height='4' maximum-width='7' maximum-height='8'/>"
                         "<panel/>"));
    EXPECT_EQ(top<ui::Panel>(0)->getMinimumSize(), ui::Dimension(50, 0));
    EXPECT_TRUE(top<ui::Panel>(0)->isMinimumSizeSet());
    EXPECT_EQ(top<ui::Panel>(1)->getPreferredSize(), ui::Dimension(0, 4));
    EXPECT_EQ(top<ui::Panel>(1)->getMaximumSize(), ui::Dimension(7, 8));
    EXPECT_FALSE(top<ui::Panel>(2)->isMinimumSizeSet());
    EXPECT_EQ(top<ui::Panel>(2)->getMaximumSize(),
              fromNewPanel<ui::Dimension>([](ui::Panel& p) { return p.getMaximumSize(); }));
}

TEST_F(XmlReaderTest, NameLocationSizeColoursAndToolTip)
{
    ASSERT_TRUE(readBody("<panel name='meter' x='3' y='4' width='50' height='60' foreground-color='#000'"
                         " tool-tip-text='Level'/><panel/>"));
    ui::Panel* panel = top<ui::Panel>(0);
    EXPECT_STREQ(panel->getName(), "meter");
    // The name attribute also makes the component known to the document, which is how scripts and
    // other tests find it.
    EXPECT_EQ(m_document->getComponentByName("meter"), panel);
    EXPECT_EQ(panel->getBounds(), ui::Rectangle(3, 4, 50, 60));
    EXPECT_TRUE(panel->getForegroundColor() == ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_STREQ(panel->getToolTipText(), "Level");
    // The two defaults differ: a component without a name answers with an empty string, one
    // without a tool tip with null.
    EXPECT_STREQ(top<ui::Panel>(1)->getName(), "");
    EXPECT_EQ(top<ui::Panel>(1)->getToolTipText(), nullptr);
}

TEST_F(XmlReaderTest, FontIsAlwaysReplaced)
{
    // The first panel has no font attribute at all and still gets a font of its own, SansSerif at
    // size 12 with no style. Setting a default font on a panel before the reader handles it would
    // therefore have no lasting effect.
    ASSERT_TRUE(readBody("<panel/><panel font-family='Serif' font-size='20' font-style='bold-italic'/>"
                         "<panel font-style='heavy' font-size='x'/><panel font-style='italic'/>"));
    const ui::Font* plain = top<ui::Panel>(0)->getFont();
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->getFamily(), "SansSerif");
    EXPECT_EQ(plain->getStyle(), 0);
    EXPECT_EQ(plain->getSize(), 12);
    EXPECT_EQ(plain->getRefCount(), 1) << "the reader's own reference is released";
    const ui::Font* serif = top<ui::Panel>(1)->getFont();
    EXPECT_STREQ(serif->getFamily(), "Serif");
    // Styles are bits, so 'bold-italic' has to set both of them.
    EXPECT_EQ(serif->getStyle(), ui::FONT_STYLE_BOLD | ui::FONT_STYLE_ITALIC);
    EXPECT_EQ(serif->getSize(), 20);
    // An unknown style keeps the current one; a size without digits reads 0.
    EXPECT_EQ(top<ui::Panel>(2)->getFont()->getStyle(), 0);
    EXPECT_EQ(top<ui::Panel>(2)->getFont()->getSize(), 0);
    EXPECT_EQ(top<ui::Panel>(3)->getFont()->getStyle(), ui::FONT_STYLE_ITALIC);
}

TEST_F(XmlReaderTest, RegisteredFontsAreDerived)
{
    // The font element must come before the panel that uses it, because elements are handled in
    // document order. The panel asks for the family by name and gets a version of the registered
    // font at its own size and style.
    ASSERT_TRUE(readBody(std::string("<font src='Vera.ttf'/><panel font-family='") + VERA +
                         "' font-size='14' font-style='bold'/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    const ui::Font* registered = m_document->getFont(VERA);
    ASSERT_NE(registered, nullptr);
    const ui::Font* font = top<ui::Panel>(0)->getFont();
    EXPECT_STREQ(font->getFamily(), VERA);
    EXPECT_EQ(font->getSize(), 14);
    EXPECT_EQ(font->getStyle(), ui::FONT_STYLE_BOLD);
    // The derived font keeps the path of the file it came from, although its size and style differ
    // from those of the registered font.
    EXPECT_STREQ(font->getFontFilePath(), m_folder.file("Vera.ttf").c_str());
}

TEST_F(XmlReaderTest, BorderWords)
{
    // The seven components cover a word that removes the border, words that make one, an unknown
    // word, an empty word and no attribute. Separators and panels are both used because a panel
    // brings a border of its own, which shows whether the attribute left it alone.
    ASSERT_TRUE(readBody("<separator border='none'/><separator border='empty'/>"
                         "<separator border='line' line-border-color='#f00' line-border-thickness='3'"
                         " line-border-rounded='true'/>"
                         "<separator border='line' line-border-rounded='yes'/><separator border='zigzag'/>"
                         "<panel border=''/><panel/>"));
    EXPECT_EQ(top<ui::Separator>(0)->getBorder(), nullptr);
    auto* empty = dynamic_cast<ui::EmptyBorder*>(top<ui::Separator>(1)->getBorder());
    ASSERT_NE(empty, nullptr);
    // An empty border without border-insets has zero insets on each side.
    EXPECT_EQ(empty->getBorderInsets(*top<ui::Separator>(1)), ui::Insets(0, 0, 0, 0));
    EXPECT_EQ(empty->getRefCount(), 1);
    auto* line = dynamic_cast<ui::LineBorder*>(top<ui::Separator>(2)->getBorder());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->getLineColor() == ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(line->getThickness(), 3);
    EXPECT_TRUE(line->getRoundedCorners());
    auto* plain = dynamic_cast<ui::LineBorder*>(top<ui::Separator>(3)->getBorder());
    ASSERT_NE(plain, nullptr);
    // The fourth separator gives no colour and no thickness, so it shows the defaults: white and
    // 1. Its 'yes' is not the word 'true', so the corners stay square.
    EXPECT_TRUE(plain->getLineColor() == ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(plain->getThickness(), 1);
    EXPECT_FALSE(plain->getRoundedCorners());
    EXPECT_EQ(top<ui::Separator>(4)->getBorder(), nullptr);
    // An empty or absent word leaves the panel's own blank border.
    for (uint32_t i : {5u, 6u}) {
        ASSERT_NE(top<ui::Panel>(i)->getBorder(), nullptr);
        EXPECT_EQ(top<ui::Panel>(i)->getInsets(), ui::Insets(5, 5, 5, 5));
    }
}

// --- layouts ----------------------------------------------------------------------------------

TEST_F(XmlReaderTest, EveryLayoutWordAndItsAttributes)
{
    // The index passed to layout() below is the position of the panel in this list, so a panel
    // added in the middle shifts each check after it.
    ASSERT_TRUE(readBody(
        "<panel layout='absolute'/>"
        "<panel layout='border'/>"
        "<panel layout='border' border-layout-horizontal-gap='2' border-layout-vertical-gap='3'/>"
        "<panel layout='box'/>"
        "<panel layout='box' box-layout-axis='Y' box-layout-alignment='0.25'/>"
        "<panel layout='box' box-layout-axis='z'/>"
        "<panel layout='card'/>"
        "<panel layout='flow'/>"
        "<panel layout='flow' flow-layout-alignment='left' flow-layout-horizontal-gap='1' flow-layout-vertical-gap='2'/>"
        "<panel layout='grid'/>"
        "<panel layout='grid' grid-layout-row-count='-2' grid-layout-column-count='3' grid-layout-horizontal-gap='4'"
        " grid-layout-vertical-gap='5'/>"
        "<panel layout='spiral'/>"
        "<panel layout='Flow'/>"
        "<panel flow-layout-alignment='right'/>"));
    // The default grid has 1 row and 0 columns, and the eleventh panel asks for -2 rows, read as
    // 0, and 3 columns. Setting the rows first would pass through 0 and 0, so the order in which
    // the reader applies the counts must avoid that state, which would show up here as a message.
    EXPECT_EQ(messages(), std::vector<std::string>{}) << "no grid passes through two zero counts";
    auto layout = [&](uint32_t i) { return top<ui::Panel>(i)->getLayout(); };
    EXPECT_NE(dynamic_cast<ui::AbsoluteLayout*>(layout(0)), nullptr);
    auto* border = dynamic_cast<ui::BorderLayout*>(layout(1));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getHorizontalGap(), 6);
    EXPECT_EQ(border->getVerticalGap(), 6);
    border = dynamic_cast<ui::BorderLayout*>(layout(2));
    EXPECT_EQ(border->getHorizontalGap(), 2);
    EXPECT_EQ(border->getVerticalGap(), 3);
    auto* box = dynamic_cast<ui::BoxLayout*>(layout(3));
    ASSERT_NE(box, nullptr);
    // A box without attributes runs along the x axis with its children centred at 0.5. The unknown
    // axis 'z' further down falls back to the same axis.
    EXPECT_EQ(box->getAxis(), ui::AXIS_X);
    EXPECT_EQ(box->getAlignment(), 0.5);
    box = dynamic_cast<ui::BoxLayout*>(layout(4));
    EXPECT_EQ(box->getAxis(), ui::AXIS_Y);
    EXPECT_EQ(box->getAlignment(), 0.25);
    EXPECT_EQ(dynamic_cast<ui::BoxLayout*>(layout(5))->getAxis(), ui::AXIS_X);
    EXPECT_NE(dynamic_cast<ui::CardLayout*>(layout(6)), nullptr);
    auto* flow = dynamic_cast<ui::FlowLayout*>(layout(7));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_EQ(flow->getHorizontalGap(), 6);
    EXPECT_EQ(flow->getVerticalGap(), 6);
    flow = dynamic_cast<ui::FlowLayout*>(layout(8));
    EXPECT_EQ(flow->getAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(flow->getHorizontalGap(), 1);
    EXPECT_EQ(flow->getVerticalGap(), 2);
    auto* grid = dynamic_cast<ui::GridLayout*>(layout(9));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getRowCount(), 1u);
    EXPECT_EQ(grid->getColumnCount(), 0u);
    EXPECT_EQ(grid->getHorizontalGap(), 6);
    grid = dynamic_cast<ui::GridLayout*>(layout(10));
    EXPECT_EQ(grid->getRowCount(), 0u);
    EXPECT_EQ(grid->getColumnCount(), 3u);
    EXPECT_EQ(grid->getHorizontalGap(), 4);
    EXPECT_EQ(grid->getVerticalGap(), 5);
    // Unknown words (case counts) keep the panel's own flow layout, whose attributes still apply.
    for (uint32_t i : {11u, 12u}) {
        auto* kept = dynamic_cast<ui::FlowLayout*>(layout(i));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->getAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    }
    // This panel names no layout. The flow attributes are applied to the flow layout it was made
    // with.
    EXPECT_EQ(dynamic_cast<ui::FlowLayout*>(layout(13))->getAlignment(), ui::ALIGN_HORIZONTAL_RIGHT);
}

TEST_F(XmlReaderTest, ContainerChildrenInDocumentOrder)
{
    // Text, comments and the unknown slider element add nothing, so five children remain: a, b,
    // the rigid area and the two glues. The panel inside the slider must not be built either, or
    // it could be found by its name.
    ASSERT_TRUE(readBody("<panel name='outer'>text<!-- note --><panel name='a'/><slider><panel name='x'/></slider>"
                         "<separator name='b'/><rigid-area width='3' height='4'/><horizontal-glue/><vertical-glue/>"
                         "</panel>"));
    ui::Panel* outer = top<ui::Panel>(0);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->getComponentCount(), 5u);
    EXPECT_STREQ(outer->getComponent(0)->getName(), "a");
    EXPECT_STREQ(outer->getComponent(1)->getName(), "b");
    EXPECT_EQ(m_document->getComponentByName("x"), nullptr) << "unknown elements skip their children";
    auto* rigid = dynamic_cast<ui::Filler*>(outer->getComponent(2));
    ASSERT_NE(rigid, nullptr);
    // Equal minimum and maximum sizes make the rigid area unable to shrink or grow. A glue instead
    // has an unlimited maximum along its own direction, which lets it take up spare room.
    EXPECT_EQ(rigid->getMinimumSize(), ui::Dimension(3, 4));
    EXPECT_EQ(rigid->getMaximumSize(), ui::Dimension(3, 4));
    auto* horizontal = dynamic_cast<ui::Filler*>(outer->getComponent(3));
    auto* vertical = dynamic_cast<ui::Filler*>(outer->getComponent(4));
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(horizontal->getMaximumSize().width, ui::Dimension::MAX_WIDTH);
    EXPECT_EQ(vertical->getMaximumSize().height, ui::Dimension::MAX_HEIGHT);
    // The document and the container hold the fillers.
    EXPECT_EQ(rigid->getRefCount(), 2);
    EXPECT_EQ(horizontal->getRefCount(), 2);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << "unknown elements are skipped silently";
}

TEST_F(XmlReaderTest, BorderLayoutTakesOnlyRegions)
{
    // With a border layout the direct children have to be region elements. A panel placed there
    // without a region is not built, and a script there is not even run, unlike a script inside a
    // panel with another layout.
    ASSERT_TRUE(readBody("<panel layout='border'><panel name='loose'/><script>loose = 'ran'</script>"
                         "<north><panel name='n'/></north><south><panel name='s'/></south><east><panel name='e'/></east>"
                         "<west><panel name='w'/></west><center>text<panel name='c'/></center></panel>"));
    ui::Panel* panel = top<ui::Panel>(0);
    auto* layout = dynamic_cast<ui::BorderLayout*>(panel->getLayout());
    ASSERT_NE(layout, nullptr);
    // One component for each region; the loose panel would make it six.
    EXPECT_EQ(panel->getComponentCount(), 5u);
    EXPECT_EQ(m_document->getComponentByName("loose"), nullptr);
    EXPECT_EQ(global("loose"), "<nil>");
    const struct {
        const char* name;
        ui::BorderLayoutLocation location;
    } cases[] = {{"n", ui::BORDER_LAYOUT_LOCATION_NORTH}, {"s", ui::BORDER_LAYOUT_LOCATION_SOUTH},
                 {"e", ui::BORDER_LAYOUT_LOCATION_EAST}, {"w", ui::BORDER_LAYOUT_LOCATION_WEST},
                 {"c", ui::BORDER_LAYOUT_LOCATION_CENTER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(layout->getComponent(c.location), nullptr);
        EXPECT_STREQ(layout->getComponent(c.location)->getName(), c.name);
    }
}

TEST_F(XmlReaderTest, LayeredPaneLayersAreNumberedFromZero)
{
    // Components directly inside the pane go to layer 0, the same layer as the first layer
    // element. An empty layer still takes a number, so the elements count 0, 1 and 2 and the panel
    // c ends up in layer 2, not 1.
    ASSERT_TRUE(readBody("<layered-pane name='pane'><panel name='plain'/>text"
                         "<layer><panel name='a'/><separator name='b'/></layer><layer/>"
                         "<layer>text<panel name='c'/></layer></layered-pane>"));
    auto* pane = top<ui::LayeredPane>(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getComponentCount(), 4u);
    auto layerOf = [&](const char* name) { return pane->getLayer(m_document->getComponentByName(name)); };
    EXPECT_EQ(layerOf("plain"), 0);
    EXPECT_EQ(layerOf("a"), 0);
    EXPECT_EQ(layerOf("b"), 0);
    EXPECT_EQ(layerOf("c"), 2);
    EXPECT_EQ(pane->highestLayer(), 2);
}

TEST_F(XmlReaderTest, BoxNeedsARegisteredType)
{
    // The document cannot create an unregistered type, so there is no container to fill and the
    // children are skipped, script included. The read as a whole still succeeds.
    ASSERT_TRUE(readBody("<box name='b'><script>inBox = 'ran'</script></box>"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Document: failed to create component of unknown type 'box'."});
    EXPECT_EQ(pane().getComponentCount(), 0u);
    EXPECT_EQ(global("inBox"), "<nil>");

    m_document->registerComponent("box", "_p_ui__Box", &allocateBox);
    // The earlier read added nothing to the pane, so this box is at index 0. The layout attribute
    // is ignored, because a box depends on its own layout.
    ASSERT_TRUE(readBody("<box name='b' layout='flow'><panel/><script>inBox = 'ran'</script></box>"));
    auto* box = top<ui::Box>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<ui::BoxLayout*>(box->getLayout()), nullptr) << "a box keeps its box layout";
    EXPECT_EQ(box->getComponentCount(), 1u);
    EXPECT_EQ(global("inBox"), "ran");
}

// A text field takes its own attributes after the component attributes; nothing inside it is
// read. A type registered under its tag but of another class is made by the document and skipped.
TEST_F(XmlReaderTest, TextFieldAndItsAttributes)
{
    // The echo-char attribute holds two characters and the first one counts. The script inside the
    // element must not run, which the check of the global below confirms.
    ASSERT_TRUE(readBody("<text-field name='title' x='4' width='120' height='20' caret-color='#ff0000'"
                         " column-count='12' echo-char='*x' horizontal-alignment='center' text='K-14'>"
                         "<script>inside = 'ran'</script></text-field>"
                         "<text-field horizontal-alignment='right' echo-char=''/>"));
    auto* field = top<ui::TextField>(0);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->getName(), "title");
    EXPECT_EQ(field->getX(), 4);
    EXPECT_EQ(field->getCaretColor(), ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(field->getColumnCount(), 12);
    EXPECT_EQ(field->getEchoChar(), '*');
    EXPECT_EQ(field->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_STREQ(field->getText(), "K-14");
    EXPECT_EQ(field->getCaretPosition(), 0);
    auto* plain = top<ui::TextField>(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_RIGHT);
    // An empty echo-char leaves the echo character unset, so the field shows its text plainly.
    EXPECT_FALSE(plain->isEchoCharSet());
    EXPECT_STREQ(plain->getText(), "");
    EXPECT_EQ(plain->getColumnCount(), 10);
    EXPECT_EQ(global("inside"), "<nil>");

    const uint32_t count = pane().getComponentCount();
    // A second registration for a tag replaces the first. The document now makes a panel for
    // "text-field", the reader finds it is not a text field and does not add it, yet the component
    // stays known to the document by name.
    m_document->registerComponent("text-field", "_p_ui__Panel", &allocatePanel);
    ASSERT_TRUE(readBody("<text-field name='other'/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_NE(m_document->getComponentByName("other"), nullptr);
    EXPECT_EQ(pane().getComponentCount(), count) << "nothing added";
}

// A dial takes its ticks in order from its "tick" children: angle, icons and selection each;
// other children are not built.
TEST_F(XmlReaderTest, DialAndItsTicks)
{
    ASSERT_TRUE(readBody("<dial name='gain' x='3' action-command='set gain' rollover-enabled='true'>\n"
                         "<tick angle='0' icon='one.png'/>\n"
                         "<tick angle='90.5' icon='two.png' pressed-icon='one.png' rollover-icon='two.png'"
                         " disabled-icon='one.png' selected='true'/>\n"
                         "<script>inside = 'ran'</script><label/>\n"
                         "<tick angle='-45' selected='yes'/>\n"
                         "<tick angle='1e300' icon='missing.png' pressed-icon='res.zip|img/two.png'/>\n"
                         "</dial><dial/>"));
    auto* dial = top<ui::Dial>(0);
    ASSERT_NE(dial, nullptr);
    EXPECT_STREQ(dial->getName(), "gain");
    EXPECT_EQ(dial->getX(), 3);
    EXPECT_STREQ(dial->getActionCommand(), "set gain");
    EXPECT_TRUE(dial->isRolloverEnabled());
    ASSERT_EQ(dial->getTickCount(), 4u);
    // The last angle, 1e300, is a valid double but becomes infinite as a float. The dial refuses
    // it, and the tick keeps its angle of 0.
    const float angles[] = {0.0f, 90.5f, -45.0f, 0.0f};
    for (int32_t tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(dial->getTickAngle(tick), angles[tick]) << tick;
    }
    // Ticks count from 0, so this is the second one. The later selected='yes' is not the word
    // 'true' and does not move the selection.
    EXPECT_EQ(dial->getSelectedTick(), 1);
    // A tick without an icon is reported as -1 x -1, so it can be compared in the same way as one
    // with an icon.
    auto size = [](ui::Icon* icon) {
        return icon != nullptr ? std::pair{icon->getWidth(), icon->getHeight()} : std::pair{-1, -1};
    };
    using Size = std::pair<int, int>;
    EXPECT_EQ(size(dial->getIcon(0)), Size(2, 1));
    EXPECT_EQ(size(dial->getPressedIcon(0)), Size(-1, -1));
    EXPECT_EQ(size(dial->getIcon(1)), Size(4, 2));
    EXPECT_EQ(size(dial->getPressedIcon(1)), Size(2, 1));
    EXPECT_EQ(size(dial->getRolloverIcon(1)), Size(4, 2));
    EXPECT_EQ(size(dial->getDisabledIcon(1)), Size(2, 1));
    EXPECT_EQ(size(dial->getIcon(3)), Size(-1, -1));
    EXPECT_EQ(size(dial->getPressedIcon(3)), Size(4, 2));
    EXPECT_NE(dynamic_cast<ui::ImageIcon*>(dial->getIcon(1)), nullptr);
    EXPECT_EQ(dial->getIcon(1)->getRefCount(), 1);
    EXPECT_EQ(global("inside"), "<nil>");
    const std::vector<std::string> logged = messages();
    // The order follows the work on the last tick: the angle first, then the image reader's own
    // complaint, then the reader's message with the line. The pressed icon of that tick still
    // loads from the zip file.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "DialModel::setTickAngle: angle inf of tick 3 is not finite.");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and ignores the rest of the message.
    EXPECT_EQ(logged[1].rfind("ImageReaderPng: failed to open file", 0), 0u);
    EXPECT_EQ(logged[2], "XmlReader: failed to load image attribute (line 6).");

    // Without attributes and ticks: no command, no rollover, no ticks.
    auto* plain = top<ui::Dial>(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getActionCommand(), nullptr);
    EXPECT_FALSE(plain->isRolloverEnabled());
    EXPECT_EQ(plain->getTickCount(), 0u);
}

// Ticks beyond what a dial takes stop the reading of ticks with one message.
TEST_F(XmlReaderTest, DialTicksAreBounded)
{
    std::string ticks;
    // Fifty ticks too many are written to show that reading stops at the first refusal. A reader
    // that went on would log a message for each surplus tick.
    for (uint32_t i = 0; i < ui::DialModel::MAX_TICK_COUNT + 50; ++i) {
        ticks += "<tick/>";
    }
    ASSERT_TRUE(readBody("<dial>" + ticks + "</dial>"));
    auto* dial = top<ui::Dial>(0);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->getTickCount(), ui::DialModel::MAX_TICK_COUNT);
    EXPECT_EQ(messages(), std::vector<std::string>{"DialModel::setTickCount: " +
                                                   std::to_string(ui::DialModel::MAX_TICK_COUNT + 1) +
                                                   " ticks are more than " +
                                                   std::to_string(ui::DialModel::MAX_TICK_COUNT) + "."});
}

TEST_F(XmlReaderTest, ListItemsFromStringsAndComponents)
{
    // Four of the seven element children become items. A string without a value is an empty item,
    // while the unknown 'strings' tag is skipped without a message. The script runs but leaves no
    // item.
    ASSERT_TRUE(readBody("<list name='l' x='4' width='90' height='60'>\n"
                         "  <string value='one'/>\n"
                         "  <!-- a comment -->\n"
                         "  <string/>\n"
                         "  <separator name='s'/>\n"
                         "  <strings value='not an item'/>\n"
                         "  <script>seen = 'ran'</script>\n"
                         "  <string value='&lt;three&gt;'/>\n"
                         "</list><list/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    auto* list = top<ui::List>(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getX(), 4);
    EXPECT_EQ(list->getWidth(), 90);
    ui::ListModel* model = list->getModel();
    ASSERT_EQ(model->getSize(), 4u);
    EXPECT_STREQ(model->getElementAt(0)->toString(), "one");
    EXPECT_STREQ(model->getElementAt(1)->toString(), "");
    // The item is the very component that the document knows by name, not a text made from it.
    EXPECT_EQ(model->getElementAt(2), m_document->getComponentByName("s"));
    EXPECT_STREQ(model->getElementAt(3)->toString(), "<three>");
    EXPECT_EQ(global("seen"), "ran");
    EXPECT_EQ(pane().getComponentCount(), 2u) << "a component item is not added to the content pane";
    EXPECT_EQ(top<ui::List>(1)->getModel()->getSize(), 0u);
}

// A combo box's items come as a list's do; none is selected.
TEST_F(XmlReaderTest, ComboBoxItemsFromStringsAndComponents)
{
    // The markup mirrors the list test, so both widgets are held to the same rules for items. The
    // action command is present to show that it raises no message.
    ASSERT_TRUE(readBody("<combo-box name='c' x='4' width='90' height='24' action-command='pick'>\n"
                         "  <string value='one'/>\n"
                         "  <string/>\n"
                         "  <separator name='s'/>\n"
                         "  <strings value='not an item'/>\n"
                         "  <script>seen = 'ran'</script>\n"
                         "  <string value='&lt;three&gt;'/>\n"
                         "</combo-box><combo-box/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    auto* box = top<ui::ComboBox>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, m_document->getComponentByName("c"));
    EXPECT_EQ(box->getX(), 4);
    EXPECT_EQ(box->getWidth(), 90);
    ASSERT_EQ(box->getItemCount(), 4u);
    EXPECT_STREQ(box->getItemAt(0)->toString(), "one");
    EXPECT_STREQ(box->getItemAt(1)->toString(), "");
    EXPECT_EQ(box->getItemAt(2), m_document->getComponentByName("s"));
    EXPECT_STREQ(box->getItemAt(3)->toString(), "<three>");
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX);
    EXPECT_EQ(global("seen"), "ran");
    EXPECT_EQ(pane().getComponentCount(), 2u) << "a component item is not added to the content pane";
    EXPECT_EQ(top<ui::ComboBox>(1)->getItemCount(), 0u);

    // A type registered under the tag but of another class is made by the document and skipped.
    m_document->registerComponent("combo-box", "_p_ui__Panel", &allocatePanel);
    // Index 0 and 1 still hold the two combo boxes from the first read, so an unchanged count of 2
    // proves that the panel made for this tag was not added.
    ASSERT_TRUE(readBody("<combo-box name='other'><string value='x'/></combo-box>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_NE(m_document->getComponentByName("other"), nullptr);
    EXPECT_EQ(pane().getComponentCount(), 2u) << "nothing added";
}

TEST_F(XmlReaderTest, PanelImageAndRadius)
{
    // A radius of 0 already switches to the rounded look, and a negative one does not. For images,
    // a comma separates variants of one picture at different resolutions, and a bar separates a
    // zip file from the entry inside it.
    ASSERT_TRUE(readBody("<panel panel-radius='-1'/><panel panel-radius='0'/><panel panel-radius='7'/>"
                         "<panel background-image='one.png'/><panel background-image='one.png,,two.png'/>"
                         "<panel background-image='one.png,missing.png'/><panel background-image=',,'/>"
                         "<panel background-image='res.zip|img/two.png'/>"));
    EXPECT_NE(dynamic_cast<ui::PanelUi*>(top<ui::Panel>(0)->getUi()), nullptr);
    auto* rounded = dynamic_cast<ui::RoundedPanelUi*>(top<ui::Panel>(1)->getUi());
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->getRadius(), 0);
    EXPECT_EQ(rounded->getRefCount(), 1);
    EXPECT_EQ(dynamic_cast<ui::RoundedPanelUi*>(top<ui::Panel>(2)->getUi())->getRadius(), 7);

    // Gives an empty list both for a panel without an image and for an image of another class, so
    // a wrong image type fails the comparison instead of crashing.
    auto variants = [&](uint32_t i) {
        std::vector<std::pair<int, int>> sizes;
        auto* image = dynamic_cast<ui::BaseMultiResolutionImage*>(top<ui::Panel>(i)->getBackgroundImage());
        if (image != nullptr) {
            for (ui::Image* variant : image->getResolutionVariants()) {
                sizes.emplace_back(variant->getWidth(), variant->getHeight());
            }
        }
        return sizes;
    };
    using Sizes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(variants(3), (Sizes{{2, 1}}));
    EXPECT_EQ(top<ui::Panel>(3)->getBackgroundImage()->getRefCount(), 1);
    // The empty piece between the two commas is skipped and not treated as a failed image.
    EXPECT_EQ(variants(4), (Sizes{{2, 1}, {4, 2}}));
    // One image that fails to load drops the whole set, although one.png alone would have loaded.
    // A list of commas names no image at all and so stays silent, which leaves two messages, both
    // from this panel.
    EXPECT_EQ(top<ui::Panel>(5)->getBackgroundImage(), nullptr);
    EXPECT_EQ(top<ui::Panel>(6)->getBackgroundImage(), nullptr);
    EXPECT_EQ(variants(7), (Sizes{{4, 2}}));
    const std::vector<std::string> logged = messages();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].rfind("ImageReaderPng: failed to open file", 0), 0u);
    EXPECT_EQ(logged[1], "XmlReader: failed to load image attribute (line 1).");
}

// One budget holds the document's decoded images, whether the interface file or a script loads
// them, with what else the editor holds (its Lua states among them): an image beyond what is
// left is refused before decoding, and one that goes gives its bytes back.
TEST_F(XmlReaderTest, ImagesOfTheFileAndOfScriptsShareTheDocumentsBudget)
{
    // The test holds its own reference because the budget is read once more after the document has
    // gone.
    const util::Ref<util::ByteBudget> budget(m_document->getMemoryBudget());
    ASSERT_NE(budget.get(), nullptr);
    EXPECT_EQ(budget->getLimit(), ui::Document::MAX_MEMORY_BYTES);
    // A decoded picture is charged four bytes per pixel, so the 4 x 2 image needs 32 bytes. The
    // text must match the image reader's message word for word.
    auto refusal = [&](const char* name, int width, int height, uint64_t left) {
        return "ImageReaderPng: failed to read \"" + m_folder.file(name) + "\": " + std::to_string(width) + " x " +
               std::to_string(height) + " needs " + std::to_string(4 * width * height) + " bytes, more than the " +
               std::to_string(left) + " left of the memory budget of " +
               std::to_string(ui::Document::MAX_MEMORY_BYTES) + ".";
    };
    // A script's image is charged while it lives: the interface file's images find it taken.
    ASSERT_TRUE(m_document->runScript(
        ("image = ui.ImageReader_createImageReader('" + m_folder.file("two.png") + "'):read()").c_str()));
    // 40 bytes are left: two.png (4 x 2) costs 32, one.png (2 x 1) 8.
    const uint64_t taken = budget->getLimit() - budget->getUsed() - 40;
    // Reserving all but 40 bytes brings the limit close without large images. The first read takes
    // 32 of them and leaves 8, so the second copy of the same picture is refused.
    ASSERT_TRUE(budget->reserve(taken));
    ASSERT_TRUE(readBody("<panel background-image='two.png'/>"));
    EXPECT_EQ(budget->getLimit() - budget->getUsed(), 8u);
    ASSERT_TRUE(readBody("<panel background-image='two.png'/>"));
    EXPECT_EQ(top<ui::Panel>(1)->getBackgroundImage(), nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{refusal("two.png", 4, 2, 8),
                                                    "XmlReader: failed to load image attribute (line 1)."}));
    // The script's image goes: its bytes serve the file again.
    budget->giveBack(taken);
    ASSERT_TRUE(m_document->runScript("image = nil; collectgarbage()"));
    // The remainder is measured after the script has run, because the Lua state is charged to the
    // same budget and its use may have changed. Leaving exactly 32 bytes tests that an image which
    // just fits is accepted.
    const uint64_t ours = budget->getLimit() - budget->getUsed() - 32;
    ASSERT_TRUE(budget->reserve(ours));
    ASSERT_TRUE(readBody("<panel background-image='two.png'/>"));
    // The refused image did not stop its panel from being built, so this read's panel is the
    // third.
    EXPECT_NE(top<ui::Panel>(2)->getBackgroundImage(), nullptr);
    EXPECT_EQ(budget->getUsed(), budget->getLimit());
    EXPECT_EQ(messages(), std::vector<std::string>{});
    // Every image and the Lua state go with the document: what is held then is the test's own.
    m_document.reset();
    EXPECT_EQ(budget->getUsed(), ours);
}

// --- fonts, scripts and paths -------------------------------------------------------------------

TEST_F(XmlReaderTest, FontsFromFilesAndZipEntries)
{
    ASSERT_TRUE(read("<aplgui>\n<font src='Vera.ttf'/>\n<font/>\n<font src='missing.ttf'/>\n"
                     "<font src='Vera.ttf'/>\n<font src='res.zip|fonts/mono.ttf'/>\n<font src='sub'/>\n"
                     "<font src='res.zip|fonts/none.ttf'/>\n</aplgui>"));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "XmlReader: font has empty 'src' attribute (line 3).",
                  "XmlReader: failed to load font (line 4).",
                  "XmlReader: failed to register font (line 5).",
                  "XmlReader: \"" + m_folder.file("sub") + "\" is not a regular file (line 7).",
                  "XmlReader: font has empty 'src' attribute (line 7).",
                  "XmlReader: failed to read file \"fonts/none.ttf\" from zip file \"" + m_folder.file("res.zip") +
                      "\" (line 8).",
                  "XmlReader: font has empty 'src' attribute (line 8).",
              }));
    ASSERT_NE(m_document->getFont(VERA), nullptr);
    const ui::Font* mono = m_document->getFont(VERA_MONO);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->getRefCount(), 1) << "held by the document alone";
}

TEST_F(XmlReaderTest, ZipEntriesLiveAsLongAsTheDocument)
{
    ASSERT_TRUE(readBody("<font src='res.zip|fonts/mono.ttf'/><panel font-family='Bitstream Vera Sans Mono'/>"
                         "<script src='res.zip|scripts/zip.lua'/><script src='res.zip|scripts/zip.lua'/>"));
    EXPECT_EQ(global("fromZip"), "zip");
    // Copied into a string because the font, and the path it owns, go with the document before the
    // last check.
    const std::string fontFile = m_document->getFont(VERA_MONO)->getFontFilePath();
    EXPECT_EQ(fs::path(fontFile).parent_path(), fs::path(m_folder.file("tmp")));
    // Three references to the archive name two different entries, so two files are expected: the
    // font and the script.
    EXPECT_EQ(temporaryFiles().size(), 2u) << "each entry is extracted once per read";
    EXPECT_TRUE(fs::is_regular_file(fontFile));
    EXPECT_EQ(fs::file_size(fontFile), fs::file_size("/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf"));
    // The extracted copy must not be readable by other users of the machine.
    EXPECT_EQ(fs::status(fontFile).permissions() & fs::perms::others_read, fs::perms::none);
    // The extracted files have to outlive the reader, since the font still refers to one, and they
    // are deleted together with the document.
    m_document.reset();
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

TEST_F(XmlReaderTest, ScriptsInlineFromFilesAndZipEntries)
{
    // Scripts run at the point where they stand, so the first one sees the panel before it and not
    // the one after it. Inline text, a plain file, a zip entry, a relative path through the parent
    // folder, an absolute path and a CDATA section are covered in turn.
    ASSERT_TRUE(read("<aplgui>\n"
                     "<panel name='before'/>\n"
                     "<script>inline = 'inline' .. 1; seen = tostring(document:getComponentByName('before') ~= nil)"
                     " .. tostring(document:getComponentByName('after') ~= nil)</script>\n"
                     "<script src='script.lua'>both = 'text'</script>\n"
                     "<script src='res.zip|scripts/zip.lua'/>\n"
                     "<script src='res.zip|scripts/none.lua'>fallback = 'text'</script>\n"
                     "<script src='../" + fs::path(m_folder.path()).filename().string() + "/other/up.lua'/>\n"
                     "<script src='" + m_folder.file("other/up.lua") + "'/>\n"
                     "<script><![CDATA[cdata = 'a' < 'b' and 'yes']]></script>\n"
                     "<panel name='after'/>\n"
                     "</aplgui>"));
    EXPECT_EQ(global("inline"), "inline1");
    EXPECT_EQ(global("seen"), "truefalse");
    EXPECT_EQ(global("fromFile"), "file");
    // When the file can be used, the text inside the element is ignored. The text is run in place
    // of a zip entry that cannot be read, as the 'fallback' global shows.
    EXPECT_EQ(global("both"), "<nil>");
    EXPECT_EQ(global("fromZip"), "zip");
    EXPECT_EQ(global("fallback"), "text");
    // Two scripts set this global, one by relative and one by absolute path. The value proves that
    // one of them ran; that neither failed follows from the message list below.
    EXPECT_EQ(global("fromUp"), "up");
    EXPECT_EQ(global("cdata"), "yes");
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to read file \"scripts/none.lua\" from zip file \"" +
                                                   m_folder.file("res.zip") + "\" (line 6)."});
}

TEST_F(XmlReaderTest, FailingScriptsAreLoggedAfterTheLuaError)
{
    ASSERT_TRUE(read("<aplgui>\n<script>error('boom')</script>\n<script src='broken.lua'/>\n"
                     "<script src='missing.lua'/>\n<script>after = 'yes'</script></aplgui>"));
    const std::vector<std::string> logged = messages();
    // Three failing scripts log two messages each: the Lua error, then the reader's line with the
    // position.
    ASSERT_EQ(logged.size(), 6u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_EQ(logged[1], "XmlReader: failed to run script (line 2).");
    EXPECT_NE(logged[2].find("broken.lua"), std::string::npos);
    EXPECT_EQ(logged[3], "XmlReader: failed to run script '" + m_folder.file("broken.lua") + "' (line 3).");
    EXPECT_NE(logged[4].find("missing.lua"), std::string::npos);
    EXPECT_EQ(logged[5], "XmlReader: failed to run script '" + m_folder.file("missing.lua") + "' (line 4).");
    EXPECT_EQ(global("after"), "yes") << "reading goes on";
}

// --- the file ---------------------------------------------------------------------------------

TEST_F(XmlReaderTest, FileLevelFailures)
{
    // A reader can be made for a file that does not exist. The failure comes with read(), which
    // returns false and logs the system's reason.
    ui::XmlReader missing(m_folder.file("missing.xml").c_str(), m_document.get());
    EXPECT_FALSE(missing.read());
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: cannot open file '" + m_folder.file("missing.xml") +
                                                   "': No such file or directory."});

    EXPECT_FALSE(read("<aplgui><panel></aplgui>", "broken.xml"));
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to parse file '" + m_folder.file("broken.xml") +
                                                   "': Opening and ending tag mismatch: panel line 1 and aplgui (line 1)."});

    EXPECT_FALSE(read("<gui><panel/></gui>"));
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to find root element 'aplgui'."});
    // A wrong root element stops the read before anything inside it is built.
    EXPECT_EQ(pane().getComponentCount(), 0u);

    ui::XmlReader folder(m_folder.file("sub").c_str(), m_document.get());
    EXPECT_FALSE(folder.read());
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: '" + m_folder.file("sub") + "' is not a regular file."});

    // Without a document the reader has nowhere to put components, so it must fail with one
    // message even though the file itself exists.
    ui::XmlReader none(m_folder.file("ui.xml").c_str(), nullptr);
    EXPECT_FALSE(none.read());
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(XmlReaderTest, ParseFailuresNameLibxmlsReasonAndLine)
{
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"truncated.xml", "<aplgui>\n<panel>\n<panel/>", "Premature end of data in tag panel line 2 (line 3)"},
        {"garbage.xml", "\x01\x02 not xml", "Start tag expected, '<' not found (line 1)"},
        {"empty.xml", "", "Document is empty (line 1)"},
        {"mismatch.xml", "<aplgui>\n\n\n<panel></aplgui>", "Opening and ending tag mismatch: panel line 4 and aplgui (line 4)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(read(c.text, c.name)) << c.name;
        EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to parse file '" + m_folder.file(c.name) +
                                                       "': " + c.reason + "."});
    }
}

TEST_F(XmlReaderTest, ParseErrorDetailsAtTheDetailLevels)
{
    // Raises the level so that the detail lines are logged as well. It is lowered again before the
    // first ASSERT, which would otherwise leave the test early with the level still raised for
    // later tests.
    util::Log::setReportingLevel(util::LOG_LEVEL_DEBUG1);
    EXPECT_FALSE(read("<aplgui>\n<panel x='1' x='2'/></aplgui>", "twice.xml"));
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    const std::vector<std::string> logged = messages();
    // One warning, one heading and eleven field lines.
    ASSERT_EQ(logged.size(), 13u);
    EXPECT_EQ(logged[0], "XmlReader: failed to parse file '" + m_folder.file("twice.xml") + "': Attribute x redefined (line 2).");
    EXPECT_EQ(logged[1], "(level 3) XmlReader: xml parse error");
    const char* const fields[] = {"domain: ", "code: ", "message: ", "level: ", "file: ", "line: ",
                                  "str1: ", "str2: ", "str3: ", "int1: ", "int2: "};
    // The fields start at the third message, so the message text is at index 4, the file at 6 and
    // the line at 7, which the checks after the loop use.
    for (size_t i = 0; i < 11; ++i) {
        // The level-4 lines carry a tab each.
        EXPECT_NE(logged[2 + i].find(fields[i]), std::string::npos) << logged[2 + i];
    }
    EXPECT_NE(logged[4].find("Attribute x redefined"), std::string::npos);
    EXPECT_NE(logged[6].find(m_folder.file("twice.xml")), std::string::npos);
    EXPECT_NE(logged[7].find("line: 2"), std::string::npos);
}

TEST_F(XmlReaderTest, LineNumbersBeyondSixteenBits)
{
    ASSERT_TRUE(read("<aplgui>" + std::string(70000, '\n') + "<panel background-color='red'/>\n"
                     "<panel>\n<panel background-color='blue'/></panel></aplgui>"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"XmlReader: failed to parse color attribute (line 70001).",
                                                    "XmlReader: failed to parse color attribute (line 70003)."}));
}

TEST_F(XmlReaderTest, EachReadBuildsAnew)
{
    // The same reader reads twice. The second pass adds new components beside the old ones, and
    // the script continues in the same Lua state, so the counter reaches 2.
    const std::string path = m_folder.write("ui.xml", "<aplgui><panel/><script>count = (count or 0) + 1</script></aplgui>");
    ui::XmlReader reader(path.c_str(), m_document.get());
    ASSERT_TRUE(reader.read());
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(pane().getComponentCount(), 2u);
    EXPECT_NE(pane().getComponent(0), pane().getComponent(1));
    EXPECT_EQ(global("count"), "2");
}

TEST_F(XmlReaderTest, DocumentWithoutPanelStillBuildsAndRuns)
{
    ui::Document headless(ui::NATIVE_PEER_TYPE_HIVIEW);
    // Creating this document may log something of its own, which must not be counted in the single
    // message expected after the read.
    m_log.take();
    const std::string path = m_folder.write("ui.xml", "<aplgui><panel name='p'/><script>ran = 1</script></aplgui>");
    ui::XmlReader reader(path.c_str(), &headless);
    EXPECT_TRUE(reader.read());
    // With no pane to add to, the panel is still built and can be found by name, and the read
    // counts as a success.
    EXPECT_NE(headless.getComponentByName("p"), nullptr);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(XmlReaderTest, EntitiesExpandInValuesAndText)
{
    ASSERT_TRUE(readBody("<panel name='a&amp;b&#65;&lt;'/>"));
    EXPECT_STREQ(top<ui::Panel>(0)->getName(), "a&bA<");
    pane().removeAll();
    // Entities declared inside the file are expanded, also when nested: 'twice' becomes "meme",
    // both within an attribute and within the text of a script.
    ASSERT_TRUE(read("<!DOCTYPE aplgui [<!ENTITY who 'me'><!ENTITY twice '&who;&who;'>]>"
                     "<aplgui><panel name='x&twice;y'/><script>said = '&twice;'</script></aplgui>"));
    EXPECT_STREQ(top<ui::Panel>(0)->getName(), "xmemey");
    EXPECT_EQ(global("said"), "meme");
}

// --- hostile files ----------------------------------------------------------------------------

TEST_F(XmlReaderTest, HostileFilesFailWithinBounds)
{
    // One clock covers the whole test. The limit at the end is generous and exists to catch a read
    // that blows up or blocks.
    const auto start = std::chrono::steady_clock::now();
    std::string deep;
    // The parser stops at a depth of 256, so 300 nested panels fail while parsing, before any
    // component is built. Closing tags are added so that depth is the file's one defect.
    for (int i = 0; i < 300; ++i) {
        deep += "<panel>";
    }
    for (int i = 0; i < 300; ++i) {
        deep += "</panel>";
    }
    EXPECT_FALSE(read("<aplgui>" + deep + "</aplgui>", "deep.xml"));
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to parse file '" + m_folder.file("deep.xml") +
                                                   "': Excessive depth in document: 256 use XML_PARSE_HUGE option (line 1)."});

    std::string laughs = "<!DOCTYPE aplgui [<!ENTITY a0 'ha'>";
    // Each entity names the previous one ten times, so the last would expand to 10 to the power of
    // 19 copies of the first. The parser must refuse this early. Its message speaks of a loop
    // although the definitions contain none.
    for (int i = 1; i < 20; ++i) {
        laughs += "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) {
            laughs += "&a" + std::to_string(i - 1) + ";";
        }
        laughs += "'>";
    }
    laughs += "]><aplgui><panel name='&a19;'/><script>&a19;</script></aplgui>";
    EXPECT_FALSE(read(laughs, "laughs.xml"));
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: failed to parse file '" + m_folder.file("laughs.xml") +
                                                   "': Detected an entity reference loop (line 1)."});
    EXPECT_EQ(pane().getComponentCount(), 0u);

    // External entities and DTDs are never loaded, whether they name files or the network.
    m_folder.write("secret.txt", "secret");
    ASSERT_TRUE(read("<!DOCTYPE aplgui SYSTEM 'http://192.0.2.1/ui.dtd' [<!ENTITY file SYSTEM 'secret.txt'>"
                     "<!ENTITY net SYSTEM 'http://192.0.2.1/x'>]>"
                     "<aplgui><panel name='p'/><script>leaked = '[&file;&net;]'</script></aplgui>"));
    EXPECT_STREQ(top<ui::Panel>(0)->getName(), "p");
    // The two references vanish from the text instead of bringing in a file or a network answer,
    // and the script still runs with what is left.
    EXPECT_EQ(global("leaked"), "[]");
    pane().removeAll();
    m_log.take();

    // A value beyond the limit reads as absent.
    ASSERT_TRUE(readBody("<panel x='5' name='" + std::string(ui::XmlReader::MAX_VALUE_LENGTH + 1, 'n') + "'/>"));
    // The overlong name is dropped, but the panel is still built and its other attribute is still
    // read.
    EXPECT_STREQ(top<ui::Panel>(0)->getName(), "");
    EXPECT_EQ(top<ui::Panel>(0)->getX(), 5);
    EXPECT_EQ(messages(), (std::vector<std::string>{"XmlReader: attribute 'name' is too long (line 1).",
                                                    "XmlReader: attribute 'name' is too long (line 1)."}));
    pane().removeAll();

    // A file beyond the limit is not read at all.
    EXPECT_FALSE(read("<aplgui>" + std::string(ui::XmlReader::MAX_FILE_SIZE, ' ') + "</aplgui>", "large.xml"));
    // The spaces alone reach the limit, and the 17 characters of the root tags push the file over
    // it.
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: file '" + m_folder.file("large.xml") + "' is larger than " +
                                                   std::to_string(ui::XmlReader::MAX_FILE_SIZE) + " bytes."});

    // An entry that claims gigabytes is refused before it is read; a pipe is never opened.
    ASSERT_EQ(::mkfifo(m_folder.file("pipe").c_str(), 0600), 0);
    // Opening a pipe that nobody writes to would block, so the reader has to check the kind of
    // file first. The pipe is used once as a script and once as a zip file, because the two paths
    // are resolved differently.
    ASSERT_TRUE(readBody("<script src='claims.zip|big.bin'>claimed = 'no'</script><script src='pipe'>piped = 'no'</script>"
                         "<script src='pipe|x.lua'/>"));
    // The inline text of both scripts runs because their files were refused.
    EXPECT_EQ(global("claimed"), "no");
    EXPECT_EQ(global("piped"), "no");
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "XmlReader: zip entry \"big.bin\" claims 3000000000 bytes, more than this read may extract (line 1).",
                  "XmlReader: failed to read file \"big.bin\" from zip file \"" + m_folder.file("claims.zip") + "\" (line 1).",
                  "XmlReader: \"" + m_folder.file("pipe") + "\" is not a regular file (line 1).",
                  "XmlReader: \"" + m_folder.file("pipe") + "\" is not a regular file (line 1).",
                  "XmlReader: failed to read file \"x.lua\" from zip file \"" + m_folder.file("pipe") + "\" (line 1).",
              }));
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(XmlReaderTest, ElementCountIsBounded)
{
    std::string body;
    // The comparison includes the limit itself, so one element more than allowed is written before
    // the late panel. The surplus gives one message in total, and the read still succeeds with
    // what came before.
    for (uint32_t i = 0; i <= ui::XmlReader::MAX_ELEMENTS; ++i) {
        body += "<script/>";
    }
    ASSERT_TRUE(readBody(body + "<panel name='late'/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{"XmlReader: more than " + std::to_string(ui::XmlReader::MAX_ELEMENTS) +
                                                   " elements, the rest are skipped (line 1)."});
    EXPECT_EQ(m_document->getComponentByName("late"), nullptr);
}

TEST_F(XmlReaderTest, FailedExtractionsLeaveNoTemporaryFile)
{
    // A file-size limit below the entry makes the write short.
    struct sigaction ignore {};
    struct sigaction saved {};
    // Exceeding the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the reader can handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &saved), 0);
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // The limit of 50000 bytes lies below the 100000 of big.bin but well above the small interface
    // file that readBody() has to write. The hard limit stays as it was, so the old soft limit can
    // be restored without special rights.
    const rlimit small{50000, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the signal handler are restored, since a
    // failed ASSERT here would leave both in place for the rest of the process.
    const bool read = readBody("<script src='res.zip|big.bin'>short = 'yes'</script>");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::sigaction(SIGXFSZ, &saved, nullptr);
    ASSERT_TRUE(read);
    const std::vector<std::string> logged = messages();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("XmlReader: failed to write 100000 bytes to temp file \"" + m_folder.file("tmp/"), 0), 0u)
        << logged[0];
    // The temporary name in the middle is not known in advance, so the start and the last 11
    // characters of the message are compared separately.
    EXPECT_EQ(logged[0].substr(logged[0].size() - 11), "\" (line 1).");
    EXPECT_EQ(global("short"), "yes");
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});

    // Without a temporary folder there is no name.
    fs::remove_all(m_folder.file("tmp"));
    // The folder named by TMPDIR is gone, so extraction fails before a file is made. The failure
    // goes up in steps, from the missing name to the font that is left without a source.
    ASSERT_TRUE(readBody("<font src='res.zip|fonts/mono.ttf'/>"));
    const std::vector<std::string> noName = messages();
    ASSERT_EQ(noName.size(), 3u);
    EXPECT_EQ(noName[1], "XmlReader: failed to generate temp filename (line 1).");
    EXPECT_EQ(noName[2], "XmlReader: font has empty 'src' attribute (line 1).");
}

} // namespace

TEST_F(XmlReaderTest, AFullDocumentKeepsNothingMoreAndBuildsNothingFromIt)
{
    // Fills the document to its limit with empty objects. The document takes its own reference, so
    // the test releases the one it got from new. Each addition has to succeed, which means that a
    // fresh document counts none of its own towards the limit.
    for (size_t i = 0; i < ui::Document::MAX_OBJECTS; ++i) {
        auto* object = new util::RefCount;
        ASSERT_TRUE(m_document->addResource(object));
        util::release(object);
    }
    m_log.take();
    const std::string refused = "Document: adding a resource refused: the document holds " +
                                std::to_string(ui::Document::MAX_OBJECTS) + " already.";
    // These elements need the document to keep something for them: the fillers themselves, or the
    // temporary file of a zip entry. When that is refused, the element is given up with one
    // message and the read goes on.
    const struct {
        const char* body;
        std::vector<std::string> messages;
    } cases[] = {
        {"<horizontal-glue/>", {refused}},
        {"<vertical-glue/>", {refused}},
        {"<rigid-area width='3' height='4'/>", {refused}},
        {"<script src='res.zip|scripts/zip.lua'/>", {refused}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(readBody(c.body)) << c.body;
        EXPECT_EQ(pane().getComponentCount(), 0u) << c.body;
        EXPECT_EQ(messages(), c.messages) << c.body;
    }
    // The script was extracted but not run, and its file must not stay behind, because no document
    // entry is left to delete it later.
    EXPECT_EQ(global("fromZip"), "<nil>");
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// A scroll pane's and a viewport's children go through their own add: each becomes the view, so
// the last one stays.
TEST_F(XmlReaderTest, ScrollPaneAndViewportChildrenBecomeTheView)
{
    // The second panel replaces the first as the view. The first loses its parent but stays known
    // to the document by name.
    ASSERT_TRUE(readBody("<scroll-pane name='sp' width='120' height='80' background-color='#00f'>"
                         "<panel name='first'/>text<panel name='second' preferred-width='300' preferred-height='200'/>"
                         "</scroll-pane>"
                         "<viewport name='vp' x='4'><panel name='a'/><separator name='b'/></viewport>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    auto* scrollPane = top<ui::ScrollPane>(0);
    ASSERT_NE(scrollPane, nullptr);
    EXPECT_EQ(m_document->getComponentByName("sp"), scrollPane);
    EXPECT_STREQ(m_document->getComponentSwigType(scrollPane), "_p_ui__ScrollPane");
    EXPECT_EQ(scrollPane->getSize(), ui::Dimension(120, 80));
    EXPECT_TRUE(scrollPane->getBackgroundColor() == ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_NE(scrollPane->getViewport(), nullptr);
    EXPECT_EQ(scrollPane->getViewport()->getView(), m_document->getComponentByName("second"));
    EXPECT_EQ(m_document->getComponentByName("first")->getParent(), nullptr);
    // The maximum equals the view's preferred height of 200, not the 80 of the scroll pane.
    EXPECT_EQ(scrollPane->getVerticalScrollBar()->getMaximum(), 200) << "the bars follow the view";

    auto* viewport = top<ui::Viewport>(1);
    ASSERT_NE(viewport, nullptr);
    EXPECT_STREQ(m_document->getComponentSwigType(viewport), "_p_ui__Viewport");
    EXPECT_EQ(viewport->getX(), 4);
    EXPECT_EQ(viewport->getComponentCount(), 1u);
    EXPECT_EQ(viewport->getView(), m_document->getComponentByName("b"));
}

// A tabbed pane's children become its tabs, the first selected; the layout policy and the
// placement are words (an unknown one keeps the default).
TEST_F(XmlReaderTest, TabbedPaneChildrenBecomeTabs)
{
    // The first pane uses words that differ from the defaults, so the checks show that they were
    // applied. The second has an unknown placement, which raises no message and leaves the tabs at
    // the top.
    ASSERT_TRUE(readBody("<tabbed-pane name='tp' width='200' height='90' tab-layout='wrap' tab-placement='left'>"
                         "<panel name='one'/><label name='two'/>"
                         "</tabbed-pane>"
                         "<tabbed-pane tab-placement='middle'/>"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    auto* pane = top<ui::TabbedPane>(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_STREQ(m_document->getComponentSwigType(pane), "_p_ui__TabbedPane");
    EXPECT_EQ(pane->getSize(), ui::Dimension(200, 90));
    ASSERT_EQ(pane->getTabCount(), 2u);
    EXPECT_EQ(pane->getComponent(1), m_document->getComponentByName("two"));
    // The markup gives no title, so the tab takes the name of its component.
    EXPECT_STREQ(pane->getTitleAt(1), "two");
    EXPECT_EQ(pane->getSelectedIndex(), 0);
    // Just the selected tab's component is visible; adding a second child must not switch the
    // selection to it.
    EXPECT_TRUE(pane->getComponent(0)->isVisible());
    EXPECT_FALSE(pane->getComponent(1)->isVisible());
    EXPECT_EQ(pane->getTabLayoutPolicy(), ui::TAB_LAYOUT_WRAP);
    EXPECT_EQ(pane->getTabPlacement(), ui::TAB_PLACEMENT_LEFT);
    auto* other = top<ui::TabbedPane>(1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getTabPlacement(), ui::TAB_PLACEMENT_TOP);
    EXPECT_EQ(other->getTabLayoutPolicy(), ui::TAB_LAYOUT_SCROLL);
}
