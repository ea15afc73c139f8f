#pragma once
// Just enough JSON for the runner's output: numbers in their shortest exact form, so the same
// run prints the same bytes.
#include <string>
#include <string_view>

namespace lr::json {

std::string quote(std::string_view text);
std::string number(double v);
std::string number(float v);

}  // namespace lr::json
