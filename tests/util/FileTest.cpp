/*
 * Checks the field-format writer and reader byte by byte on small files in a temporary folder.
 * Writer tests compare the finished file with expected bytes; reader tests start from bytes given
 * literally or produced by the writer. A format walk is judged by the number of steps it
 * completed, by the targets it filled and, where it stops on a bad format, by the captured log
 * line. openReader and take adopt the raw pointers the reader hands out, so the tests compare
 * plain values and leak nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "util/FileReader.h"
#include "util/FileWriter.h"

namespace {

using testsupport::TempFolder;

// Adopts the raw pointer of open, so a refused open arrives as an empty unique_ptr that tests can
// compare with nullptr.
std::unique_ptr<util::FileReader> openReader(const std::string& path, util::Endianness order = util::Endianness_Big)
{
    return std::unique_ptr<util::FileReader>(util::FileReader::open(path.c_str(), order));
}

// Consumes a string from readString: the text is copied before the buffer goes back to free. Null
// becomes "<null>", which keeps "no string" apart from an empty one.
std::string take(char* text)
{
    const std::string result = text != nullptr ? text : "<null>";
    std::free(text);
    return result;
}

TEST(FileWriterTest, FieldsInEitherByteOrder)
{
    TempFolder folder;
    // The eight bytes all differ, so the output shows which were kept and in what order. The
    // narrower fields take the low end: "%4" keeps 05 to 08, "%2" keeps 07 08 and "%1" keeps 08.
    const uint64_t value = 0x0102030405060708ull;
    const struct {
        const char* format;
        util::Endianness order;
        std::string bytes;
    } cases[] = {
        {"%4", util::Endianness_Big, std::string("\x05\x06\x07\x08", 4)},
        {"%4", util::Endianness_Little, std::string("\x08\x07\x06\x05", 4)},
        {"%1", util::Endianness_Big, std::string("\x08", 1)},
        {"%2", util::Endianness_Big, std::string("\x07\x08", 2)},
        {"%2", util::Endianness_Little, std::string("\x08\x07", 2)},
        {"%8", util::Endianness_Big, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {"%8", util::Endianness_Little, std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.order == util::Endianness_Big ? " big" : " little"));
        const std::string path = folder.file("out");
        {
            // The inner scope destroys the writer before readAll opens the same path, so the
            // comparison sees the finished file.
            std::unique_ptr<util::FileWriter> writer(util::FileWriter::open(path.c_str(), c.order));
            ASSERT_NE(writer, nullptr);
            // The result counts fields, not bytes: it is 1 for "%1" as well as for "%8".
            EXPECT_EQ(writer->writeFields(c.format, value), 1u);
        }
        EXPECT_EQ(testsupport::readAll(path), c.bytes);
    }
}

TEST(FileWriterTest, SkipsLeaveZerosAndStringsEndInNul)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    {
        std::unique_ptr<util::FileWriter> writer(util::FileWriter::open(path.c_str(), util::Endianness_Big));
        ASSERT_NE(writer, nullptr);
        // Three steps but two values: the skip ".2" takes no argument, yet counts in the result.
        // -2 is stored in two bytes as ff fe.
        EXPECT_EQ(writer->writeFields("%1.2%2", 0x41, -2), 3u);
        // The count returned includes the closing NUL, so even an empty string writes one byte.
        EXPECT_EQ(writer->writeString("ab"), 3);
        EXPECT_EQ(writer->writeString(""), 1);
        EXPECT_EQ(writer->writeBytes(2, "xy"), 2);
    }
    // 1 + 2 + 2 + 3 + 1 + 2 = 11 bytes. The length is passed because the zeros would otherwise end
    // the string, and the literal is split after \xfe because 'a' and 'b' would be read as further
    // hex digits.
    EXPECT_EQ(testsupport::readAll(path), std::string("A\0\0\xff\xfe" "ab\0\0xy", 11));
}

TEST(FileWriterTest, MissingValuesAndUnknownTokensEndTheWalk)
{
    TempFolder folder;
    testsupport::LogCapture log;
    std::unique_ptr<util::FileWriter> writer(util::FileWriter::open(folder.file("out").c_str(), util::Endianness_Big));
    ASSERT_NE(writer, nullptr);
    // The first field is written and counted before the second finds no value; the log numbers
    // fields from one.
    EXPECT_EQ(writer->writeFields("%4%4", 1), 1u);
    EXPECT_EQ(log.single(), "FileWriter::writeFields: field 2 has no value.");
    // The walk stops at the first token it does not know, and the warning quotes the format from
    // that token on. The value 2 is therefore not consumed.
    EXPECT_EQ(writer->writeFields("%4?%4", 1, 2), 1u);
    EXPECT_EQ(log.single(), "FileBase: unknown field format \"?%4\".");
    EXPECT_EQ(writer->writeFields(nullptr), 0u);
    EXPECT_EQ(util::FileWriter::open(folder.file("no/such/folder").c_str(), util::Endianness_Big), nullptr);
    EXPECT_EQ(util::FileWriter::open(folder.file("x").c_str(), static_cast<util::Endianness>(2)), nullptr);
    // single() returns text only if exactly one line was logged, so this also shows that the null
    // format and the missing folder above were refused silently.
    EXPECT_EQ(log.single(), "FileWriter::open: unknown byte order 2.");
}

TEST(FileReaderTest, FieldsRoundTripInBothByteOrders)
{
    TempFolder folder;
    for (util::Endianness order : {util::Endianness_Big, util::Endianness_Little}) {
        SCOPED_TRACE(order);
        const std::string path = folder.file("fields");
        {
            std::unique_ptr<util::FileWriter> writer(util::FileWriter::open(path.c_str(), order));
            // Values with their top bit set, and a negative one, would expose a sign extension or
            // a wrong byte order on the way back.
            ASSERT_EQ(writer->writeFields("%1%2%4%8", 0xab, 0xbeef, 0xdeadbeef, int64_t(-3)), 4u);
        }
        auto reader = openReader(path, order);
        // The targets have exactly the width of their fields; BadFormatsEndTheWalkCleanly shows
        // that "%2" does not accept a four-byte target.
        uint8_t a = 0;
        uint16_t b = 0;
        uint32_t c = 0;
        int64_t d = 0;
        EXPECT_EQ(reader->readFields("%1%2%4%8", &a, &b, &c, &d), 4u);
        EXPECT_EQ(a, 0xab);
        EXPECT_EQ(b, 0xbeef);
        EXPECT_EQ(c, 0xdeadbeefu);
        EXPECT_EQ(d, -3);
        EXPECT_EQ(reader->getEndianness(), order);
    }
}

TEST(FileReaderTest, FormWalk)
{
    TempFolder folder;
    // The 13 bytes are the id, the size and "abcXY". The literal is split after \x0c because the
    // following "abc" would be taken as hex digits.
    auto reader = openReader(folder.write("form", std::string("FORM\x00\x00\x00\x0c" "abcXY", 13)));
    uint32_t id = 0;
    uint32_t size = 0;
    EXPECT_EQ(reader->readFields("%4%4", &id, &size), 2u);
    EXPECT_EQ(id, 0x464F524Du);
    EXPECT_EQ(size, 12u);
    uint16_t value = 0;
    // The skip passes "abc" and counts as a step, so the result is 2 with one target; 'X' and 'Y'
    // give 0x5859.
    EXPECT_EQ(reader->readFields(".3%2", &value), 2u);
    EXPECT_EQ(value, 0x5859);
}

TEST(FileReaderTest, BadFormatsEndTheWalkCleanly)
{
    TempFolder folder;
    testsupport::LogCapture log;
    const std::string path = folder.write("data", "0123456789");
    // The file holds ten bytes. ".7%4" completes its skip but finds only three bytes for the
    // field, hence 1; ".11" would pass the end, hence 0. Running out of data is silent, whereas a
    // bad token or target is logged; a null warning means that nothing may be logged.
    const struct {
        const char* format;
        unsigned expected;
        const char* warning;
    } cases[] = {
        {"%3%4", 0, "FileBase: unknown field format \"%3%4\"."},
        {"%4x%4", 1, "FileBase: unknown field format \"x%4\"."},
        {"%4 %4", 1, "FileBase: unknown field format \" %4\"."},
        {".%4", 0, "FileBase: unknown field format \".%4\"."},
        {".99999999999999999999%4", 0, "FileBase: unknown field format \".99999999999999999999%4\"."},
        {".7%4", 1, nullptr},
        {".11", 0, nullptr},
        {"%4%4%4", 2, "FileReader::readFields: field 3 has no target of 4 bytes."},
        {"%2", 0, "FileReader::readFields: field 1 has no target of 2 bytes."},
        {"", 0, nullptr},
        {nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format != nullptr ? c.format : "null");
        // A new reader for each case starts at offset 0, whatever the case before consumed.
        auto reader = openReader(path);
        uint32_t first = 7;
        uint32_t second = 7;
        // Two four-byte targets are passed in each case. "%4%4%4" thus runs out of targets at
        // field 3, while "%2" meets one of the wrong width; both end in the same kind of warning.
        EXPECT_EQ(reader->readFields(c.format, &first, &second), c.expected);
        if (c.warning != nullptr) {
            EXPECT_EQ(log.single(), c.warning);
        } else {
            EXPECT_TRUE(log.take().empty());
        }
    }
}

TEST(FileReaderTest, ShortReadLeavesTargetUntouched)
{
    TempFolder folder;
    auto reader = openReader(folder.write("data", "abcde"));
    // One byte is left before the end, too few for the four of "%4". The field must fail as a
    // whole, without copying that byte into the target.
    ASSERT_TRUE(reader->seek(-1, util::FileBase::SeekOrigin_End));
    uint32_t value = 0x11223344;
    EXPECT_EQ(reader->readFields("%4", &value), 0u);
    EXPECT_EQ(value, 0x11223344u);
}

TEST(FileReaderTest, ReadString)
{
    TempFolder folder;
    std::string longNulTerminated(100000, 'x');
    longNulTerminated.push_back('\0');
    const struct {
        std::string bytes;
        // "<null>" is what take makes of a null result, expected when the file ends before a NUL.
        // A nullptr here stands for the long string, which is built in the loop.
        const char* expected;
    } cases[] = {
        {std::string("ab\0", 3), "ab"},
        {std::string("\0", 1), ""},
        {"ab", "<null>"},
        {"", "<null>"},
        {longNulTerminated, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        auto reader = openReader(folder.write("s", c.bytes));
        const std::string expected = c.expected != nullptr ? c.expected : std::string(100000, 'x');
        EXPECT_EQ(take(reader->readString()), expected);
    }
    // A call continues behind the NUL that ended the previous one. At the end of the file the
    // answer is null, not an empty string.
    auto reader = openReader(folder.write("two", std::string("a\0bc\0", 5)));
    EXPECT_EQ(take(reader->readString()), "a");
    EXPECT_EQ(take(reader->readString()), "bc");
    EXPECT_EQ(reader->readString(), nullptr);
}

TEST(FileReaderTest, ReadBytesAndSeek)
{
    TempFolder folder;
    auto reader = openReader(folder.write("data", "abcdef"));
    char buffer[16] = {0};
    EXPECT_EQ(reader->readBytes(4, buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(reader->getPosition(), 4);
    // Of six bytes four are gone, so a request for ten yields 2, then 0 at the end. A negative
    // count gives -1, which keeps misuse apart from the end of the file.
    EXPECT_EQ(reader->readBytes(10, buffer), 2);
    EXPECT_EQ(reader->readBytes(10, buffer), 0);
    EXPECT_EQ(reader->readBytes(-1, buffer), -1);
    EXPECT_TRUE(reader->seek(0, util::FileBase::SeekOrigin_End));
    EXPECT_EQ(reader->getPosition(), 6);
    EXPECT_TRUE(reader->seek(1, util::FileBase::SeekOrigin_Beginning));
    // Relative to the current position: 1 + 2 = 3.
    EXPECT_TRUE(reader->seek(2, util::FileBase::SeekOrigin_Current));
    EXPECT_EQ(reader->getPosition(), 3);
    // A position before the beginning and an origin outside the enumeration are both refused
    // through the result.
    EXPECT_FALSE(reader->seek(-1, util::FileBase::SeekOrigin_Beginning));
    EXPECT_FALSE(reader->seek(0, static_cast<util::FileBase::SeekOrigin>(3)));

    // A folder is not read as a file: it is refused, logged.
    testsupport::LogCapture log;
    EXPECT_EQ(openReader(folder.path()), nullptr);
    EXPECT_EQ(log.single(), "open_regular_file: \"" + folder.path() + "\" is not a regular file.");
}

TEST(FileReaderTest, OpenFailures)
{
    TempFolder folder;
    testsupport::LogCapture log;
    EXPECT_EQ(openReader(folder.file("missing")), nullptr);
    EXPECT_EQ(util::FileReader::open(nullptr, util::Endianness_Big), nullptr);
    // A missing file and a null path are refused without a log line. This also empties the
    // capture, so single() below sees only the next failure.
    EXPECT_TRUE(log.take().empty());
    // The file exists and is readable by name, which leaves the byte order as the reason for the
    // refusal.
    EXPECT_EQ(openReader(folder.write("x", "x"), static_cast<util::Endianness>(-1)), nullptr);
    EXPECT_EQ(log.single(), "FileReader::open: unknown byte order -1.");
    // A FIFO without a writer, on which a plain open waits for ever.
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(openReader(fifo), nullptr);
    EXPECT_EQ(log.single(), "open_regular_file: \"" + fifo + "\" is not a regular file.");
}

} // namespace
