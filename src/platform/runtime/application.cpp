/*
 * Keeps the process-wide application, quality, screen and battery state in static members. Web
 * addresses are checked, and quality, vsync and screen sizes clamped, before they take effect;
 * what concerns the device is then passed to the backend if one is set. Without a backend the
 * stored values are all there is.
 */
#include "platform/runtime/application.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/online_base.h"
#include "platform/os/system_network.h"

namespace lr {

void Application::Quit() { quitRequested_ = true; }

NetworkReachability Application::internetReachability() {
    if (reachability_) return *reachability_;
    if (!OnlineBase::isSet() || !systemHasDefaultRoute()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::OpenURL(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("not opening '" + url + "': only http and https addresses go to the browser");
        return;
    }
    opened_.push_back(url);
    if (backend_) backend_->openUrl(url);
}

void Application::reset() {
    focused_ = true;
    background_ = false;
    reachability_.reset();
    targetFrameRate_ = -1;
    quitRequested_ = false;
    opened_.clear();
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return n;
}

void QualitySettings::SetQualityLevel(int level, bool) { level_ = std::clamp(level, 0, 5); }

void QualitySettings::setVSyncCount(int n) {
    vSync_ = std::clamp(n, 0, 4);
    if (auto* b = Application::backend()) b->setVSync(vSync_);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Recorded before the size check, so a refused request still shows as the last one.
    lastRequest_ = Request{width, height, fullScreen};
    if (width <= 0 || height <= 0) return;
    // Each side is clamped on its own: on a 1920 x 1080 display, 2560 x 720 becomes 1920 x 720.
    width_ = std::min(width, displayWidth_);
    height_ = std::min(height, displayHeight_);
    fullScreen_ = fullScreen;
    if (auto* b = Application::backend()) b->setResolution(width_, height_, fullScreen);
}

float SystemInfo::batteryLevel() {
    // A backend's reading wins over the value from setBatteryLevel().
    if (auto* b = Application::backend()) return b->batteryLevel();
    return battery_;
}

} // namespace lr
