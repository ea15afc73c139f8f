#pragma once
// What a transfer that reached its server brought: the same judgement for every HTTP backend
// (libcurl on the desktop, the browser's fetch on the web).
#include <string>

#include "platform/net/http_client.h"

namespace lr {

// The response of a transfer whose server answered `status` with `body`: a success for a 2xx
// answer (the body, or its picture decoded for a picture request), else the error that says why.
HttpResponse answeredResponse(const HttpTransfer& transfer, long status, std::string body);

} // namespace lr
