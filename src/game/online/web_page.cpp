/*
 * Resolves an address against the online base and hands the result to the browser, or logs why it
 * has none.
 */
#include "game/online/web_page.h"

#include "platform/core/log.h"
#include "platform/net/online_base.h"
#include "platform/runtime/application.h"

namespace lr::game {

void openWebPage(const std::string& address) {
    std::string why;
    if (auto url = OnlineBase::resolve(address, &why))
        Application::OpenURL(*url);
    else
        Log::warning("not opening '" + address + "': " + why);
}

} // namespace lr::game
