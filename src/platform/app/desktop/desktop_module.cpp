/*
 * Wraps the player's free functions in a driver object, handed out through one C entry point.
 */
#include "platform/app/desktop/desktop_module.h"

#include <optional>

#include "platform/app/desktop/quiet_libraries.h"

namespace lr {
namespace {

class Driver final : public DesktopDriver {
  public:
    void quietLibraries(std::function<void(std::string_view)> note) override {
        // Kept in the driver so the quieting lasts until the driver is destroyed.
        quiet_.emplace(std::move(note));
    }
    std::string probeVideoDriver(bool offscreenWhenNoDisplay) override {
        // Without lr:: the name would find this method and call itself.
        return lr::probeVideoDriver(offscreenWhenNoDisplay);
    }
    int playInWindow(const PlayerOptions& options, std::ostream& err) override {
        return lr::playInWindow(options, err);
    }

  private:
    std::optional<QuietLibraries> quiet_;
};

} // namespace
} // namespace lr

// C linkage keeps the symbol's name plain for dlsym.
extern "C" lr::DesktopDriver* linerunner_desktop_driver() { return new lr::Driver(); }
