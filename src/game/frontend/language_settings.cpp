/*
 * Keeps the menu's labels and the platform's quality level in step with two stored numbers, the
 * language index and the quality step. A press raises a number and stores it; the next Update
 * reads the language back from the preferences, sets the quality level and rewrites the labels.
 * The quality step is taken from the store in Start and counted in the component after that, while
 * the language index is a static shared by instances. autoplaylan reads the same language key by
 * itself when it starts. The last two classes raise statics of their own and store nothing.
 */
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
// An unset label is skipped, so a scene may leave out the ones it has no use for.
void setText(const Ref<Text>& label, std::string_view text) {
    if (label) label->text = std::string(text);
}
} // namespace

void languagesettings::describe(TypeBuilder<languagesettings>& t) {
    t.field(LR_FIELD(journey))
        .means("Label of the journey heading, in the chosen language")
        .field(LR_FIELD(settings))
        .means("Label of the settings heading")
        .field(LR_FIELD(quality))
        .means("Label of the quality button (its prefix, then the quality name)")
        .field(LR_FIELD(language))
        .means("Label of the language button")
        .field(LR_FIELD(quit))
        .means("Label of the quit button")
        .field(LR_FIELD(ays))
        .means("Question of the quit dialog")
        .field(LR_FIELD(yes))
        .means("Yes answer of the quit dialog")
        .field(LR_FIELD(no))
        .means("No answer of the quit dialog")
        .field(LR_FIELD(guidelines))
        .means("Label of the guide-line toggle")
        .field(LR_FIELD(autoplay))
        .means("Label of the autoplay toggle")
        .field(LR_FIELD(discord))
        .means("Label of the community button")
        .field(LR_FIELD(about))
        .means("Label of the about button")
        .field(LR_FIELD(quatextbox))
        .means("Note under the quality button")
        .field(LR_FIELD(first))
        .means("Prompt of the first-run screen")
        .field(LR_FIELD(qtext))
        .means("Name of the quality step in the chosen language")
        .field(LR_FIELD(qua))
        .means("Quality step, 0 to 6")
        .staticValue("lan", &languagesettings::lan)
        .op("Lanbutton", &languagesettings::Lanbutton)
        .op("quabutton", &languagesettings::quabutton);
}

// With nothing stored the step is 0, which applyQuality passes over: no quality level is set and
// qtext keeps its scene value until the first press makes the step 1.
void languagesettings::Start() { qua = PlayerPrefs::GetInt(keys::qua, 0); }

void languagesettings::Update() {
    Log::info(std::to_string(PlayerPrefs::GetInt(keys::qua, 0)));
    // Read before the steps below, which look their texts up by lan. It also undoes the 1 that
    // applyLanguageLabel leaves after index 6, so the labels stay English from frame to frame.
    lan = PlayerPrefs::GetInt(keys::language, 0);
    applyQuality();
    // Comes after applyQuality, so a press at 6 keeps the old name for one frame and step 1 is
    // applied in the next. The store holds 7 until another press writes 2; a start that reads 7
    // comes round to 1 the same way.
    if (qua >= 7) qua = 1;
    applyTexts();
    // Last, because applyTexts may have written the language label too and this text has to
    // replace it.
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
    // With 6 stored, the last Update left lan at 1, so a press stores 2; from 2 it stores 3.
    ++lan;
    PlayerPrefs::SetInt(keys::language, lan);
}

void languagesettings::quabutton() {
    ++qua;
    PlayerPrefs::SetInt(keys::qua, qua);
}

void autoplaylan::describe(TypeBuilder<autoplaylan>& t) {
    t.field(LR_FIELD(lan))
        .means("Language index, read at start")
        .field(LR_FIELD(autoplay))
        .means("Label with the autoplay notice")
        .field(LR_FIELD(work))
        .means("Whether autoplay works in this level; picks the notice");
}

void autoplaylan::Start() {
    lan = PlayerPrefs::GetInt(keys::language, 0);
    // Looked up once, so a language chosen later does not change this label; an empty notice
    // leaves the text it has.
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
