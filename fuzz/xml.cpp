// Arbitrary interface files read into a document whose panel is in no window. The file lies in a
// folder of its own beside a PNG image, a script and a zip archive holding both, so that the
// seeds' relative paths and zip entries reach real files; the temporary files of zip entries go
// there too, and go with each document. Scripts run without io, os, file loading and the util
// module, so that no input reaches the host's files or processes. Log lines go nowhere
// (FuzzFile.cpp).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"

namespace {

// A 1 x 1 red RGB image.
const unsigned char PNG[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9,
    0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const char SCRIPT[] = "fuzzed = (fuzzed or 0) + 1\n";

void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, unsigned long value)
{
    put16(out, static_cast<unsigned>(value & 0xffff));
    put16(out, static_cast<unsigned>((value >> 16) & 0xffff));
}

// A zip archive of stored entries.
std::string makeZip(const std::string (&names)[2], const std::string (&contents)[2])
{
    std::string archive;
    std::string directory;
    for (int i = 0; i < 2; ++i) {
        const unsigned long crc =
            crc32(0, reinterpret_cast<const Bytef*>(contents[i].data()), static_cast<uInt>(contents[i].size()));
        const unsigned long offset = archive.size();
        put32(archive, 0x04034b50);
        put16(archive, 10);
        put16(archive, 0);
        put16(archive, 0);
        put32(archive, 0);
        put32(archive, crc);
        put32(archive, contents[i].size());
        put32(archive, contents[i].size());
        put16(archive, static_cast<unsigned>(names[i].size()));
        put16(archive, 0);
        archive += names[i] + contents[i];
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 10);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, contents[i].size());
        put32(directory, contents[i].size());
        put16(directory, static_cast<unsigned>(names[i].size()));
        put32(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += names[i];
    }
    const unsigned long start = archive.size();
    archive += directory;
    put32(archive, 0x06054b50);
    put32(archive, 0);
    put16(archive, 2);
    put16(archive, 2);
    put32(archive, directory.size());
    put32(archive, start);
    put16(archive, 0);
    return archive;
}

bool writeFixture(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string g_folder;

void removeFolder()
{
    for (const char* name : {"ui.xml", "image.png", "script.lua", "res.zip"}) {
        std::remove((g_folder + "/" + name).c_str());
    }
    ::rmdir(g_folder.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Temporary files of zip entries go beside the fixtures, and go with their document.
    std::string folder = "/tmp/vantor_fuzz_xml_XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return 0;
    }
    g_folder = folder;
    std::atexit(removeFolder);
    ::setenv("TMPDIR", g_folder.c_str(), 1);
    const std::string png(reinterpret_cast<const char*>(PNG), sizeof PNG);
    writeFixture(g_folder + "/image.png", png);
    writeFixture(g_folder + "/script.lua", SCRIPT);
    writeFixture(g_folder + "/res.zip", makeZip({"img/image.png", "script.lua"}, {png, SCRIPT}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_folder.empty()) {
        return 0;
    }
    const std::string path = g_folder + "/ui.xml";
    if (!writeFixture(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    ui::Document document(ui::NATIVE_PEER_TYPE_NSVIEW);
    document.runScript("io = nil os = nil dofile = nil loadfile = nil util = nil");
    ui::XmlReader reader(path.c_str(), &document);
    reader.read();
    return 0;
}
