#include "game/frontend/language_settings.h"

#include "game/frontend/menu_texts.h"
#include "game/vocabulary/keys.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(languagesettings)
LR_DEFINE_COMPONENT(autoplaylan)
LR_DEFINE_COMPONENT(Language)
LR_DEFINE_COMPONENT(qualitysettings)

int languagesettings::lan = 0;
int Language::lan = 1;
int qualitysettings::qua = 0;

namespace {
void setText(const Ref<Text>& label, std::string_view text) {
    if (label) label->text = std::string(text);
}
} // namespace

void languagesettings::describe(TypeBuilder<languagesettings>& t) {
    t.field("journey", &languagesettings::journey)
        .field("settings", &languagesettings::settings)
        .field("quality", &languagesettings::quality)
        .field("language", &languagesettings::language)
        .field("quit", &languagesettings::quit)
        .field("ays", &languagesettings::ays)
        .field("yes", &languagesettings::yes)
        .field("no", &languagesettings::no)
        .field("guidelines", &languagesettings::guidelines)
        .field("autoplay", &languagesettings::autoplay)
        .field("discord", &languagesettings::discord)
        .field("about", &languagesettings::about)
        .field("quatextbox", &languagesettings::quatextbox)
        .field("first", &languagesettings::first)
        .field("qtext", &languagesettings::qtext)
        .field("qua", &languagesettings::qua)
        .staticValue("lan", &languagesettings::lan)
        .op("Lanbutton", &languagesettings::Lanbutton)
        .op("quabutton", &languagesettings::quabutton);
}

void languagesettings::Start() { qua = PlayerPrefs::GetInt(keys::qua, 0); }

void languagesettings::Update() {
    Log::info(std::to_string(PlayerPrefs::GetInt(keys::qua, 0)));
    lan = PlayerPrefs::GetInt(keys::language, 0);
    applyQuality();
    if (qua >= 7) qua = 1;
    applyTexts();
    applyLanguageLabel();
}

// Re-applied every frame while the menu runs; a step of 7 (a press at the top) waits a frame.
void languagesettings::applyQuality() {
    if (qua < 1 || qua > 6) return;
    Log::info("qua " + std::to_string(qua));
    QualitySettings::SetQualityLevel(qualityLevelOfStep(qua));
    std::string_view name = qualityName(qua, lan);
    if (!name.empty()) qtext = std::string(name);
}

void languagesettings::applyTexts() {
    const MenuTexts* t = menuTexts(lan);
    if (!t) return;
    setText(journey, t->journey);
    setText(settings, t->settings);
    setText(quality, std::string(t->quality) + qtext);
    setText(language, t->language);
    setText(quit, t->quit);
    setText(ays, t->ays);
    setText(yes, t->yes);
    setText(no, t->no);
    setText(first, t->first);
    setText(quatextbox, t->quatextbox);
    setText(guidelines, t->guidelines);
    setText(autoplay, t->autoplay);
    setText(discord, t->discord);
    setText(about, t->about);
}

// Index 6 is English with every label; it then falls back to 1 so that the next press of the
// language button goes on to Thai.
void languagesettings::applyLanguageLabel() {
    const LanguageLabel* label = languageLabel(lan);
    if (!label) return;
    setText(language, std::string(label->prefix) + std::string(label->code));
    if (lan >= 6) lan = 1;
}

void languagesettings::Lanbutton() {
    ++lan;
    PlayerPrefs::SetInt(keys::language, lan);
}

void languagesettings::quabutton() {
    ++qua;
    PlayerPrefs::SetInt(keys::qua, qua);
}

void autoplaylan::describe(TypeBuilder<autoplaylan>& t) {
    t.field("lan", &autoplaylan::lan)
        .field("autoplay", &autoplaylan::autoplay)
        .field("work", &autoplaylan::work);
}

void autoplaylan::Start() {
    lan = PlayerPrefs::GetInt(keys::language, 0);
    std::string_view notice = autoplayNotice(work, lan);
    if (!notice.empty()) setText(autoplay, notice);
}

void Language::describe(TypeBuilder<Language>& t) {
    t.staticValue("lan", &Language::lan).op("Lanbutton", &Language::Lanbutton);
}
void Language::Lanbutton() { ++lan; }

void qualitysettings::describe(TypeBuilder<qualitysettings>& t) {
    t.staticValue("qua", &qualitysettings::qua).op("quabutton", &qualitysettings::quabutton);
}
void qualitysettings::quabutton() { ++qua; }

} // namespace lr::game
