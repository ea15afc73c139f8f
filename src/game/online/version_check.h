#pragma once
// The version screen: asks the network whether the service flag still reads what this build
// expects and whether this build is the latest, then moves on to the main menu by itself or
// leaves a notice up (the service notice, or the new-version panel with the change log).
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class VersionCheck : public Behaviour {
    LR_COMPONENT(VersionCheck, Behaviour)

  public:
    std::string URL;
    std::string changelogURL;
    std::string CurVersion;
    Ref<Text> text;
    Ref<Text> changetext;
    Ref<GameObject> newVersionAvalible;
    Ref<GameObject> Service;
    std::string URLtrue;
    std::string Curtrue;
    std::string latestservice;
    std::string log;
    // The address Download opens.
    std::string inviteURL;
    // Shown when the check cannot be made (no network, or a request that failed), so the player
    // can always go on to the menu.
    Ref<GameObject> continueControl;

    void Start() override;
    void CheckVersion();
    void CheckService();
    void OpenURL(std::string url);
    void Continue();
    void Download();

    const std::optional<std::string>& fetchedVersion() const { return latestVersion; }

  private:
    Routine LoadTxtData(std::string url);
    Routine LoadSerData(std::string url);
    Routine LoadChnData(std::string url);
    void reportVersions();
    void offerContinue();

    std::optional<std::string> latestVersion;
};

} // namespace lr::game
