/*
 * Binds six libsndfile calls by name into one table; the chain stops at the first that fails, so a
 * partly filled table never counts as success.
 */
#include "platform/audio/sndfile_library.h"

#include "platform/core/shared_library.h"

namespace lr {

std::optional<SndfileLibrary> SndfileLibrary::open(const char* file, std::string& why) {
    return openLibrary<SndfileLibrary>(file, why, [](const LibraryCalls& bind, SndfileLibrary& s) {
        return bind("sf_open", s.openFile) && bind("sf_close", s.close) && bind("sf_strerror", s.strError) &&
               bind("sf_readf_float", s.readfFloat) && bind("sf_get_string", s.getString) &&
               bind("sf_seek", s.seek);
    });
}

} // namespace lr
