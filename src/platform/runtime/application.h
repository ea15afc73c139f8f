#pragma once
// Application and device values. Headless runs set them from the command line and the input
// script; the desktop player fills them from the window and the system.
#include <optional>
#include <string>
#include <vector>

namespace lr {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What a device backend does for real: the desktop window implements it.
class AppBackend {
  public:
    virtual ~AppBackend() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void setResolution(int width, int height, bool fullScreen) = 0;
    virtual void setVSync(int count) = 0;
    virtual float batteryLevel() = 0; // 0..1, or -1 when unknown
};

class Application {
  public:
    static bool isFocused() { return focused_; }
    static bool isInBackground() { return background_; }
    // The runner's (or a test's) value when one is set; else not reachable while no online base
    // is set (the game has nowhere to go), else reachable when the system has a default route.
    static NetworkReachability internetReachability();
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static void Quit();
    static bool quitRequested() { return quitRequested_; }
    // Opens an address in the system browser (never through a shell). Only http and https
    // addresses are opened (and recorded); anything else is refused with a warning.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return opened_; }
    static std::string version() { return version_; }

    // Set by the frame loop and the runner.
    static void setFocused(bool f) { focused_ = f; }
    static void setInBackground(bool b) { background_ = b; }
    static void setReachability(NetworkReachability r) { reachability_ = r; }
    static void useSystemReachability() { reachability_.reset(); }
    static void setVersion(std::string v) { version_ = std::move(v); }
    static void setBackend(AppBackend* b) { backend_ = b; }
    static AppBackend* backend() { return backend_; }
    static void reset();

  private:
    static inline bool focused_ = true;
    static inline bool background_ = false;
    static inline std::optional<NetworkReachability> reachability_;
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
    static inline std::vector<std::string> opened_;
    static inline std::string version_ = "1.0";
    static inline AppBackend* backend_ = nullptr;
};

class QualitySettings {
  public:
    // The level a new player gets, before any menu applies a stored step: Medium, the dearest
    // level that keeps the frame rate on a software renderer (docs/performance.md#drawing).
    static constexpr int kNewPlayerLevel = 2;

    static const std::vector<std::string>& names(); // "Very Low" ... "Ultra", levels 0..5
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int vSyncCount() { return vSync_; }
    static void setVSyncCount(int n);
    static void reset() { level_ = kNewPlayerLevel, vSync_ = 1; }

  private:
    static inline int level_ = kNewPlayerLevel;
    static inline int vSync_ = 1;
};

struct Resolution {
    int width, height, refreshRate;
};

// The window (or the phone's screen). A size request larger than the display is clamped to
// the display's size; headless runs have a 1920 x 1080 display.
class Screen {
  public:
    struct Request {
        int width, height;
        bool fullScreen;
    };

    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    static int displayWidth() { return displayWidth_; }
    static int displayHeight() { return displayHeight_; }
    static void SetResolution(int width, int height, bool fullScreen);
    // Full screen or window, at the current size.
    static void SetFullScreen(bool fullScreen) { SetResolution(width_, height_, fullScreen); }
    // The last size the game asked for, as asked (the runner watches it); none before the first.
    static const std::optional<Request>& lastRequest() { return lastRequest_; }

    // Set by the window from what it really is.
    static void setSize(int width, int height) { width_ = width, height_ = height; }
    static void setFullScreenState(bool f) { fullScreen_ = f; }
    static void setDisplaySize(int width, int height) { displayWidth_ = width, displayHeight_ = height; }
    static void reset() {
        width_ = 1280, height_ = 720, fullScreen_ = false;
        displayWidth_ = 1920, displayHeight_ = 1080;
        lastRequest_.reset();
    }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
    static inline int displayWidth_ = 1920;
    static inline int displayHeight_ = 1080;
    static inline std::optional<Request> lastRequest_;
};

class SystemInfo {
  public:
    // A fraction 0..1, or -1 when the device cannot tell.
    static float batteryLevel();
    // Empty when the device does not say.
    static std::string deviceModel() { return model_; }
    static void setBatteryLevel(float level) { battery_ = level; }
    static void setDeviceModel(std::string m) { model_ = std::move(m); }
    static void reset() { battery_ = 1, model_ = "Headless"; }

  private:
    static inline float battery_ = 1;
    static inline std::string model_ = "Headless";
};

} // namespace lr
