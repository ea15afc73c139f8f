/*
 * Loads tables that map English texts to shown texts, one table for each language index, and
 * translates against them. read() checks the language settings and the files they list, then add()
 * stores a text as an exact entry or, when it holds a {}, as a pattern cut into pieces. A look-up
 * tries the exact entries first and then the patterns, lifting the values out of the given text
 * and putting them into the shown one. One set of tables, held by a shared pointer, is the current
 * one for the process.
 */
#include "platform/scene/text_tables.h"

#include <algorithm>
#include <set>

#include "platform/scene/scene_reader.h"
#include "platform/scene/yaml_document.h"

namespace lr {
namespace {

std::shared_ptr<const TextTables>& currentTables() {
    // Starts as empty tables, not null, so current() can be used before anything is loaded;
    // translating then returns the text as it came.
    static std::shared_ptr<const TextTables> tables = std::make_shared<TextTables>();
    return tables;
}

// The text around each {} of an English pattern; a text without {} is one piece.
std::vector<std::string> piecesOf(const std::string& english) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < english.size(); ++i) {
        // A pattern with n placeholders gives n + 1 pieces, some possibly empty: 'Level {}'
        // becomes 'Level ' and ''. The extra step skips the closing brace.
        if (english.compare(i, 2, "{}") == 0)
            pieces.emplace_back(), ++i;
        else
            pieces.back() += english[i];
    }
    return pieces;
}

// The values a text holds where the pattern has its {}s; none when the text does not fit it.
// Each value is as short as the text allows, the last one takes what is left.
std::optional<std::vector<std::string>> valuesIn(std::string_view text,
                                                 const std::vector<std::string>& pieces) {
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    // The length test keeps the first and last piece from claiming the same characters: 'aba{}aba'
    // must not fit the text 'aba'. The pieces must number at least two, which add() ensures for
    // its patterns.
    if (text.size() < first.size() + last.size() || text.substr(0, first.size()) != first ||
        text.substr(text.size() - last.size()) != last)
        return std::nullopt;
    std::vector<std::string> values;
    std::size_t at = first.size();
    const std::size_t end = text.size() - last.size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        // The search stops before the last piece, so a middle piece cannot be found inside the
        // tail. With '{} of {}' and '3 of 10', ' of ' is found at 1, which gives '3' and moves on
        // to 5; the rest, '10', is the last value.
        const std::size_t found = text.substr(0, end).find(pieces[i], at);
        if (found == std::string_view::npos) return std::nullopt;
        values.emplace_back(text.substr(at, found - at));
        at = found + pieces[i].size();
    }
    values.emplace_back(text.substr(at, end - at));
    return values;
}

// The shown text with the values put in: {} takes the next one, {N} the Nth.
std::string fill(const std::string& shown, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '{') {
            const std::size_t close = shown.find('}', i);
            const std::string inside = close == std::string::npos ? "x" : shown.substr(i + 1, close - i - 1);
            const bool numbered = !inside.empty() && std::all_of(inside.begin(), inside.end(),
                                                                 [](char c) { return c >= '0' && c <= '9'; });
            if (inside.empty() || numbered) {
                // Numbers count from one and do not move the running position. With the values '3'
                // and '10', '{2} of {1}' gives '10 of 3'.
                const std::size_t n = numbered ? std::stoul(inside) - 1 : next++;
                // A placeholder beyond the values found is dropped from the output. Values are not
                // scanned again, so braces inside them stay as they are.
                if (n < values.size()) out += values[n];
                i = close;
                continue;
            }
        }
        out += shown[i];
    }
    return out;
}

} // namespace

