// The web build links libjpeg in (there is no dlopen to open it with): its table is the linked
// library's own calls, always there.
#include "platform/net/jpeg_library.h"

namespace lr {

std::optional<JpegLibrary> JpegLibrary::open(const char*, std::string&) {
    return JpegLibrary{jpeg_std_error,      jpeg_CreateDecompress, jpeg_destroy_decompress,
                       jpeg_mem_src,        jpeg_read_header,      jpeg_start_decompress,
                       jpeg_read_scanlines, jpeg_finish_decompress};
}

} // namespace lr
