#pragma once
// libjpeg, opened with dlopen when the first JPEG picture arrives: only the fan-art pictures of
// the online content are JPEG, so a run that shows none never maps the library. The table holds
// the calls the picture decoder makes, typed from libjpeg's header.
#include <cstdio>

#include <jpeglib.h>

#include <optional>
#include <string>

namespace lr {

struct JpegLibrary {
    decltype(&jpeg_std_error) stdError;
    decltype(&jpeg_CreateDecompress) createDecompress;
    decltype(&jpeg_destroy_decompress) destroyDecompress;
    decltype(&jpeg_mem_src) memSrc;
    decltype(&jpeg_read_header) readHeader;
    decltype(&jpeg_start_decompress) startDecompress;
    decltype(&jpeg_read_scanlines) readScanlines;
    decltype(&jpeg_finish_decompress) finishDecompress;

    static constexpr const char* kFile = "libjpeg.so.62";

    // The library in `file`, which stays loaded until the process ends; nothing when it cannot be
    // opened or lacks one of the calls, with the reason (naming the file) in `why`.
    static std::optional<JpegLibrary> open(const char* file, std::string& why);
};

} // namespace lr
