// Labels, buttons, toggle buttons and check boxes read from an interface file.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/CheckBox.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/ToggleButton.h"
#include "ui/widgets/panes/Panel.h"

namespace {

// A 3 x 2 PNG image written by hand (zlib and CRC from Python), and a file that is no image.
const char* const MAKE_IMAGES = R"(
import struct, sys, zlib
folder = sys.argv[1]
def png(w, h):
    raw = b''.join(b'\x00' + bytes([0, 0, 255] * w) for _ in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
open(folder + '/blue.png', 'wb').write(png(3, 2))
open(folder + '/broken.png', 'wb').write(b'\x89PNG\r\n\x1a\n but nothing after')
)";

// A component factory for registerComponent. It returns the panel as a component and, if asked,
// also stores its address as a Panel, the class named by the registered type; the two addresses
// need not be equal. The caller gets the panel's first reference.
ui::Component* allocatePanel(void** object)
{
    auto* panel = new ui::Panel();
    if (object != nullptr) {
        *object = panel;
    }
    return panel;
}

class ButtonElements : public ::testing::Test {
protected:
    // Writes the images before a test reads markup that names them. A failed assertion here makes
    // gtest skip the test's body, so the tests can rely on a document with a content pane.
    void SetUp() override
    {
        const std::string script = m_folder.write("make.py", MAKE_IMAGES);
        ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + m_folder.path()).c_str()), 0);
        m_document = std::make_unique<ui::Document>(ui::NATIVE_PEER_TYPE_NSVIEW);
        ASSERT_NE(m_document->getRootContentPane(), nullptr);
        // Throws away what was logged while the document was set up, so that messages() reports
        // only what the test itself causes.
        m_log.take();
    }

    // The body's elements one a line, the first on line 2.
    bool readBody(const std::string& body)
    {
        const std::string path = m_folder.write("ui.xml", "<aplgui>\n" + body + "</aplgui>\n");
        ui::XmlReader reader(path.c_str(), m_document.get());
        return reader.read();
    }
    // Gives null both for an unknown name and for a component of another class, so a single null
    // check proves that the tag made the right widget.
    template <typename T>
    T* named(const char* name)
    {
        return dynamic_cast<T*>(m_document->getComponentByName(name));
    }
    // Taking empties the log: a second call returns only what came after the first.
    std::vector<std::string> messages() { return m_log.take(); }

    testsupport::LogCapture m_log;
    testsupport::TempFolder m_folder;
    // Declared last and therefore destroyed first, while the log capture and the folder still
    // exist.
    std::unique_ptr<ui::Document> m_document;
};

// Gives 3 for blue.png, which is 3 pixels wide, and -1 for a null icon or one that is not an image
// icon. A check for 3 thus shows that the file was really loaded.
int iconWidth(const ui::Icon* icon)
{
    return dynamic_cast<const ui::ImageIcon*>(icon) != nullptr ? icon->getWidth() : -1;
}

