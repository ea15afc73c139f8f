/*
 * Runs a chain of fetches: Start asks for the service flag, CheckService compares it and asks for
 * the version, and CheckVersion either loads the menu or shows the new-version panel and asks for
 * the change log. Each fetch stores its text before it calls the check that reads it. When the
 * flag or the version cannot be fetched, the chain ends in offerContinue. The two checks are also
 * operations of the component, and then work on whatever has been fetched so far.
 */
#include "game/online/version_check.h"

#include "game/online/web_page.h"
#include "platform/core/log.h"
#include "platform/net/online_base.h"
#include "platform/net/web_request.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(VersionCheck)

namespace {
constexpr int kMenuScene = 5;
}

void VersionCheck::describe(TypeBuilder<VersionCheck>& t) {
    t.field(LR_FIELD(URL))
        .means("Address of the version text resource")
        .field(LR_FIELD(changelogURL))
        .means("Address of the change log text resource")
        .field(LR_FIELD(CurVersion))
        .means("Version text of this build")
        .field(LR_FIELD(text))
        .means("Shows the latest version line")
        .field(LR_FIELD(changetext))
        .means("Shows the change log")
        .field(LR_FIELD(newVersionAvalible))
        .means("Panel shown when the versions differ")
        .field(LR_FIELD(Service))
        .means("Service notice shown when the service flag does not match")
        .field(LR_FIELD(URLtrue))
        .means("Address of the service flag text resource")
        .field(LR_FIELD(Curtrue))
        .means("Service flag text that this build expects")
        .field(LR_FIELD(latestservice))
        .means("Service flag text fetched from URLtrue")
        .field(LR_FIELD(log))
        .means("Change log text; the scene may give a starting text, the fetch replaces it")
        .field(LR_FIELD(inviteURL))
        .means("Address that Download opens")
        .field(LR_FIELD(continueControl))
        .means("Shown when the check cannot be made, so the player can go on to the menu")
        .op("CheckVersion", &VersionCheck::CheckVersion)
        .op("CheckService", &VersionCheck::CheckService)
        .op("OpenURL", &VersionCheck::OpenURL)
        .op("Continue", &VersionCheck::Continue)
        .op("Download", &VersionCheck::Download);
}

// With no online base the game is offline by choice: there is nothing to check, and the screen
// goes on to the menu by itself.
void VersionCheck::Start() {
    if (!OnlineBase::isSet()) {
        // Clears the scene's text so that it does not stand there while the menu loads.
        if (text) text->text.clear();
        Continue();
        return;
    }
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        offerContinue();
        return;
    }
    // Only the flag is asked for here; the version request waits until the flag matches.
    StartCoroutine(LoadSerData(URLtrue));
}

// A request that failed tells nothing about the service or the version: the check ends as it
// does with no network, says so once, and the player goes on from here.
void VersionCheck::offerContinue() {
    if (text) text->text = "Playing offline: could not check for updates";
    if (continueControl) continueControl->SetActive(true);
}

// The address is taken by value, so the coroutine keeps its own copy across the wait.
Routine VersionCheck::LoadSerData(std::string url) {
    WebRequest request = WebRequest::Get(url);
    co_await request.SendWebRequest();
    if (request.failed()) {
        offerContinue();
        co_return;
    }
    latestservice = request.text();
    CheckService();
}

Routine VersionCheck::LoadTxtData(std::string url) {
    WebRequest request = WebRequest::Get(url);
    co_await request.SendWebRequest();
    if (request.failed()) {
        offerContinue();
        co_return;
    }
    // Until this is set, latestVersion counts as an empty text in the comparison and in the
    // report.
    latestVersion = request.text();
    CheckVersion();
}

Routine VersionCheck::LoadChnData(std::string url) {
    WebRequest request = WebRequest::Get(url);
    co_await request.SendWebRequest();
    if (request.failed()) co_return; // the panel keeps the change log the scene gave it
    log = request.text();
    if (changetext) changetext->text = log;
}

// CheckService calls this right after asking for the version, so the latest version is normally
// still empty then; the call from CheckVersion writes the line again with the fetched text.
void VersionCheck::reportVersions() {
    const std::string latest = latestVersion.value_or("");
    Log::info("Cur Version: " + CurVersion + "Latest Version: " + latest);
    if (text) text->text = "Latest Version: " + latest + "!";
}

void VersionCheck::CheckService() {
    // The texts must be equal to the letter. On a mismatch the notice is shown and no version
    // request follows, so the chain stops here without loading the menu.
    if (Curtrue != latestservice) {
        if (Service) Service->SetActive(true);
    } else {
        if (Service) Service->SetActive(false);
        StartCoroutine(LoadTxtData(URL));
    }
    reportVersions();
    // Shows the scene's starting change log for now; LoadChnData replaces it if its fetch
    // succeeds.
    if (changetext) changetext->text = log;
}

void VersionCheck::CheckVersion() {
    // Tests for a difference, not for a newer version: a build at 1.3 with 1.2 fetched shows the
    // panel too.
    if (CurVersion != latestVersion.value_or("")) {
        if (newVersionAvalible) newVersionAvalible->SetActive(true);
        // The change log is fetched only in this case, since a matching version leaves for the
        // menu.
        StartCoroutine(LoadChnData(changelogURL));
    } else {
        if (newVersionAvalible) newVersionAvalible->SetActive(false);
        SceneManager::LoadSceneAsync(kMenuScene);
    }
    reportVersions();
}

void VersionCheck::OpenURL(std::string url) { openWebPage(url); }

// Loads the same scene as a matching version does, with no check of its own, so it also works
// offline.
void VersionCheck::Continue() { SceneManager::LoadSceneAsync(kMenuScene); }

// Opens the invite address; URL is the version text that LoadTxtData fetches.
void VersionCheck::Download() { openWebPage(inviteURL); }

} // namespace lr::game
