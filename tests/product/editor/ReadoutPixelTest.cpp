// The hold readouts of the shipped interface drawn into the headless context and read back: a
// reading with a decimal point reads apart from the same digits without one, the point standing
// as a mark of its own between the digits, as wide and as tall as a segment's stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "LogCapture.h"
#include "plg/ControllerDelegate.h"
#include "product/editor/ViewFactory.h"
#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/buttons/Label.h"

namespace {

// No readings, no parameters: the readouts show what the test sets.
class SilentDelegate : public plg::ControllerDelegate {
public:
    bool getParameterValue(uint32_t, double*) override { return false; }
    bool getPropertyValue(uint32_t, void*, uint32_t*) override { return false; }
    void setParameterValue(uint32_t, double) override {}
    void setPropertyValue(uint32_t, const void*, uint32_t) override {}
};

// The readout's text ink: its bright green pixels (the face's colour over its dark ground, more
// than half covered).
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> set;
    bool at(int x, int y) const { return set[static_cast<size_t>(y) * width + x]; }

    // The text as rows of '#' and '.', for a failure's message.
    std::string picture() const
    {
        std::string text;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                text += at(x, y) ? '#' : '.';
            }
            text += '\n';
        }
        return text;
    }
};

// A run of columns with ink, with an empty column (or the edge) on each side: one mark standing
// apart. Right and bottom are exclusive.
struct Mark {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

std::vector<Mark> marksOf(const Ink& ink)
{
    std::vector<Mark> marks;
    bool inMark = false;
    for (int x = 0; x <= ink.width; ++x) {
        int top = ink.height;
        int bottom = 0;
        for (int y = 0; x < ink.width && y < ink.height; ++y) {
            if (ink.at(x, y)) {
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        if (bottom > 0) {
            if (!inMark) {
                marks.push_back(Mark{x, x, top, bottom});
                inMark = true;
            }
            Mark& mark = marks.back();
            mark.right = x + 1;
            mark.top = std::min(mark.top, top);
            mark.bottom = std::max(mark.bottom, bottom);
        } else {
            inMark = false;
        }
    }
    return marks;
}

// Whether two marks carry the same ink row for row, each from its own left column.
bool sameInk(const Ink& a, const Mark& ma, const Ink& b, const Mark& mb)
{
    if (ma.width() != mb.width() || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < ma.width(); ++x) {
            if (a.at(ma.left + x, y) != b.at(mb.left + x, y)) {
                return false;
            }
        }
    }
    return true;
}

class ReadoutPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GlCanvas::get().getContext(), nullptr);
        factory = new vantor::ViewFactory();
        delegate = new SilentDelegate();
        {
            // No resources folder of a bundle here: the default interface and the LED mask,
            // which the build makes into the bundle, are missing.
            const testsupport::LogCapture log;
            document = factory->createDocument(ui::NATIVE_PEER_TYPE_NSVIEW, delegate);
            ASSERT_NE(document, nullptr);
            ASSERT_TRUE(ui::XmlReader(VANTOR_SOURCE_DIR "/resources/interface.xml", document).read());
        }
        readout = dynamic_cast<ui::Label*>(document->getComponentByName("readout-peak-0"));
        ASSERT_NE(readout, nullptr);
        // Drawn alone, at the size the interface gives it (84 x 22).
        readout->setSize(readout->getPreferredSize());
        ASSERT_GT(readout->getWidth(), 0);
    }
    void TearDown() override
    {
        delete document;
        util::release(delegate);
        util::release(factory);
    }

    // The readout showing the text, painted at the backing scale and read back.
    Ink show(const std::string& text, float scale)
    {
        readout->setText(text.c_str());
        GlCanvas& canvas = GlCanvas::get();
        const int width = static_cast<int>(static_cast<float>(readout->getWidth()) * scale);
        const int height = static_cast<int>(static_cast<float>(readout->getHeight()) * scale);
        canvas.begin(width, height, scale);
        canvas.graphics().setFont(readout->getFont());
        readout->paint(canvas.graphics());
        const GlCanvas::Pixels pixels = canvas.read();
        Ink ink;
        ink.width = pixels.width;
        ink.height = pixels.height;
        ink.set.resize(static_cast<size_t>(ink.width) * ink.height);
        for (int y = 0; y < ink.height; ++y) {
            for (int x = 0; x < ink.width; ++x) {
                ink.set[static_cast<size_t>(y) * ink.width + x] = pixels.green(x, y) > 0x80;
            }
        }
        return ink;
    }

    vantor::ViewFactory* factory = nullptr;
    SilentDelegate* delegate = nullptr;
    ui::Document* document = nullptr;
    ui::Label* readout = nullptr;
};

// "1.4" against "14" and "-7.9" against "-79": each character of the text without a point is a
// mark of its own; with the point, the point is one mark more, standing between the digits on
// their baseline, and the digits are those of the text without it. The references are drawn in
// the same readout: the stroke of a segment is the width of "1" (one vertical segment) or the
// height of "-" (one horizontal segment), whichever is more; the baseline is the bottom of "8".
TEST_F(ReadoutPixelTest, ThePointStandsApartAndIsAsWideAsAStroke)
{
    struct Case {
        const char* withPoint;
        const char* without;
    };
    const Case cases[] = {{"1.4", "14"}, {"-7.9", "-79"}, {"2.2", "22"}, {"-12.0", "-120"}};
    for (const float scale : {1.0f, 2.0f}) {
        const std::vector<Mark> one = marksOf(show("1", scale));
        const std::vector<Mark> minus = marksOf(show("-", scale));
        const std::vector<Mark> eight = marksOf(show("8", scale));
        ASSERT_EQ(one.size(), 1u);
        ASSERT_EQ(minus.size(), 1u);
        ASSERT_EQ(eight.size(), 1u);
        const int stroke = std::max(one[0].width(), minus[0].height());
        ASSERT_GE(stroke, 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << '"' << c.withPoint << "\" at scale " << scale << ", stroke " << stroke);
            const Ink with = show(c.withPoint, scale);
            const Ink without = show(c.without, scale);
            const std::vector<Mark> pointed = marksOf(with);
            const std::vector<Mark> plain = marksOf(without);
            ASSERT_EQ(plain.size(), std::string(c.without).size()) << without.picture();
            if (pointed.size() != plain.size() + 1) {
                ADD_FAILURE() << "the point is not a mark of its own:\n" << with.picture();
                continue;
            }
            const size_t at = std::string(c.withPoint).find('.');
            const Mark& point = pointed[at];
            EXPECT_EQ(point.bottom, eight[0].bottom) << "the point is off the baseline:\n" << with.picture();
            EXPECT_GE(point.width(), stroke) << with.picture();
            EXPECT_GE(point.height(), stroke) << with.picture();
            for (size_t i = 0; i < plain.size(); ++i) {
                const Mark& digit = pointed[i < at ? i : i + 1];
                EXPECT_TRUE(sameInk(with, digit, without, plain[i])) << "character " << i << ":\n"
                                                                     << with.picture() << '\n'
                                                                     << without.picture();
            }
        }
    }
}

} // namespace
