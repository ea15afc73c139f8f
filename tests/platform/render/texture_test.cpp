// PNG images: checked whole when they load, refused past their limits before any pixel buffer is
// made, and decoded for drawing only when a renderer first asks.
#include "platform/render/texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>

namespace lr {
namespace {

// A PNG of the given pixels, written by libpng.
std::string encode(int width, int height, const std::vector<unsigned char>& rgba) {
    // libpng's simplified interface wants the struct zeroed and its version set before the first
    // call. `rgba` must hold width * height * 4 bytes.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call just reports the size needed. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call sets `size` to the bytes really written, so nothing trails the image.
    bytes.resize(size);
    return bytes;
}

// The checksum PNG puts after a chunk, worked out bit by bit: it starts from all ones and is
// inverted at the end. The four letters "IEND" alone give 0xae426082.
std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The mask is all ones when the bit shifted out is 1 and zero otherwise, which applies the
        // polynomial without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes length, type, data and checksum, with numbers high byte first. The length counts the data
// alone, while the checksum covers type and data. `type` must have four letters; empty data makes
// a chunk of 12 bytes.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    auto be32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((v >> shift) & 0xff);
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    be32(crc32Of(body));
}

// A tiny PNG whose header claims `width` x `height` pixels and whose data holds almost nothing.
std::string claiming(std::uint32_t width, std::uint32_t height) {
    // Signature and checksums are right, so a refusal has to come from the claimed size or the
    // missing pixels.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr += static_cast<char>((v >> shift) & 0xff);
    // The length is passed because the zero bytes would otherwise end the string early.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    appendChunk(png, "IHDR", ihdr);
    appendChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)); // an empty zlib stream
    appendChunk(png, "IEND", "");
    return png;
}

// The same bytes on each run: the product is taken first, then shifted, and its low eight bits are
// kept.
std::vector<unsigned char> noise(std::size_t n) {
    std::vector<unsigned char> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    return v;
}

std::string cutInHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

TEST(Texture, AnImageIsCheckedWhenLoadedAndDecodedWhenFirstDrawn) {
    const std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255,
                                             9,   9, 9, 0,   1, 2,   3, 4,   5, 6, 7,   8};
    auto tex = Texture::fromPngBytes(encode(3, 2, rgba), "tiles");
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    // This has to come before the first pixels() call, as it is about what is held until then.
    EXPECT_TRUE(tex->rgba.empty()) << "no pixels are held before a renderer asks";
    // The pixels must come back byte for byte, including the colour 9, 9, 9 under an alpha of 0,
    // so colours may not be multiplied by alpha on the way.
    EXPECT_EQ(tex->pixels(), rgba);
    EXPECT_EQ(&tex->pixels(), &tex->pixels()) << "decoded once";
}

struct BadImage {
    const char* what;
    std::string bytes;
    const char* expected;
};

class BadImages : public ::testing::TestWithParam<BadImage> {};

TEST_P(BadImages, AreRefusedNamingTheImage) {
    try {
        Texture::fromPngBytes(GetParam().bytes, "pic");
        FAIL() << "accepted";
    } catch (const TextureError& e) {
        // rfind from position 0 can match just at the start, so the message must begin with the
        // image's name.
        EXPECT_EQ(std::string(e.what()).rfind("pic: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The pixel limit is 4096 * 4096 = 16777216: 4096 x 4097 is one row over it, and 4096 x 4096
// passes it and fails on its data instead. The last case is one byte over 32 MiB and no PNG
// either; it expects the size message, so the size is checked before the signature.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadImages,
    ::testing::Values(
        // 30000 x 30000 is 3.6 GB of pixels, and beyond 32 bits once multiplied by 4.
        BadImage{"huge", claiming(30000, 30000), "30000 x 30000 pixels, more than the 16777216"},
        BadImage{"one row past", claiming(4096, 4097), "4096 x 4097"},
        BadImage{"wide and flat", claiming(1000000, 17), "1000000 x 17 pixels"},
        BadImage{"within the limits but empty", claiming(4096, 4096), "damaged PNG image"},
        BadImage{"truncated", cutInHalf(encode(64, 64, noise(64 * 64 * 4))), "damaged PNG image"},
        BadImage{"not a PNG", "GIF89a", "not a PNG image"},
        BadImage{"more bytes than a PNG may have", std::string((32u << 20) + 1, 'x'), "larger than 32 MiB"}),
    [](const auto& info) {
        // Test names may not hold spaces, so "one row past" becomes onerowpast. Descriptions must
        // still differ once their spaces are gone.
        std::string n;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
        return n;
    });

// /dev/zero never ends, so a loader that read to the end of it would not return.
TEST(Texture, OnlyAPlainFileIsRead) {
    EXPECT_THROW(Texture::loadPng("/dev/zero"), TextureError);
    EXPECT_THROW(Texture::loadPng("/"), TextureError);
}

} // namespace
} // namespace lr
