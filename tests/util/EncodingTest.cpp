/*
 * Checks Base64, SHA-256, CRC-32 and URL encoding against fixed values and against independent
 * command-line tools. For a comparison with a tool, the input is written to a temporary file, the
 * tool's output is captured, and the library's result has to match it byte for byte. The machine
 * therefore needs base64, sha256sum and python3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/Base64.h"
#include "util/encoding.h"

namespace {

// Takes over a malloc'ed result and frees it. Null becomes a visible marker, since a string cannot
// be built from it. The copy stops at the first zero byte, so binary results are built from their
// length instead.
std::string take(char* text)
{
    const std::string result = text != nullptr ? text : "<null>";
    std::free(text);
    return result;
}

// Standard output of a shell command.
std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            // Appended by count, so zero bytes in the output are kept.
            output.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return output;
}

std::string bytesOfSize(size_t n)
{
    std::string bytes;
    // The fixed seed gives the same bytes on each run, and a shorter input is a prefix of a longer
    // one.
    uint32_t state = 12345;
    for (size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

TEST(Base64Test, EncodeMatchesCoreutils)
{
    testsupport::TempFolder folder;
    // Sizes 0 to 3 cover the padding cases, and 47 to 49 lie around the 48 bytes that fill one
    // line of 64 characters.
    for (size_t n : {0, 1, 2, 3, 47, 48, 49, 96, 1000}) {
        SCOPED_TRACE(n);
        const std::string bytes = bytesOfSize(n);
        const std::string path = folder.write("in", bytes);
        // Goes in as the number of bytes and comes back as the length of the text.
        size_t length = bytes.size();
        char* text = util::Base64::encode(bytes.data(), &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text, length), run("base64 -w 64 " + path));
        std::free(text);
    }
}

TEST(Base64Test, EncodedLinesAreSixtyFourCharacters)
{
    // Three bytes give 4 characters and a line break, 5 in all; 48 give 64 + 1; 49 give 68
    // characters on two lines, 70 with both breaks.
    const struct {
        size_t bytes;
        size_t length;
        size_t lines;
    } cases[] = {{3, 5, 1}, {48, 65, 1}, {49, 70, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        size_t length = c.bytes;
        // The temporary bytes live until the end of the whole expression, so the pointer stays
        // valid during encode.
        const std::string text = take(util::Base64::encode(bytesOfSize(c.bytes).data(), &length));
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(text.size(), c.length);
        EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), c.lines);
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST(Base64Test, DecodeWithOrWithoutLineBreaks)
{
    testsupport::TempFolder folder;
    for (size_t n : {0, 1, 2, 3, 48, 49, 1000}) {
        const std::string bytes = bytesOfSize(n);
        const std::string path = folder.write("in", bytes);
        // A wrap of 0 makes the tool write no line breaks at all.
        for (const char* wrap : {"0", "64", "76"}) {
            SCOPED_TRACE(std::to_string(n) + " wrapped at " + wrap);
            const std::string text = run(std::string("base64 -w ") + wrap + " " + path);
            // The second form drops the trailing line breaks. For empty text the search gives
            // npos, and adding 1 wraps to 0, so the result is empty again.
            for (const std::string& input : {text, text.substr(0, text.find_last_not_of('\n') + 1)}) {
                size_t length = input.size();
                char* decoded = util::Base64::decode(input.data(), &length);
                ASSERT_NE(decoded, nullptr);
                EXPECT_EQ(std::string(decoded, length), bytes);
                std::free(decoded);
            }
        }
    }
    const std::pair<const char*, const char*> cases[] = {{"YWJj", "abc"}, {"YWJj\n", "abc"}, {"YW\r\nJj", "abc"}};
    for (const auto& [text, expected] : cases) {
        size_t length = std::string(text).size();
        EXPECT_EQ(take(util::Base64::decode(text, &length)), expected);
        EXPECT_EQ(length, 3u);
    }
}

TEST(Base64Test, DecodeRefusesOtherText)
{
    testsupport::LogCapture log;
    // The last text is valid up to its final control character, which is enough to refuse the
    // whole.
    for (const char* text : {"@@@@", "YW*j", "YWJj\x01"}) {
        SCOPED_TRACE(text);
        size_t length = std::string(text).size();
        EXPECT_EQ(util::Base64::decode(text, &length), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(log.single(), "Base64::decode: the text is not Base64.");
    }
}

TEST(DigestTest, Sha256)
{
    EXPECT_EQ(take(util::sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(take(util::sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(util::sha256(nullptr), nullptr);

    testsupport::TempFolder folder;
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    const std::string path = folder.write("text", text);
    // The tool prints the file name after the digest, so just the 64 hex digits are compared.
    EXPECT_EQ(take(util::sha256(text.c_str())), run("sha256sum " + path).substr(0, 64));
}

TEST(DigestTest, Crc32)
{
    // These nine digits are the usual check input for CRC-32.
    const char* const check[] = {"123456789"};
    EXPECT_EQ(util::crc32(check, 1), 0xCBF43926u);
    // The pieces are summed as one text, so splitting it or adding an empty piece changes nothing.
    const char* const parts[] = {"1234", "", "56789"};
    EXPECT_EQ(util::crc32(parts, 3), 0xCBF43926u);
    EXPECT_EQ(util::crc32(nullptr, 0), 0u);
    EXPECT_EQ(util::crc32(parts, 0), 0u);
}

TEST(UrlEncodeTest, MatchesPythonQuote)
{
    testsupport::TempFolder folder;
    std::string all;
    // Starts at 1 because a zero byte would end the C string.
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    const std::vector<std::string> texts = {"a b/c", "AZaz09-._~", "100% sure?&=#", all};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string path = folder.write("text", text);
        // By default quote leaves a slash as it is; the safe argument replaces that, so the slash
        // is encoded too.
        const std::string expected = run("/usr/bin/python3 -c \"import sys, urllib.parse; "
                                         "sys.stdout.write(urllib.parse.quote(open(sys.argv[1], 'rb').read(), "
                                         "safe='-._~'))\" " +
                                         path);
        EXPECT_EQ(take(util::url_encode(text.c_str())), expected);
    }
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding goes byte by byte, so a two-byte UTF-8 letter becomes two escapes, and a space
    // becomes %20 rather than a plus sign.
    const Case cases[] = {{"a b/c", "a%20b%2Fc"}, {"\x7f\x80\xff", "%7F%80%FF"}, {"%", "%25"},
        {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"}, {"+ \t\n", "%2B%20%09%0A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(take(util::url_encode(c.text)), c.encoded);
    }
    EXPECT_EQ(take(util::url_encode("")), "");
    EXPECT_EQ(util::url_encode(nullptr), nullptr);
}

} // namespace
