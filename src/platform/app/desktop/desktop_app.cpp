#include "platform/app/desktop/desktop_app.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace lr {

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
    return web && printable && url.size() > (lower[4] == 's' ? 8u : 7u);
}

DesktopApp::DesktopApp(Window& window) : window_(window) {
    Application::setBackend(this);
    SystemInfo::setDeviceModel(window.deviceModel());
    window_.setVSync(QualitySettings::vSyncCount());
    sync();
}

DesktopApp::~DesktopApp() {
    if (Application::backend() == this) Application::setBackend(nullptr);
}

void DesktopApp::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("not opening '" + url + "': only http and https addresses go to the browser");
        return;
    }
    if (!window_.openUrl(url)) Log::warning("the system could not open " + url);
}

void DesktopApp::setResolution(int width, int height, bool fullScreen) { window_.setResolution(width, height, fullScreen); }

void DesktopApp::setVSync(int count) { window_.setVSync(count); }

float DesktopApp::batteryLevel() { return window_.batteryLevel(); }

void DesktopApp::sync() {
    window_.setFrameRateCap(Application::targetFrameRate());
    Screen::setSize(window_.width(), window_.height());
}

}  // namespace lr