TEST_F(ButtonElements, EachElementMakesItsWidgetWithItsAttributes)
{
    ASSERT_TRUE(readBody(
        "<label name='title' text='Level' icon='blue.png' horizontal-alignment='right'"
        " horizontal-text-alignment='center' vertical-alignment='top' vertical-text-alignment='bottom'"
        " icon-text-gap='7' foreground-color='#f00'/>\n"
        "<button name='reset' text='Reset' action-command='reset' margin='1,2,3,4' margin-left='9'"
        " rollover-enabled='true' icon='blue.png' pressed-icon='blue.png' rollover-icon='blue.png'"
        " vertical-alignment='bottom' vertical-text-alignment='top' horizontal-text-alignment='left'/>\n"
        "<toggle-button name='hold' text='Hold' selected='true' selected-icon='blue.png'"
        " rollover-selected-icon='blue.png' horizontal-alignment='left' icon-text-gap='2'/>\n"
        "<check-box name='peak' text='Peak' enabled='false' selected='true' margin='5'"
        " disabled-icon='blue.png' disabled-selected-icon='blue.png'/>\n"
        "<label name='plain'/>\n"));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(m_document->getRootContentPane()->getComponentCount(), 5u);

    ui::Label* title = named<ui::Label>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getText(), "Level");
    EXPECT_EQ(iconWidth(title->getIcon()), 3);
    // The disabled icon stays null when only the plain icon is given; the getter does not fall
    // back to that one.
    EXPECT_EQ(title->getDisabledIcon(), nullptr);
    EXPECT_EQ(title->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_RIGHT);
    EXPECT_EQ(title->getHorizontalTextAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_EQ(title->getVerticalAlignment(), ui::ALIGN_VERTICAL_TOP);
    EXPECT_EQ(title->getVerticalTextAlignment(), ui::ALIGN_VERTICAL_BOTTOM);
    EXPECT_EQ(title->getIconTextGap(), 7);
    // In the short colour form each digit stands for a full channel: f is 1.0, 0 is 0.0, and the
    // colour is opaque.
    EXPECT_TRUE(title->getForegroundColor() == ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(title->getIcon()->getRefCount(), 1) << "the label holds the only reference";

    ui::Button* reset = named<ui::Button>("reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_STREQ(reset->getText(), "Reset");
    EXPECT_STREQ(reset->getActionCommand(), "reset");
    // The list 1,2,3,4 fills top, left, bottom and right; margin-left then replaces only the 2
    // with 9.
    EXPECT_EQ(reset->getMargin(), ui::Insets(1, 9, 3, 4));
    EXPECT_TRUE(reset->isRolloverEnabled());
    EXPECT_EQ(iconWidth(reset->getIcon()), 3);
    EXPECT_EQ(iconWidth(reset->getPressedIcon()), 3);
    EXPECT_EQ(iconWidth(reset->getRolloverIcon()), 3);
    EXPECT_EQ(reset->getSelectedIcon(), nullptr);
    EXPECT_EQ(reset->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER) << "the look's, unchanged";
    EXPECT_EQ(reset->getHorizontalTextAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(reset->getVerticalAlignment(), ui::ALIGN_VERTICAL_BOTTOM);
    EXPECT_EQ(reset->getVerticalTextAlignment(), ui::ALIGN_VERTICAL_TOP);
    EXPECT_FALSE(reset->isSelected());

    ui::ToggleButton* hold = named<ui::ToggleButton>("hold");
    ASSERT_NE(hold, nullptr);
    // A toggle button must not turn out to be a check box, which the lookup by ToggleButton alone
    // might let through.
    EXPECT_EQ(dynamic_cast<ui::CheckBox*>(hold), nullptr);
    EXPECT_TRUE(hold->isSelected());
    EXPECT_EQ(iconWidth(hold->getSelectedIcon()), 3);
    EXPECT_EQ(iconWidth(hold->getRolloverSelectedIcon()), 3);
    EXPECT_EQ(hold->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(hold->getIconTextGap(), 2);
    EXPECT_EQ(hold->getActionCommand(), nullptr) << "no command without the attribute";

    // Disabled before it is selected, the check box is selected all the same.
    ui::CheckBox* peak = named<ui::CheckBox>("peak");
    ASSERT_NE(peak, nullptr);
    EXPECT_FALSE(peak->isEnabled());
    EXPECT_TRUE(peak->isSelected());
    // A single number in the margin applies to all four sides.
    EXPECT_EQ(peak->getMargin(), ui::Insets(5, 5, 5, 5));
    EXPECT_EQ(iconWidth(peak->getDisabledIcon()), 3);
    EXPECT_EQ(iconWidth(peak->getDisabledSelectedIcon()), 3);
    // SWIG's mangled name for a pointer to ui::CheckBox; it tells scripts which class to wrap the
    // component as.
    EXPECT_STREQ(m_document->getComponentSwigType(peak), "_p_ui__CheckBox");

    ui::Label* plain = named<ui::Label>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getText(), nullptr) << "no text stays no text";
    // With no attribute a label starts at the left, while the button above starts centred.
    EXPECT_EQ(plain->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
}

TEST_F(ButtonElements, BadValuesKeepTheSettings)
{
    // Each value misses its accepted form: the margin has two numbers, not one or four, "middle"
    // and "centre" are not alignment words, "Top" differs in case, and "yes" and "1" are not
    // "true".
    ASSERT_TRUE(readBody("<button name='b' margin='1,2' horizontal-alignment='middle' vertical-alignment='Top'"
                         " rollover-enabled='yes' selected='1'/>\n"
                         "<label name='l' horizontal-alignment='centre' icon-text-gap='x'/>\n"));
    // Such values are passed over without a log line, unlike an icon that cannot be loaded.
    EXPECT_EQ(messages(), std::vector<std::string>{});
    ui::Button* button = named<ui::Button>("b");
    ASSERT_NE(button, nullptr);
    // The button's own margin of 3 on each side survives whole; the 1 and 2 are not applied in
    // part.
    EXPECT_EQ(button->getMargin(), ui::Insets(3, 3, 3, 3));
    EXPECT_EQ(button->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_EQ(button->getVerticalAlignment(), ui::ALIGN_VERTICAL_CENTER);
    EXPECT_FALSE(button->isRolloverEnabled());
    EXPECT_FALSE(button->isSelected());
    ui::Label* label = named<ui::Label>("l");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(label->getIconTextGap(), 0) << "an integer without digits reads 0";
}

// An icon file that fails to load is logged where the reader logs; the widget keeps its text and
// works without the icon.
TEST_F(ButtonElements, AnIconThatFailsToLoadIsLoggedAndLeftOut)
{
    ASSERT_TRUE(readBody("<label name='l' text='Still here' icon='broken.png'/>\n"
                         "<button name='b' text='Go' icon='missing.png,blue.png'/>\n"));
    // The image reader says why first; the reader's line follows.
    std::vector<std::string> readerLines;
    for (const std::string& message : messages()) {
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // lines that begin with the prefix.
        if (message.rfind("XmlReader: ", 0) == 0) {
            readerLines.push_back(message);
        }
    }
    const std::vector<std::string> expected = {"XmlReader: failed to load image attribute (line 2).",
                                               "XmlReader: failed to load image attribute (line 3)."};
    EXPECT_EQ(readerLines, expected);
    ui::Label* label = named<ui::Label>("l");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getIcon(), nullptr);
    EXPECT_STREQ(label->getText(), "Still here");
    // The text alone still gives the label a width.
    EXPECT_GT(label->getPreferredSize().width, 0.0);
    ui::Button* button = named<ui::Button>("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getIcon(), nullptr);
    EXPECT_GT(button->getPreferredSize().width, 8.0);
}

TEST_F(ButtonElements, ATagRegisteredForAnotherClassIsSkipped)
{
    for (const char* tag : {"button", "check-box", "label", "toggle-button"}) {
        SCOPED_TRACE(tag);
        // Replaces the tag's usual factory, so the element now makes a panel where the reader
        // expects its widget.
        m_document->registerComponent(tag, "_p_ui__Panel", &allocatePanel);
        ASSERT_TRUE(readBody(std::string("<") + tag + " name='" + tag + "' text='t'/>\n"));
        EXPECT_EQ(messages(), std::vector<std::string>{});
        // The component is still made and can be found by name, but it is not added to the content
        // pane. The count stays 0 through all four rounds, which share one document.
        EXPECT_NE(m_document->getComponentByName(tag), nullptr);
        EXPECT_EQ(m_document->getRootContentPane()->getComponentCount(), 0u);
    }
}

// Scripts of the file meet each widget as its own class.
TEST_F(ButtonElements, ScriptsGetEachWidgetAsItsClass)
{
    // The script comes after the widgets because it looks them up by name. It leaves its result in
    // a global, where the test can fetch it through the Lua state.
    ASSERT_TRUE(readBody("<label name='l'/>\n<button name='b'/>\n<toggle-button name='t'/>\n<check-box name='c'/>\n"
                         "<script>types = swig_type(document:getComponentByName('l')) .. ','"
                         " .. swig_type(document:getComponentByName('b')) .. ','"
                         " .. swig_type(document:getComponentByName('t')) .. ','"
                         " .. swig_type(document:getComponentByName('c'))</script>\n"));
    lua_State* L = m_document->getState();
    lua_getglobal(L, "types");
    ASSERT_TRUE(lua_isstring(L, -1));
    // The text belongs to Lua and is sure to stay valid only while its value is on the stack, so
    // it is compared before the pop.
    EXPECT_STREQ(lua_tostring(L, -1), "ui::Label *,ui::Button *,ui::ToggleButton *,ui::CheckBox *");
    lua_pop(L, 1);
}

} // namespace
