/*
 * Turns downloaded bytes into an RGBA texture. decodePicture picks a decoder by signature; both
 * decoders read the header, hold the claimed size against the pixel budget, and only then allocate
 * and fill the pixel buffer. Decoding failures reach the caller as PictureError, including
 * libjpeg's, which first travel by longjmp and a step code. The libjpeg table is loaded once and
 * shared by later calls.
 */
#include "platform/net/picture_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/net/jpeg_library.h"

namespace lr {
namespace {

void checkSize(const std::string& name, long long width, long long height, long long maxPixels) {
    if (width <= 0 || height <= 0) throw PictureError(name + ": the picture has no pixels");
    // A picture of exactly maxPixels passes: with a budget of 1000000, 1000 x 1000 is accepted and
    // 1001 x 1000 refused.
    if (width * height > maxPixels)
        throw PictureError(name + ": the picture claims " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels, more than the " + std::to_string(maxPixels) +
                           " allowed");
}

std::shared_ptr<Texture> decodePng(const std::string& bytes, std::string name, long long maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw PictureError(name + ": damaged PNG picture (" + image.message + ")");
    // After a successful begin, image owns memory inside libpng that no destructor frees, so it is
    // released before the exception goes on.
    try {
        checkSize(name, image.width, image.height, maxPixels);
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    // Set before PNG_IMAGE_SIZE, which computes the buffer size from it: four bytes a pixel, so 2
    // x 3 pixels take 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = static_cast<int>(image.width);
    tex->height = static_cast<int>(image.height);
    tex->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw PictureError(tex->name + ": damaged PNG picture (" + why + ")");
    }
    return tex;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decoding function. Everything that function owns is made before the jump point, so the jump
// skips no destructor.
struct JpegErrors {
    // Must stay the first member: libjpeg knows only the address of mgr, and the handlers cast it
    // back to JpegErrors.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// A stream that ends early or holds bad data only warns, and libjpeg fills the rest with grey:
// such a picture counts as damaged.
void jpegWarning(j_common_ptr cinfo, int level) {
    if (level >= 0) return; // trace messages
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    // This handler replaces the one that counts warnings, so it does the counting itself; only the
    // first message is kept.
    if (cinfo->err->num_warnings++ == 0) (*cinfo->err->format_message)(cinfo, errors->message);
}

enum class JpegStep { Decoded, Damaged, TooLarge };

JpegStep decodeJpegPixels(const JpegLibrary& jpeg, const std::string& bytes, long long maxPixels,
                          Texture& out, JpegErrors& errors) {
    jpeg_decompress_struct cinfo{};
    // stdError fills mgr with the default handlers, so the two replacements must follow it.
    cinfo.err = jpeg.stdError(&errors.mgr);
    errors.mgr.error_exit = jpegErrorExit;
    errors.mgr.emit_message = jpegWarning;
    // Gives 0 when the jump point is set and 1 after a jump from jpegErrorExit. It comes before
    // createDecompress because that call can already report an error.
    if (setjmp(errors.jump)) {
        jpeg.destroyDecompress(&cinfo);
        return JpegStep::Damaged;
    }
    jpeg.createDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    jpeg.memSrc(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<unsigned long>(bytes.size()));
    jpeg.readHeader(&cinfo, TRUE);
    out.width = static_cast<int>(cinfo.image_width);
    out.height = static_cast<int>(cinfo.image_height);
    if (out.width <= 0 || out.height <= 0 || static_cast<long long>(out.width) * out.height > maxPixels) {
        jpeg.destroyDecompress(&cinfo);
        return JpegStep::TooLarge;
    }
    // Chosen after readHeader, which sets the default colour space, and before startDecompress,
    // which fixes the output format.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg.startDecompress(&cinfo);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.width * 4;
        jpeg.readScanlines(&cinfo, &row, 1);
    }
    jpeg.finishDecompress(&cinfo);
    jpeg.destroyDecompress(&cinfo);
    // Checked after finishDecompress so that warnings from the end of the stream count too.
    return errors.mgr.num_warnings > 0 ? JpegStep::Damaged : JpegStep::Decoded;
}

// libjpeg, loaded on the first JPEG; a machine without it cannot show JPEG pictures, which
// reads as a picture that failed to decode.
const JpegLibrary& jpegLibrary(const std::string& name) {
    struct Loaded {
        std::string why;
        std::optional<JpegLibrary> library;
    };
    // Runs once, and a failed load is remembered as well: later JPEGs fail with the same reason
    // without another attempt.
    static const Loaded loaded = [] {
        Loaded l;
        l.library = JpegLibrary::open(JpegLibrary::kFile, l.why);
        return l;
    }();
    if (!loaded.library) throw PictureError(name + ": cannot decode JPEG pictures: " + loaded.why);
    return *loaded.library;
}

std::shared_ptr<Texture> decodeJpeg(const std::string& bytes, std::string name, long long maxPixels) {
    const JpegLibrary& jpeg = jpegLibrary(name);
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    JpegErrors errors{};
    switch (decodeJpegPixels(jpeg, bytes, maxPixels, *tex, errors)) {
    case JpegStep::Decoded:
        return tex;
    case JpegStep::Damaged:
        throw PictureError(tex->name + ": damaged JPEG picture (" + errors.message + ")");
    case JpegStep::TooLarge:
        checkSize(tex->name, tex->width, tex->height, maxPixels);
    }
    throw PictureError(tex->name + ": the picture has no pixels");
}

} // namespace

std::shared_ptr<Texture> decodePicture(const std::string& bytes, std::string name, long long maxPixels) {
    static const std::string pngSignature = "\x89PNG\r\n\x1a\n";
    // compare() stops at the end of a shorter input, so fewer than eight bytes, or none, simply
    // fail to match.
    if (bytes.compare(0, pngSignature.size(), pngSignature) == 0)
        return decodePng(bytes, std::move(name), maxPixels);
    // The size test guards the three reads, and the casts are needed because a signed char would
    // never equal 0xFF.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return decodeJpeg(bytes, std::move(name), maxPixels);
    throw PictureError(name + ": not a PNG or JPEG picture");
}

} // namespace lr
