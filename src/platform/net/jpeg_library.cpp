/*
 * Fills the table of libjpeg calls by looking up each one by its exported name in the opened
 * library.
 */
#include "platform/net/jpeg_library.h"

#include "platform/core/shared_library.h"

namespace lr {

std::optional<JpegLibrary> JpegLibrary::open(const char* file, std::string& why) {
    return openLibrary<JpegLibrary>(file, why, [](const LibraryCalls& bind, JpegLibrary& j) {
        // The names are libjpeg's real exports: jpeg_create_decompress is only a macro over
        // jpeg_CreateDecompress and could not be looked up.
        return bind("jpeg_std_error", j.stdError) && bind("jpeg_CreateDecompress", j.createDecompress) &&
               bind("jpeg_destroy_decompress", j.destroyDecompress) && bind("jpeg_mem_src", j.memSrc) &&
               bind("jpeg_read_header", j.readHeader) && bind("jpeg_start_decompress", j.startDecompress) &&
               bind("jpeg_read_scanlines", j.readScanlines) &&
               bind("jpeg_finish_decompress", j.finishDecompress);
    });
}

} // namespace lr
