#pragma once
// The application and device services of the desktop window: what the game asks of
// Application, Screen, QualitySettings and SystemInfo goes to the window and the system.
#include <string>

#include "platform/app/desktop/window.h"
#include "platform/runtime/application.h"

namespace lr {

class DesktopApp final : public AppBackend {
  public:
    // Installs itself as the application's backend and publishes the window's size and the
    // device model; uninstalls itself when destroyed.
    explicit DesktopApp(Window& window);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    void openUrl(const std::string& url) override;
    void setResolution(int width, int height, bool fullScreen) override;
    void setVSync(int count) override;
    float batteryLevel() override;

    // Once a frame, before the frame runs: the window's size and the frame-rate cap.
    void sync();

  private:
    Window& window_;
};

} // namespace lr
