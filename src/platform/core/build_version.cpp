/*
 * Supplies the version compiled in as LR_VERSION, alone or after a program's name.
 */
#include "platform/core/build_version.h"

namespace lr {

const char* buildVersion() { return LR_VERSION; }

std::string versionLine(const std::string& program) { return program + " " + buildVersion(); }

} // namespace lr
