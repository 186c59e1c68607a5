/*
 * Checks PNG reading by writing files with libpng, reading them back through the image readers and
 * comparing stored pixels with values worked out by hand. A fixture describes a file, packRow and
 * writePng turn it into bytes on disk, and readImage brings it back as an image the test must
 * release. Faulty files are made by cutting or changing the bytes of a good one, with the header's
 * checksum recomputed where the header is altered. The later tests check that a false size claim
 * does not cost memory and that decoded images are charged to a budget until released.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../../util/TestSupport.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ColorModel.h"
#include "util/ByteBudget.h"
#include "ui/graphics/ImageReader.h"
#include "ui/graphics/ImageReaderPng.h"
#include "ui/graphics/OglImageCache.h"

#if defined(VANTOR_ADDRESS_SANITIZER)
// The AddressSanitizer runtime's allocation hooks and counter.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*onMalloc)(const volatile void*, size_t), void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// Guards the hooks and the memory checks further down. Without it the same test still checks the
// result and the message.
#define VANTOR_TRACKS_ALLOCATIONS 1
#endif

namespace {

using Rgba = std::array<int, 4>;

// One PNG file as libpng's writer makes it: samples per pixel in the file's own channels and
// bit depth, packed by the test.
struct PngFixture {
    // Takes what an image needs at least. Palette and transparency are filled in afterwards by the
    // cases that use them.
    PngFixture(int w, int h, int type, int depth, bool adam7, std::vector<std::vector<int>> samples)
        : width(w), height(h), colorType(type), bitDepth(depth), interlaced(adam7), pixels(std::move(samples))
    {
    }

    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<int>> pixels; // row-major, one sample list per pixel
    // A palette image needs entries here: writePng adds the palette chunk just when this is
    // filled, and libpng will not write such an image without one.
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha; // tRNS for palette images
    bool hasTransparentColor = false;   // tRNS for grey and RGB images
    // Used when hasTransparentColor is set. A grey image uses the gray field, an RGB image the
    // red, green and blue fields.
    png_color_16 transparentColor = {};
};

// Counts the samples in the file, not in the decoded pixel: a palette pixel is a single index.
int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs samples into a row: sub-byte depths most significant bits first, 16 bits big-endian.
std::vector<png_byte> packRow(const PngFixture& f, int y)
{
    const int channels = channelsOf(f.colorType);
    // Rows start on a byte boundary, so the bits are rounded up: 3 grey pixels at 2 bits are 6
    // bits and take 1 byte.
    const size_t bits = static_cast<size_t>(f.width * channels * f.bitDepth);
    std::vector<png_byte> row((bits + 7) / 8, 0);
    // Position within the whole row, which runs on across samples and pixels.
    size_t bit = 0;
    for (int x = 0; x < f.width; ++x) {
        for (int sample : f.pixels[static_cast<size_t>(y * f.width + x)]) {
            if (f.bitDepth == 16) {
                row[bit / 8] = static_cast<png_byte>(sample >> 8);
                row[bit / 8 + 1] = static_cast<png_byte>(sample & 0xff);
            } else {
                // At depth 2 the second sample starts at bit 2, so its shift is 8 - 2 - 2 = 4 and
                // the value 3 lands as 0x30. At depth 8 the shift is 0.
                const int shift = 8 - f.bitDepth - static_cast<int>(bit % 8);
                // Adds to the byte with OR, since earlier samples may already occupy its upper
                // bits. The row begins as zeros for this reason.
                row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (sample << shift));
            }
            bit += static_cast<size_t>(f.bitDepth);
        }
    }
    return row;
}

// Returns void because fatal gtest assertions can only be used in such functions. A failure ends
// this function but not the calling test, which goes on to find the file missing or incomplete.
void writePng(const std::string& path, const PngFixture& f)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where both the structures and the file have to
    // be given up.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        FAIL() << "libpng could not write the fixture";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), f.bitDepth,
        f.colorType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    // The optional chunks must be set after the header and before png_write_info, which writes
    // them out.
    if (!f.palette.empty()) {
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    }
    if (!f.paletteAlpha.empty()) {
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
    }
    if (f.hasTransparentColor) {
        png_set_tRNS(png, info, nullptr, 0, &f.transparentColor);
    }
    png_write_info(png, info);
    // All rows are kept until the image is written, because an interlaced image is written in
    // several passes over the same rows.
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < f.height; ++y) {
        rows.push_back(packRow(f, y));
    }
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// The pixel's bytes as the image stores them: 8-bit red, green, blue and alpha (255 without).
Rgba storedRgba(const ui::BufferedImage& image, int x, int y)
{
    const unsigned char* p = image.getPixel(x, y);
    // A pixel without alpha has three bytes, so the fourth is read only when the model has alpha.
    return {p[0], p[1], p[2], image.getColorModel()->hasAlpha() ? p[3] : 255};
}

// Reads the file through the reader that createImageReader picks.
ui::BufferedImage* readImage(const std::string& path)
{
    ui::ImageReader* reader = ui::ImageReader::createImageReader(path.c_str());
    if (reader == nullptr) {
        return nullptr;
    }
    ui::BufferedImage* image = reader->read();
    // The image outlives its reader, and the caller gets the reference to release. Null means that
    // no reader was found or that reading failed.
    delete reader;
    return image;
}

// expected holds one entry for each pixel in row-major order. hasAlpha also settles the stored
// pixel size, 4 bytes with alpha and 3 without.
struct DecodeCase {
    const char* name;
    PngFixture fixture;
    bool hasAlpha;
    std::vector<Rgba> expected;
};

std::vector<DecodeCase> decodeCases()
{
    const std::vector<png_color> palette = {{0, 0, 0}, {255, 0, 0}, {0, 128, 255}, {10, 20, 30}};
    std::vector<DecodeCase> cases;
    // Grey at every depth: an n-bit sample v widens to v x 255 / (2^n - 1); 16 bits keep the high byte.
    cases.push_back({"grey 1", {3, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0}, {1}, {1}, {1}, {0}, {0}}}, false,
        {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255},
            {0, 0, 0, 255}}});
    // At 2 bits the step is 255 / 3 = 85, so the samples 0 to 3 become 0, 85, 170 and 255.
    cases.push_back({"grey 2", {3, 2, PNG_COLOR_TYPE_GRAY, 2, false, {{0}, {1}, {2}, {3}, {0}, {1}}}, false,
        {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}, {0, 0, 0, 255},
            {85, 85, 85, 255}}});
    // At 4 bits the step is 255 / 15 = 17, so 5 becomes 85.
    cases.push_back({"grey 4", {3, 1, PNG_COLOR_TYPE_GRAY, 4, false, {{0}, {5}, {15}}}, false,
        {{0, 0, 0, 255}, {85, 85, 85, 255}, {255, 255, 255, 255}}});
    cases.push_back({"grey 8", {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0}, {128}, {255}}}, false,
        {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}});
    // 0x1200 keeps its high byte 0x12, which is 18.
    cases.push_back({"grey 16", {3, 1, PNG_COLOR_TYPE_GRAY, 16, false, {{0x1200}, {0x8000}, {0xffff}}}, false,
        {{18, 18, 18, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}});
    // The first pixel is fully transparent and still keeps its grey of 200: colours are not
    // multiplied by alpha.
    cases.push_back({"grey-alpha 8", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{200, 0}, {50, 128}}}, true,
        {{200, 200, 200, 0}, {50, 50, 50, 128}}});
    cases.push_back({"grey-alpha 16", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {{0xc800, 0xffff}, {0x3200, 0x8000}}},
        true, {{200, 200, 200, 255}, {50, 50, 50, 128}}});
    cases.push_back({"rgb 8", {2, 2, PNG_COLOR_TYPE_RGB, 8, false, {{255, 128, 0}, {1, 2, 3}, {127, 129, 254}, {0, 0, 0}}},
        false, {{255, 128, 0, 255}, {1, 2, 3, 255}, {127, 129, 254, 255}, {0, 0, 0, 255}}});
    cases.push_back({"rgb 16", {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xffff, 0x8000, 0x0000}, {0x1200, 0x3400, 0x5600}}},
        false, {{255, 128, 0, 255}, {0x12, 0x34, 0x56, 255}}});
    cases.push_back({"rgba 8", {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{255, 128, 0, 128}, {1, 2, 3, 0}}}, true,
        {{255, 128, 0, 128}, {1, 2, 3, 0}}});
    cases.push_back({"rgba 16", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {{0xffff, 0x8000, 0x1200, 0x3400}}}, true,
        {{255, 128, 0x12, 0x34}}});
    // The same two pixels are stored at each index depth. Two entries are as many as a 1-bit index
    // can reach.
    for (int depth : {1, 2, 4, 8}) {
        PngFixture f{2, 1, PNG_COLOR_TYPE_PALETTE, depth, false, {{0}, {1}}};
        f.palette = {palette[0], palette[1]};
        cases.push_back({"palette", f, false, {{0, 0, 0, 255}, {255, 0, 0, 255}}});
    }
    {
        // Index 0 is transparent, 1 half, 2 and 3 lie beyond the tRNS entries and are opaque.
        PngFixture f{4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {{0}, {1}, {2}, {3}}};
        f.palette = palette;
        f.paletteAlpha = {0, 128};
        cases.push_back({"palette with tRNS", f, true,
            {{0, 0, 0, 0}, {255, 0, 0, 128}, {0, 128, 255, 255}, {10, 20, 30, 255}}});
    }
    {
        // The transparent grey is matched exactly: 77 gets alpha 0 while 78 stays opaque. The
        // image gains an alpha channel that its colour type lacks.
        PngFixture f{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{77}, {78}}};
        f.hasTransparentColor = true;
        f.transparentColor.gray = 77;
        cases.push_back({"grey with tRNS", f, true, {{77, 77, 77, 0}, {78, 78, 78, 255}}});
    }
    {
        // All three channels have to match, so a pixel that differs by 1 in blue stays opaque.
        PngFixture f{2, 1, PNG_COLOR_TYPE_RGB, 8, false, {{10, 20, 30}, {10, 20, 31}}};
        f.hasTransparentColor = true;
        f.transparentColor.red = 10;
        f.transparentColor.green = 20;
        f.transparentColor.blue = 30;
        cases.push_back({"rgb with tRNS", f, true, {{10, 20, 30, 0}, {10, 20, 31, 255}}});
    }
    {
        // At this size some Adam7 passes hold no pixels: the second one, for instance, starts at
        // column 4 of an image 3 wide.
        PngFixture f{3, 2, PNG_COLOR_TYPE_GRAY, 2, true, {{0}, {1}, {2}, {3}, {2}, {1}}};
        cases.push_back({"grey 2 interlaced", f, false,
            {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}, {170, 170, 170, 255},
                {85, 85, 85, 255}}});
    }
    {
        PngFixture f{2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, true,
            {{0xffff, 0, 0, 0xffff}, {0, 0xffff, 0, 0x8000}, {0, 0, 0xffff, 0}, {0x1200, 0x3400, 0x5600, 0x7800}}};
        cases.push_back({"rgba 16 interlaced", f, true,
            {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {0x12, 0x34, 0x56, 0x78}}});
    }
    return cases;
}

class ImageReaderPngTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
};

} // namespace

TEST_F(ImageReaderPngTest, DecodesEveryColourTypeAndDepthTo8Bits)
{
    int index = 0;
    for (const DecodeCase& c : decodeCases()) {
        // Several cases share the name "palette", so the depth tells them apart in a failure and
        // the index keeps their files apart.
        SCOPED_TRACE(std::string(c.name) + " depth " + std::to_string(c.fixture.bitDepth));
        const std::string path = folder.file("case" + std::to_string(index++) + ".png");
        writePng(path, c.fixture);
        ui::BufferedImage* image = readImage(path);
        // The image is used right below, so a null has to end the test.
        ASSERT_NE(image, nullptr);
        // The reader has kept no reference, and the release at the end of the round is the last.
        EXPECT_EQ(image->getRefCount(), 1);
        EXPECT_EQ(image->getWidth(), c.fixture.width);
        EXPECT_EQ(image->getHeight(), c.fixture.height);
        ui::ColorModel* model = image->getColorModel();
        EXPECT_EQ(model->getStorage(), ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE);
        EXPECT_EQ(model->hasAlpha(), c.hasAlpha);
        EXPECT_EQ(model->getPixelSizeInBytes(), c.hasAlpha ? 4 : 3);
        for (int y = 0; y < c.fixture.height; ++y) {
            for (int x = 0; x < c.fixture.width; ++x) {
                EXPECT_EQ(storedRgba(*image, x, y), c.expected[static_cast<size_t>(y * c.fixture.width + x)])
                    << "pixel " << x << ", " << y;
            }
        }
        util::release(image);
    }
}

TEST_F(ImageReaderPngTest, ChannelsKeepAllEightBits)
{
    const std::string path = folder.file("levels.png");
    // Values above 127 would turn negative if the bytes were taken as signed, and odd ones such as
    // 127 and 1 would change if the lowest bit were lost.
    writePng(path, {3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{128, 255, 0, 128}, {127, 1, 254, 255}, {64, 192, 32, 0}}});
    ui::BufferedImage* image = readImage(path);
    ASSERT_NE(image, nullptr);
    ui::ColorModel* model = image->getColorModel();
    // The model gives a byte as a fraction of 255, so 255 is exactly 1 and 128 is slightly more
    // than a half.
    EXPECT_FLOAT_EQ(model->getRed(image->getPixel(0, 0)), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(model->getGreen(image->getPixel(0, 0)), 1.0f);
    EXPECT_FLOAT_EQ(model->getAlpha(image->getPixel(0, 0)), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(model->getRed(image->getPixel(1, 0)), 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(model->getBlue(image->getPixel(1, 0)), 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(model->getAlpha(image->getPixel(2, 0)), 0.0f);
    util::release(image);
}

TEST_F(ImageReaderPngTest, LargeImagesFillEveryTile)
{
    // 37 x 20 spans 3 x 2 tiles; plain and interlaced files must give the same pixels.
    for (bool interlaced : {false, true}) {
        PngFixture f{37, 20, PNG_COLOR_TYPE_RGB, 8, interlaced, {}};
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                // Red tells the column and green the row, so a pixel put in the wrong place shows.
                // They reach at most 36 x 5 = 180 and 19 x 7 = 133 and fit a byte; the mix in blue
                // does not, hence the mask.
                f.pixels.push_back({x * 5, y * 7, (x * 31 + y * 17) & 0xff});
            }
        }
        const std::string path = folder.file(interlaced ? "large-interlaced.png" : "large.png");
        writePng(path, f);
        ui::BufferedImage* image = readImage(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getTileCountX(), 3);
        EXPECT_EQ(image->getTileCountY(), 2);
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                ASSERT_EQ(storedRgba(*image, x, y), (Rgba{x * 5, y * 7, (x * 31 + y * 17) & 0xff, 255}))
                    << x << ", " << y << (interlaced ? " interlaced" : "");
            }
        }
        util::release(image);
    }
}

TEST_F(ImageReaderPngTest, ReadersAreChosenByContent)
{
    testsupport::LogCapture log;
    const PngFixture small{1, 1, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3}}};
    const std::string upper = folder.file("upper.PNG");
    const std::string other = folder.file("picture.dat");
    const std::string bare = folder.file("picture");
    writePng(upper, small);
    writePng(other, small);
    writePng(bare, small);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // They are the start of a JPEG file under a PNG name.
    const std::string jpeg = folder.write("photo.png", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01", 12));
    // Just the first 4 of the 8 bytes in a PNG signature, too few to tell the format.
    const std::string tiny = folder.write("tiny.png", std::string("\x89PNG", 4));
    const std::string empty = folder.write("empty.png", "");

    // An upper-case extension and an unrelated one both work, because the content decides which
    // reader is made.
    for (const std::string& path : {upper, other}) {
        ui::ImageReader* reader = ui::ImageReader::createImageReader(path.c_str());
        ASSERT_NE(reader, nullptr) << path;
        EXPECT_NE(dynamic_cast<ui::ImageReaderPng*>(reader), nullptr);
        EXPECT_STREQ(reader->getFileName(), path.c_str());
        ui::BufferedImage* image = reader->read();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(storedRgba(*image, 0, 0), (Rgba{1, 2, 3, 255}));
        util::release(image);
        delete reader;
    }
    // Successful reads leave nothing in the log.
    EXPECT_TRUE(log.take().empty());

    // The first file is a valid PNG and is refused for its missing extension. The last was never
    // written.
    const struct {
        std::string path;
        std::string message;
    } refused[] = {
        {bare, "ImageReader: \"" + bare + "\" has no file extension."},
        {jpeg, "ImageReader: \"" + jpeg + "\" is not an image of a known format."},
        {tiny, "ImageReader: \"" + tiny + "\" is not an image of a known format."},
        {empty, "ImageReader: \"" + empty + "\" is not an image of a known format."},
        {folder.file("missing.png"), "ImageReader: failed to open file \"" + folder.file("missing.png") + "\"."},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(ui::ImageReader::createImageReader(r.path.c_str()), nullptr) << r.path;
        EXPECT_EQ(log.single(), r.message);
    }
    EXPECT_EQ(ui::ImageReader::createImageReader(nullptr), nullptr);

    // A PNG reader handed another kind of file reads nothing.
    ui::ImageReaderPng direct(jpeg.c_str());
    EXPECT_EQ(direct.read(), nullptr);
    // Empties the log, so that the message checked below belongs to the second read. A reader that
    // has failed can be asked again and fails the same way.
    log.take();
    EXPECT_EQ(direct.read(), nullptr);
    EXPECT_EQ(log.single(), "ImageReaderPng: \"" + jpeg + "\" is not a PNG file.");
}

namespace {

// Computes the CRC-32 that PNG chunks carry, bit by bit: the register starts as all ones and is
// inverted at the end.
uint32_t crc32Of(const std::string& bytes)
{
    uint32_t crc = 0xffffffffu;
    // The bytes are taken as unsigned, since a negative char would spread its sign over the upper
    // bits of the register.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) {
            // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial
            // is applied only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites 4 bytes in place, highest first, as PNG stores its integers: 37 becomes 0, 0, 0,
// 0x25. The string must already reach at + 3.
void putBigEndian(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    }
}

// The file with its header rewritten (width, height, depth and colour type) and its CRC made
// to match, so that libpng's own checks of the header are what refuse it.
std::string withHeader(std::string png, uint32_t width, uint32_t height, int bitDepth, int colorType)
{
    // Signature (8), length (4), "IHDR" (4), then width at 16 and height at 20.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    png[24] = static_cast<char>(bitDepth);
    png[25] = static_cast<char>(colorType);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // which ends at 29, where the CRC stands.
    putBigEndian(png, 29, crc32Of(png.substr(12, 17)));
    return png;
}

#if defined(VANTOR_TRACKS_ALLOCATIONS)
// The hooks stay installed for the rest of the process, so g_tracking limits the record to the
// read being measured.
size_t g_largestAllocation = 0;
bool g_tracking = false;

// Runs inside the allocator, so it must not allocate memory itself.
void onMalloc(const volatile void*, size_t size)
{
    if (g_tracking && size > g_largestAllocation) {
        g_largestAllocation = size;
    }
}

// Does nothing: the hooks are installed as a pair, and only allocations are recorded.
void onFree(const volatile void*) {}
#endif

} // namespace

TEST_F(ImageReaderPngTest, CorruptFilesFailWithAMessage)
{
    PngFixture f{37, 20, PNG_COLOR_TYPE_RGB, 8, false, {}};
    for (int i = 0; i < f.width * f.height; ++i) {
        // Three channels that repeat at different rates keep the compressed data long enough for
        // the cuts and changes below.
        f.pixels.push_back({i & 0xff, (i * 7) & 0xff, (i * 13) & 0xff});
    }
    writePng(folder.file("good.png"), f);
    const std::string good = testsupport::readAll(folder.file("good.png"));
    ASSERT_GT(good.size(), 100u);
    // Only the lower two of the four length bytes are read below. That is enough here: the raw
    // data is 20 rows of 1 + 37 x 3 bytes, 2240 in all.
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    // The chunk's length stands in the 4 bytes before its type, its CRC after its data.
    const size_t idatLength = (static_cast<size_t>(static_cast<unsigned char>(good[idat - 2])) << 8)
        | static_cast<unsigned char>(good[idat - 1]);
    std::string badCrc = good;
    // Past the 4 type bytes and the data lies the first byte of the CRC. Changing it leaves the
    // compressed data intact, so the checksum is the one fault.
    badCrc[idat + 4 + idatLength] = static_cast<char>(badCrc[idat + 4 + idatLength] ^ 0x55);
    std::string badData = good;
    // Changes the seventh byte of the compressed data and leaves the stored CRC as it was.
    badData[idat + 10] = static_cast<char>(badData[idat + 10] ^ 0x55);

    // The first case ends inside the header, right after the width. The second keeps 36 bytes of
    // image data, and the third loses exactly the closing chunk, which has no data and takes 4
    // bytes each for length, type and CRC.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason; // libpng's own words for the fault
    } cases[] = {
        {"truncated header", good.substr(0, 20), ""},
        {"truncated data", good.substr(0, idat + 40), ""},
        {"no end", good.substr(0, good.size() - 12), ""},
        {"bad CRC", badCrc, "CRC error"},
        {"bad data", badData, ""},
        // Wider than the largest texture: it could never be drawn.
        {"too wide", withHeader(good, ui::OglImageCache::MAX_TEXTURE_SIZE + 1, 20, 8, PNG_COLOR_TYPE_RGB),
            "exceeds user limit"},
        {"too high", withHeader(good, 37, 100000, 8, PNG_COLOR_TYPE_RGB), "exceeds user limit"},
        {"huge", withHeader(good, 0x7fffffff, 0x7fffffff, 8, PNG_COLOR_TYPE_RGB), ""},
        // Within the largest texture, beyond the pixels an image may hold.
        {"too many pixels", withHeader(good, 8192, 8192, 8, PNG_COLOR_TYPE_RGB),
            "8192 x 8192 has 67108864 pixels, more than the 16777216 an image may hold"},
        {"zero width", withHeader(good, 0, 20, 8, PNG_COLOR_TYPE_RGB), ""},
        {"wrong colour type", withHeader(good, 37, 20, 8, 5), "color type"},
        {"wrong depth", withHeader(good, 37, 20, 3, PNG_COLOR_TYPE_RGB), "bit depth"},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        const std::string path = folder.write(std::string(c.name) + ".png", c.bytes);
        EXPECT_EQ(readImage(path), nullptr) << c.name;
        const std::string message = log.single();
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the prefix.
        EXPECT_EQ(message.rfind("ImageReaderPng: failed to read \"" + path + "\": ", 0), 0u)
            << c.name << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(ImageReaderPngTest, ADeclaredSizeAtTheLimitCostsOnlyTheRowsPresent)
{
    // A 4 x 4 file that claims the largest size in RGBA, as wide as a texture and as high as the
    // pixel bound allows then: 64 MiB if it were believed.
    PngFixture f{4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}};
    for (int i = 0; i < 16; ++i) {
        f.pixels.push_back({i, i, i, 255});
    }
    writePng(folder.file("small.png"), f);
    // The largest pixel count divided by the largest width. An RGBA row of 64 KiB is 16384 pixels,
    // so 16777216 pixels allow 1024 rows, and 16384 x 1024 x 4 bytes is 64 MiB.
    constexpr unsigned HIGH = static_cast<unsigned>(ui::BufferedImage::MAX_DECODED_PIXELS / ui::ImageReaderPng::MAX_SIZE);
    // Both sizes stay within the limits, so the header is accepted and the read fails later, when
    // the image data runs out.
    const std::string hostile = withHeader(testsupport::readAll(folder.file("small.png")), ui::ImageReaderPng::MAX_SIZE,
        HIGH, 8, PNG_COLOR_TYPE_RGB_ALPHA);
    const std::string path = folder.write("hostile.png", hostile);
    testsupport::LogCapture log;
    // A first failure sets up what logging keeps for the process (the time zone, for one).
    EXPECT_EQ(readImage(path), nullptr);
    // Drops the message of the warm-up read, so that the one checked below comes from the measured
    // read.
    log.take();
#if defined(VANTOR_TRACKS_ALLOCATIONS)
    // Static, so a repeated run of the test in the same process does not install the hooks again.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    ASSERT_TRUE(hooked);
    g_largestAllocation = 0;
    g_tracking = true;
    // Taken after all the setup, so that the count at the end can be compared with it exactly.
    const size_t before = __sanitizer_get_current_allocated_bytes();
#endif
    EXPECT_EQ(readImage(path), nullptr);
    {
        // The inner block frees this string before the bytes are counted again. Otherwise its
        // memory would look like something the reader had left behind.
        const std::string message = log.single();
        EXPECT_EQ(message.rfind("ImageReaderPng: failed to read", 0), 0u) << message;
    }
#if defined(VANTOR_TRACKS_ALLOCATIONS)
    // Recording stops before the checks, whose own allocations are of no interest.
    g_tracking = false;
    // One row is 64 KiB; nothing near the declared size was asked for, and all of it was freed.
    EXPECT_LE(g_largestAllocation, size_t{1} << 20);
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
#endif

    // The limit itself is accepted.
    constexpr int limit = static_cast<int>(ui::ImageReaderPng::MAX_SIZE);
    // One row at 1 bit a pixel keeps the file small while its width is exactly the limit.
    PngFixture wide{limit, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}};
    wide.pixels.assign(limit, {1});
    writePng(folder.file("wide.png"), wide);
    ui::BufferedImage* image = readImage(folder.file("wide.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), limit);
    // Checks the last pixel of the row, so the whole width must have been decoded.
    EXPECT_EQ(storedRgba(*image, limit - 1, 0), (Rgba{255, 255, 255, 255}));
    util::release(image);
}

TEST_F(ImageReaderPngTest, ImagesAreChargedToTheReadersBudgetUntilTheyGo)
{
    // Writes a square image and returns its path. The charges expected below come to 4 bytes a
    // pixel, though an RGB pixel is stored in 3: 4 x 4 x 4 = 64 and 2 x 2 x 4 = 16.
    auto write = [&](const char* name, int size) {
        PngFixture f{size, size, PNG_COLOR_TYPE_RGB, 8, false, {}};
        f.pixels.assign(static_cast<size_t>(size * size), {1, 2, 3});
        writePng(folder.file(name), f);
        return folder.file(name);
    };
    const std::string four = write("four.png", 4); // 64 bytes
    const std::string two = write("two.png", 2);   // 16 bytes
    const std::string full = testsupport::readAll(two);
    // The last 20 bytes are the closing chunk of 12, the 4 of the data's CRC and the last 4 of the
    // data. The header is untouched, so the read gets as far as decoding.
    const std::string cut = folder.write("cut.png", full.substr(0, full.size() - 20));
    // 100 bytes hold one large and one small image, 80 together, but not two large ones, which
    // would need 128.
    auto budget = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(100));
    // The budget is set before the read that is to be charged. The reader is gone when this
    // returns, while the charge stays with the image.
    auto read = [&](const std::string& path) {
        ui::ImageReaderPng reader(path.c_str());
        reader.setBudget(budget.get());
        return reader.read();
    };
    testsupport::LogCapture log;

    ui::BufferedImage* first = read(four);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(budget->getUsed(), 64u);
    // Refused from the header, before decoding, and nothing kept.
    EXPECT_EQ(read(four), nullptr);
    // 36 is what remains of 100 after the first image's 64.
    EXPECT_EQ(log.single(), "ImageReaderPng: failed to read \"" + four
                                + "\": 4 x 4 needs 64 bytes, more than the 36 left of the memory budget of 100.");
    EXPECT_EQ(budget->getUsed(), 64u);
    ui::BufferedImage* second = read(two);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(budget->getUsed(), 80u);
    // A file that fails while decoding gives its reservation back.
    EXPECT_EQ(read(cut), nullptr);
    EXPECT_EQ(log.take().size(), 1u);
    // The 16 bytes for this file would have fitted into the 20 left, so the refusal comes from
    // decoding, and the count is back at 80.
    EXPECT_EQ(budget->getUsed(), 80u);
    // An image gives its bytes back when it goes.
    util::release(first);
    // 80 - 64 = 16 leaves room for another large image, so the same file that was refused above is
    // now read.
    EXPECT_EQ(budget->getUsed(), 16u);
    ui::BufferedImage* third = read(four);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(budget->getUsed(), 80u);
    util::release(second);
    util::release(third);
    // With the last image gone the budget is back at zero, so no charge was lost or counted twice.
    EXPECT_EQ(budget->getUsed(), 0u);
    EXPECT_TRUE(log.take().empty());
}
