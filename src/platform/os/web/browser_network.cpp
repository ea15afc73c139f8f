// The page's view of the network: the browser's own online flag, and a new tab for an address.
// Under node (the runner's web build) there is no browser: no network, and no tab to open.
#include <emscripten.h>

#include "platform/os/system_network.h"

namespace lr {

bool systemHasDefaultRoute() {
    return EM_ASM_INT({ return typeof navigator != 'undefined' && navigator.onLine ? 1 : 0; }) != 0;
}

bool openInSystemBrowser(const std::string& url, std::string* why) {
    // noopener: the new page gets no handle back to the game's.
    const int opened = EM_ASM_INT(
        {
            if (typeof window == 'undefined') return 0;
            window.open(UTF8ToString($0), '_blank', 'noopener');
            return 1;
        },
        url.c_str());
    if (!opened && why) *why = "there is no browser to open it in";
    return opened != 0;
}

} // namespace lr