std::shared_ptr<const TextTables> TextTables::read(YamlNode languages, const SceneReader& project) {
    auto tables = std::make_shared<TextTables>();
    if (!languages) return tables;
    YamlNode key = languages.get("key"), files = languages.get("tables");
    if (!languages.isMap() || !key || !key.isScalar() || key.scalar().empty() || !files ||
        !files.isSequence())
        project.fail(languages, "", "",
                     "'languages:' with 'key:' (a preference key) and 'tables:' (a list of files)",
                     SceneReader::shown(languages));
    tables->key_ = std::string(key.scalar());
    for (YamlNode file : files.items()) {
        const std::filesystem::path path = project.path(file, "tables");
        YamlDocument doc = YamlDocument::parseFile(path, "text table");
        // Each table file gets its own reader, so errors from here on name that file and not the
        // project's.
        SceneReader reader(path, path.parent_path());
        YamlNode root = doc.root(), texts = root.get("texts");
        if (!root.isMap() || !root.get("language"))
            reader.fail(root, "", "", "'language:', a language index");
        const int language = reader.integer(root.get("language"), "", "language");
        if (tables->tables_.count(language))
            reader.fail(root.get("language"), "", "", "one table for each language",
                        "a second table for language " + std::to_string(language));
        if (!texts || !texts.isMap())
            reader.fail(texts ? texts : root, "", "", "'texts:', a map of English to shown texts");
        // Creates the table even when 'texts' is an empty map, so the language is still listed and
        // a second file for it is still refused.
        tables->tables_[language];
        for (auto [english, shown] : texts.pairs()) {
            if (!shown.isScalar()) reader.fail(shown, "", "", "a text", SceneReader::shown(shown));
            tables->add(language, std::string(english.scalar()), std::string(shown.scalar()));
        }
    }
    return tables;
}

void TextTables::add(int language, std::string english, std::string shown) {
    Table& t = tables_[language];
    std::vector<std::string> pieces = piecesOf(english);
    // One piece means no placeholder, so a direct look-up is enough. A repeated exact text
    // replaces the earlier one, while a repeated pattern is appended behind it.
    if (pieces.size() == 1)
        t.exact[std::move(english)] = std::move(shown);
    else
        t.patterns.push_back({std::move(pieces), std::move(shown), std::move(english)});
}

std::vector<int> TextTables::languages() const {
    std::vector<int> out;
    for (const auto& [language, table] : tables_)
        out.push_back(language);
    return out;
}

const TextTables::Table* TextTables::table(int language) const {
    auto it = tables_.find(language);
    return it == tables_.end() ? nullptr : &it->second;
}

std::optional<std::string> TextTables::find(const Table& t, std::string_view text) const {
    // Exact entries go first, so a text with its own translation is not caught by a pattern that
    // also fits. Among patterns the earliest added that fits wins, so a narrow one must come
    // before a broad one.
    if (auto it = t.exact.find(std::string(text)); it != t.exact.end()) return it->second;
    for (const Pattern& p : t.patterns)
        if (auto values = valuesIn(text, p.pieces)) return fill(p.shown, *values);
    return std::nullopt;
}

std::string TextTables::translate(std::string_view text, int language) const {
    const Table* t = table(language);
    if (!t || text.empty()) return std::string(text);
    // A text without a translation is returned unchanged, which callers cannot tell from a
    // translation equal to the English; has() answers that.
    return find(*t, text).value_or(std::string(text));
}

bool TextTables::has(std::string_view text, int language) const {
    const Table* t = table(language);
    return t && find(*t, text).has_value();
}

std::vector<std::string> TextTables::englishTexts() const {
    // The set merges texts that several languages share and gives them back sorted. Patterns
    // appear as written, with their {}.
    std::set<std::string> all;
    for (const auto& [language, t] : tables_) {
        for (const auto& [english, shown] : t.exact)
            all.insert(english);
        for (const Pattern& p : t.patterns)
            all.insert(p.english);
    }
    return {all.begin(), all.end()};
}

// The reference is good only while something still holds these tables; setCurrent() gives up the
// share held here.
const TextTables& TextTables::current() { return *currentTables(); }

void TextTables::setCurrent(std::shared_ptr<const TextTables> tables) {
    // Null becomes empty tables, which keeps the pointer that current() dereferences from ever
    // being null.
    currentTables() = tables ? std::move(tables) : std::make_shared<TextTables>();
}

} // namespace lr
