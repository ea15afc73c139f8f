// Input scripts of the headless runner: any text parses or ends in a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        lr::InputScript script = lr::InputScript::parse(text, "fuzz.txt");
        for (long frame = 1; frame <= 4; ++frame)
            script.frame(frame);
        script.frame(script.lastFrame());
    } catch (const lr::ScriptError&) {
    }
    return 0;
}
