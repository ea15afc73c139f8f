#pragma once
// Keys as component fields: scene files and watches name them as input scripts do.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/type_builder.h"

template <> struct lr::EnumNames<lr::Key> {
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int k = 0; k < lr::kKeyCount; ++k)
            out.emplace_back(lr::keyName(static_cast<lr::Key>(k)));
        return out;
    }
};
