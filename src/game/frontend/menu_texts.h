#pragma once
// The menus' texts in every language, as the language index numbers them: 1 English (the
// language label only), 2 Thai, 3 Vietnamese, 4 Chinese, 5 Indonesian, 6 English (every label).
#include <string_view>
#include <vector>

namespace lr::game {

struct MenuTexts {
    std::string_view journey, settings, quality, language, quit, ays, yes, no, first, quatextbox, guidelines,
        autoplay, discord, about; // quality and language are prefixes
};

struct LanguageLabel {
    std::string_view prefix, code;
};

// The full label set of a language, for indices 2 .. 6; none otherwise.
const MenuTexts* menuTexts(int lan);
// The name of a quality step (1 .. 6) in a language: English for 1 and 6; empty when the step
// or the language has none.
std::string_view qualityName(int qua, int lan);
// The platform quality level of a quality step 1 .. 6; -1 for any other step.
int qualityLevelOfStep(int qua);
// The language label for an index; 6 and above read as English; none for 0 and below.
const LanguageLabel* languageLabel(int lan);
// The notice saying whether autoplay works in a level, for indices 2 .. 6; empty otherwise.
std::string_view autoplayNotice(bool work, int lan);
// Every text above, for checking that the fonts can draw them all.
std::vector<std::string_view> everyMenuText();

} // namespace lr::game
