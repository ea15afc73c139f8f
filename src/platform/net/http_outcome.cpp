#include "platform/net/http_outcome.h"

#include "platform/core/utf8.h"
#include "platform/net/picture_decoder.h"

namespace lr {
namespace {

// The last part of the address's path, as a name for a picture in the log.
std::string pictureName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash + 1 == path.size() ? url : path.substr(slash + 1);
}

} // namespace

HttpResponse answeredResponse(const HttpTransfer& transfer, long status, std::string body) {
    HttpResponse r;
    r.status = status;
    if (status < 200 || status > 299) {
        r.outcome = HttpOutcome::ProtocolError;
        r.error = "the server answered HTTP " + std::to_string(status);
    } else if (transfer.picture) {
        try {
            r.picture = decodePicture(body, pictureName(transfer.url), transfer.limits.maxPixels);
            r.outcome = HttpOutcome::Success;
        } catch (const PictureError& e) {
            r.outcome = HttpOutcome::DataProcessingError;
            r.error = e.what();
        }
    } else {
        r.outcome = HttpOutcome::Success;
        // Fetched text is UTF-8: whatever the server sent, the game only ever sees valid text.
        r.body = utf8::valid(body);
    }
    return r;
}

} // namespace lr
