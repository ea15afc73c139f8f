#include "platform/input/input.h"

namespace lr {
namespace {
constexpr std::array<std::string_view, kKeyCount> kNames{"Space", "R", "A", "1", "2", "Escape"};
}

std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) { return kNames[static_cast<int>(k)]; }

}  // namespace lr
