/*
 * Checks ZipReader against real archives that an embedded Python script builds for each test, with
 * a fixed random seed so that the contents repeat. The good archive shows listing, lookup and
 * reading; the edited ones carry a wrong checksum or false sizes, and reading the affected entry
 * has to fail. The tests also settle what readFile does to its outputs: an unknown name leaves
 * them alone, while a failed read of a listed entry or of an unopened archive sets them to null
 * and 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/ZipReader.h"

namespace {

// Archives made by Python's zipfile: a folder, a deflated entry with upper-case letters, an empty
// entry, 100 kB of deflated bytes, and variants with a corrupted stored entry and with sizes in
// the central directory that lie.
const char* const MAKE_ARCHIVES = R"(
import random, struct, sys, zipfile
folder = sys.argv[1]
random.seed(7)
data = bytes(random.getrandbits(8) for _ in range(100000))
open(folder + '/data.bin', 'wb').write(data)
with zipfile.ZipFile(folder + '/good.zip', 'w') as z:
    z.writestr('Dir/', b'')
    z.writestr('Dir/UI.xml', b'<ui/>' * 50, zipfile.ZIP_DEFLATED)
    z.writestr('empty.txt', b'')
    z.writestr('data.bin', data, zipfile.ZIP_DEFLATED)
    z.writestr('stored.txt', b'CORRUPTME-PAYLOAD', zipfile.ZIP_STORED)
good = open(folder + '/good.zip', 'rb').read()
open(folder + '/crc.zip', 'wb').write(good.replace(b'CORRUPTME', b'CORRUPTYE'))
def with_size(name, size):
    # The uncompressed size in the local header and in the central directory.
    out = bytearray(good)
    for signature, name_at, length_at, size_at in ((b'PK\x03\x04', 30, 26, 22), (b'PK\x01\x02', 46, 28, 24)):
        pos = out.find(signature)
        while pos >= 0:
            length = struct.unpack('<H', out[pos + length_at:pos + length_at + 2])[0]
            if out[pos + name_at:pos + name_at + length] == name:
                out[pos + size_at:pos + size_at + 4] = struct.pack('<I', size)
            pos = out.find(signature, pos + 4)
    return bytes(out)
open(folder + '/large.zip', 'wb').write(with_size(b'data.bin', 0x3FFFFFF0))
open(folder + '/huge.zip', 'wb').write(with_size(b'data.bin', 0xFFFFFFF0))
open(folder + '/small.zip', 'wb').write(with_size(b'data.bin', 1000))
)";

class ZipReaderTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so each gets its own folder and archives. It needs
    // Python at /usr/bin/python3; when the script fails, the fatal assertion keeps the test body
    // from running.
    void SetUp() override
    {
        const std::string script = m_folder.write("make.py", MAKE_ARCHIVES);
        const std::string command = "/usr/bin/python3 " + script + " " + m_folder.path();
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string archive(const char* name) const { return m_folder.file(name); }

    testsupport::TempFolder m_folder;
};

TEST_F(ZipReaderTest, ListsEntriesInArchiveOrder)
{
    util::ZipReader zip(archive("good.zip").c_str());
    std::vector<char*> names;
    zip.listFiles(names);
    // Copies the names before they are freed, since the caller owns what listFiles puts in the
    // list.
    std::vector<std::string> texts(names.begin(), names.end());
    for (char* name : names) {
        std::free(name);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Dir/", "Dir/UI.xml", "empty.txt", "data.bin", "stored.txt"}));
}

TEST_F(ZipReaderTest, NamesCompareWithCase)
{
    util::ZipReader zip(archive("good.zip").c_str());
    EXPECT_TRUE(zip.hasFile("Dir/UI.xml"));
    EXPECT_FALSE(zip.hasFile("dir/ui.xml"));
    EXPECT_FALSE(zip.hasFile("Dir/ui.xml"));
    // A non-null pointer serves as a marker that a write by readFile would replace; the address of
    // zip is merely at hand and is not read through.
    char* data = reinterpret_cast<char*>(&zip);
    size_t size = 77;
    EXPECT_FALSE(zip.readFile("Dir/ui.xml", &data, &size));
    EXPECT_EQ(data, reinterpret_cast<char*>(&zip)) << "outputs untouched";
    EXPECT_EQ(size, 77u);
}

TEST_F(ZipReaderTest, ReadsEntriesWhole)
{
    util::ZipReader zip(archive("good.zip").c_str());
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"data.bin", testsupport::readAll(archive("data.bin"))},
        {"Dir/UI.xml", [] {
             std::string s;
             for (int i = 0; i < 50; ++i) s += "<ui/>";
             return s;
         }()},
        {"empty.txt", ""},
        {"stored.txt", "CORRUPTME-PAYLOAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char* data = nullptr;
        size_t size = 0;
        ASSERT_TRUE(zip.readFile(c.name, &data, &size));
        // Even the empty entry gives a buffer, because a terminating zero follows the data; it is
        // not counted in size.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data, size), c.expected);
        EXPECT_EQ(data[size], '\0');
        std::free(data);
    }
}

TEST_F(ZipReaderTest, BadEntriesFail)
{
    // crc.zip has one letter changed under the old checksum. The other three claim sizes just
    // below 1 GiB, just below 4 GiB and 1000 bytes for an entry of 100000, so neither a larger nor
    // a smaller claim may pass.
    const struct {
        const char* archive;
        const char* entry;
    } cases[] = {
        {"crc.zip", "stored.txt"},
        {"large.zip", "data.bin"},
        {"huge.zip", "data.bin"},
        {"small.zip", "data.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        util::ZipReader zip(archive(c.archive).c_str());
        char* data = reinterpret_cast<char*>(&zip);
        size_t size = 77;
        EXPECT_FALSE(zip.readFile(c.entry, &data, &size));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
        // The reader stays usable.
        ASSERT_TRUE(zip.readFile("Dir/UI.xml", &data, &size));
        // 50 repetitions of a five-character element make 250 bytes.
        EXPECT_EQ(size, 250u);
        std::free(data);
    }
}

// getFileSize reports the size written in the archive, right or wrong: small.zip answers 1000
// although the entry unpacks to 100000 bytes. A caller cannot take the answer as proof that
// readFile will succeed.
TEST_F(ZipReaderTest, SizesAreTheClaimedOnes)
{
    const struct {
        const char* archive;
        const char* entry;
        uint64_t size;
    } cases[] = {
        {"good.zip", "data.bin", 100000},
        {"good.zip", "Dir/UI.xml", 250},
        {"good.zip", "empty.txt", 0},
        {"huge.zip", "data.bin", 0xFFFFFFF0},
        {"small.zip", "data.bin", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " " + c.entry);
        util::ZipReader zip(archive(c.archive).c_str());
        uint64_t size = 77;
        ASSERT_TRUE(zip.getFileSize(c.entry, &size));
        EXPECT_EQ(size, c.size);
    }
    util::ZipReader zip(archive("good.zip").c_str());
    uint64_t size = 77;
    EXPECT_FALSE(zip.getFileSize("missing.bin", &size));
    EXPECT_FALSE(zip.getFileSize(nullptr, &size));
    EXPECT_EQ(size, 77u) << "output untouched";
    util::ZipReader none(archive("missing.zip").c_str());
    EXPECT_FALSE(none.getFileSize("data.bin", &size));
    EXPECT_EQ(size, 77u);
}

TEST_F(ZipReaderTest, UnopenedArchiveFailsEverything)
{
    // A file that does not exist, a file that is not an archive, and a null path.
    for (const std::string& path : {archive("missing.zip"), archive("data.bin"), std::string()}) {
        SCOPED_TRACE(path);
        util::ZipReader zip(path.empty() ? nullptr : path.c_str());
        EXPECT_FALSE(zip.hasFile("data.bin"));
        std::vector<char*> names;
        zip.listFiles(names);
        EXPECT_TRUE(names.empty());
        char* data = reinterpret_cast<char*>(&zip);
        size_t size = 77;
        EXPECT_FALSE(zip.readFile("data.bin", &data, &size));
        // Here readFile clears its outputs, whereas getFileSize on an unopened archive leaves its
        // output alone.
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
    }
}

} // namespace
