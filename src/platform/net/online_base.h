#pragma once
// The one base address the bundled scenes take their web addresses from. A scene's address
// that is a whole http or https address is used as it is; any other is a path under the base
// ("version.txt" with the base "https://example.org/linerunner" is
// "https://example.org/linerunner/version.txt"). With no base set, such paths lead nowhere and
// the game behaves as it does with no network.
#include <optional>
#include <string>

namespace lr {

class OnlineBase {
  public:
    static const std::string& get() { return base_; }
    static bool isSet() { return !base_.empty(); }
    // Throws std::invalid_argument unless `base` is empty or an http or https address.
    static void set(const std::string& base);
    // Where `address` points, or nothing (with the reason in `why`).
    static std::optional<std::string> resolve(const std::string& address, std::string* why = nullptr);
    // The base a run starts with: the option's value when given, else LINERUNNER_ONLINE_BASE when
    // it is set, else the project's. An empty value given either way means no base.
    static std::string choose(const std::optional<std::string>& option, const std::string& fromProject);

  private:
    static inline std::string base_;
};

// An address made only of printable characters that starts with http:// or https:// and has
// something after it. Nothing else is fetched or opened in the browser.
bool isWebAddress(const std::string& url);

} // namespace lr
