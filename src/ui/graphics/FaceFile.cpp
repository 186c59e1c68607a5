#include "FaceFile.h"

#include <cstdio>

#include "util/path.h"

namespace ui {

namespace {

// FreeType's stream calls: a count of 0 is a seek that answers 0 on success.
unsigned long readFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    FILE* file = static_cast<FILE*>(stream->descriptor.pointer);
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        return count == 0 ? 1 : 0;
    }
    return count == 0 ? 0 : std::fread(buffer, 1, count, file);
}

void closeFile(FT_Stream stream)
{
    std::fclose(static_cast<FILE*>(stream->descriptor.pointer));
    delete stream;
}

} // namespace

FT_Error openFaceFile(FT_Library library, const char* path, FT_Face* face)
{
    FILE* file = util::open_regular_file(path);
    long size = -1;
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0 || (size = std::ftell(file)) < 0) {
        if (file != nullptr) {
            std::fclose(file);
        }
        return FT_Err_Cannot_Open_Resource;
    }
    // From here the stream is FreeType's: it calls closeFile when the face goes or fails to open.
    auto* stream = new FT_StreamRec{};
    stream->descriptor.pointer = file;
    stream->size = static_cast<unsigned long>(size);
    stream->read = readFile;
    stream->close = closeFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    return FT_Open_Face(library, &args, 0, face);
}

} // namespace ui
