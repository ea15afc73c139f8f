#pragma once
// Opens a page in the system browser. Like the fetched resources, a page may be a whole http or
// https address or a path under the online base; one that leads nowhere is logged.
#include <string>

namespace lr::game {

void openWebPage(const std::string& address);

} // namespace lr::game
