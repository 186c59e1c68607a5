/*
 * Composes small FORM files in memory, lets IffReader walk them and compares its callbacks with
 * what a Recorder noted. The helpers build sizes, padding and type separately, so a test can
 * falsify one of them and keep the rest valid. For a chunk the callback is first asked without
 * data and answers with an action; if that requests the data, a second call delivers the bytes.
 * The result of parse tells whether the walk ended well, and the record tells how far it got.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/IffReader.h"

namespace {

using util::IffReader;

// Puts the highest byte first, whatever the byte order of the host: 12 becomes 00 00 00 0c.
std::string be32(uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The size field holds the length of the data without the pad byte: "abc" gives size 3 but 4 + 4 +
// 3 + 1 = 12 bytes. With pad off, a test can end the form or the file right after odd data.
std::string chunk(const std::string& id, const std::string& data, bool pad = true)
{
    std::string bytes = id + be32(static_cast<uint32_t>(data.size())) + data;
    if (pad && data.size() % 2 == 1) {
        bytes.push_back('\0');
    }
    return bytes;
}

// The form's size covers the type and the chunks, hence the + 4, but not the eight bytes of "FORM"
// and the size itself.
std::string form(const std::string& chunks, const std::string& type = "LWO2")
{
    return "FORM" + be32(static_cast<uint32_t>(chunks.size() + 4)) + type + chunks;
}

// Going through uint8_t keeps a char with its top bit set from being sign-extended over the higher
// bytes. The text must have at least four characters.
uint32_t id(const char* text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// Records every call; answers the action of its script, one per first call (the last repeats).
struct Recorder {
    std::vector<int> actions{IffReader::Action_GetChunkData};
    // The answer to the second call, the one that delivers the data.
    int dataAnswer = IffReader::Action_Success;
    std::vector<uint32_t> ids;
    std::vector<uint32_t> sizes;
    std::vector<std::string> data;

    // A non-null pointer marks the delivering call, so an empty chunk is recorded only if it too
    // comes with a non-null pointer. The bytes are copied, which keeps the record independent of
    // the reader's buffer.
    static int callback(uint32_t chunkId, const void* bytes, uint32_t size, void* user)
    {
        auto* self = static_cast<Recorder*>(user);
        if (bytes != nullptr) {
            self->data.emplace_back(static_cast<const char*>(bytes), size);
            return self->dataAnswer;
        }
        self->ids.push_back(chunkId);
        self->sizes.push_back(size);
        const size_t i = self->ids.size() - 1;
        // The script must not be empty, since size() - 1 would wrap round. With {Success, Fail},
        // call 0 gets Success and call 1 and later ones get Fail.
        return self->actions[i < self->actions.size() ? i : self->actions.size() - 1];
    }
};

bool parse(const testsupport::TempFolder& folder, const std::string& bytes, Recorder& recorder)
{
    return IffReader::parse(folder.write("file.lwo", bytes).c_str(), Recorder::callback, &recorder);
}

TEST(IffReaderTest, WalksChunksWithPadBytes)
{
    testsupport::TempFolder folder;
    Recorder recorder;
    // The three bytes of "TAGS" are followed by a pad byte; if it were not passed over, the next
    // header would be read one byte too early. The empty last chunk must still be delivered, with
    // size 0.
    const std::string file = form(chunk("TAGS", "abc") + chunk("LAYR", "wxyz") + chunk("PNTS", ""));
    EXPECT_TRUE(parse(folder, file, recorder));
    EXPECT_EQ(recorder.ids, (std::vector<uint32_t>{id("TAGS"), id("LAYR"), id("PNTS")}));
    EXPECT_EQ(recorder.sizes, (std::vector<uint32_t>{3, 4, 0}));
    EXPECT_EQ(recorder.data, (std::vector<std::string>{"abc", "wxyz", ""}));
}

TEST(IffReaderTest, SuccessAndSkipWalkTheWholeFile)
{
    testsupport::TempFolder folder;
    for (int action : {IffReader::Action_Success, IffReader::Action_SkipChunk}) {
        SCOPED_TRACE(action);
        Recorder recorder;
        recorder.actions = {action};
        // The first chunk has odd data, so the pad byte must be stepped over even when the data is
        // not asked for.
        EXPECT_TRUE(parse(folder, form(chunk("AAAA", "12345") + chunk("BBBB", "67")), recorder));
        EXPECT_EQ(recorder.ids, (std::vector<uint32_t>{id("AAAA"), id("BBBB")}));
        EXPECT_TRUE(recorder.data.empty());
    }
}

TEST(IffReaderTest, RefusesOtherFiles)
{
    testsupport::TempFolder folder;
    const std::string body = chunk("TAGS", "abcd");
    // A form size of 3 cannot hold the four-byte type. In "no type" the size is right, but the
    // file ends before the type.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"other type", form(body, "ILBM")},
        {"not a form", "LIST" + be32(12) + "LWO2" + body},
        {"form size below 4", "FORM" + be32(3) + "LWO2" + body},
        {"no type", "FORM" + be32(4)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        EXPECT_FALSE(parse(folder, c.bytes, recorder));
        // A refused file must not reach the callback at all, not even for the valid chunk in its
        // body.
        EXPECT_TRUE(recorder.ids.empty());
    }
    Recorder recorder;
    EXPECT_FALSE(IffReader::parse(folder.file("missing").c_str(), Recorder::callback, &recorder));
    // The file is valid here, so only the null callback can cause the refusal.
    EXPECT_FALSE(IffReader::parse(folder.write("f", form(body)).c_str(), nullptr, nullptr));
}

TEST(IffReaderTest, CallbackAnswersDecide)
{
    testsupport::TempFolder folder;
    const std::string file = form(chunk("AAAA", "1") + chunk("BBBB", "2") + chunk("CCCC", "3"));
    const struct {
        const char* name;
        std::vector<int> actions;
        int dataAnswer;
        // Calls counts the asking calls and deliveries those that brought data; the Recorder keeps
        // them apart.
        size_t calls;
        size_t deliveries;
    } cases[] = {
        {"fail stops", {IffReader::Action_Success, IffReader::Action_Fail}, IffReader::Action_Success, 2, 0},
        {"unknown action fails", {7}, IffReader::Action_Success, 1, 0},
        {"data answer fail stops", {IffReader::Action_GetChunkData}, IffReader::Action_Fail, 1, 1},
        {"data answer skip goes on", {IffReader::Action_GetChunkData}, IffReader::Action_SkipChunk, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        recorder.actions = c.actions;
        recorder.dataAnswer = c.dataAnswer;
        // The file has three chunks, so three asking calls mean that nothing stopped the walk, and
        // only then is true expected.
        const bool walked = c.calls == 3;
        EXPECT_EQ(parse(folder, file, recorder), walked);
        EXPECT_EQ(recorder.ids.size(), c.calls);
        EXPECT_EQ(recorder.data.size(), c.deliveries);
    }
}

TEST(IffReaderTest, SizesAreCutToTheBytesLeft)
{
    testsupport::TempFolder folder;
    // In "past the form" the form holds 4 + 8 + 5 = 17 bytes, so the claimed 100 is cut to the 5
    // that are left. In the pad cases 4 + 8 + 3 counts the type, the chunk header and the data,
    // leaving the pad byte out.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> data;
    } cases[] = {
        // The chunk claims more than the form holds.
        {"past the form", form("AAAA" + be32(100) + "12345"), {"12345"}},
        // An odd chunk ends the form; its pad byte lies beyond the form, followed by other data.
        {"pad beyond the form",
         "FORM" + be32(4 + 8 + 3) + "LWO2" + chunk("AAAA", "abc", false) + "\0JUNK" + be32(2) + "zz",
         {"abc"}},
        // The same without any pad byte in the file.
        {"pad missing at the end", "FORM" + be32(4 + 8 + 3) + "LWO2" + chunk("AAAA", "abc", false), {"abc"}},
        // Fewer than 8 bytes after the last chunk end the walk.
        {"trailing bytes", form(chunk("AAAA", "ab") + "1234567"), {"ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        // A size that is cut to the form counts as a good walk, unlike a file that ends before its
        // form does, which the next test covers.
        EXPECT_TRUE(parse(folder, c.bytes, recorder));
        EXPECT_EQ(recorder.data, c.data);
    }
}

TEST(IffReaderTest, TruncatedFilesFailButKeepDeliveredChunks)
{
    testsupport::TempFolder folder;
    // In "short header" the form claims 4 for the type, 10 for the first chunk and 8 for another
    // header, of which the file has only four bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // The form claims a second chunk whose header the file cuts short.
        {"short header", "FORM" + be32(4 + 10 + 8) + "LWO2" + chunk("AAAA", "ab") + "BBBB"},
        // Form and chunk claim nearly 4 GiB; the file holds 5 bytes of data, which are all that is
        // ever allocated.
        {"huge sizes", "FORM" + be32(0xFFFFFFF0u) + "LWO2" + "AAAA" + be32(0xFFFFFFF0u) + "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        EXPECT_FALSE(parse(folder, c.bytes, recorder));
        // The failure shows only in the result of parse: what was delivered before it stays
        // delivered, so a caller must be ready to discard partial data.
        ASSERT_EQ(recorder.data.size(), 1u);
        EXPECT_LE(recorder.data[0].size(), 5u);
    }
}

} // namespace
