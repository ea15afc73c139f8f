/*
 * Connects the engine's static application services to one window. Requests from the game are
 * forwarded to the window or the system browser, while sync() carries the window's state back to
 * Screen. The window is held by reference and must outlive this object.
 */
#include "platform/app/desktop/desktop_app.h"

#include "platform/core/log.h"
#include "platform/net/online_base.h"
#include "platform/os/system_network.h"

namespace lr {

DesktopApp::DesktopApp(Window& window) : window_(window) {
    Application::setBackend(this);
    SystemInfo::setDeviceModel(window.deviceModel());
    window_.setVSync(QualitySettings::vSyncCount());
    // Fills in Screen before the first frame asks for its size.
    sync();
}

DesktopApp::~DesktopApp() {
    // A backend installed since then is left in place.
    if (Application::backend() == this) Application::setBackend(nullptr);
}

void DesktopApp::openUrl(const std::string& url) {
    // Application::OpenURL lets only web addresses through; checked again, as this is the last
    // step before another program gets the text.
    if (!isWebAddress(url)) return;
    std::string why;
    if (!openInSystemBrowser(url, &why)) Log::warning("the system could not open " + url + ": " + why);
}

void DesktopApp::setResolution(int width, int height, bool fullScreen) {
    window_.setResolution(width, height, fullScreen);
}

void DesktopApp::setVSync(int count) { window_.setVSync(count); }

float DesktopApp::batteryLevel() { return window_.batteryLevel(); }

void DesktopApp::sync() {
    window_.setFrameRateCap(Application::targetFrameRate());
    Screen::setSize(window_.width(), window_.height());
    Screen::setFullScreenState(window_.fullScreen());
    // An unknown display size leaves the earlier value standing.
    if (auto [w, h] = window_.displaySize(); w > 0 && h > 0) Screen::setDisplaySize(w, h);
}

} // namespace lr
