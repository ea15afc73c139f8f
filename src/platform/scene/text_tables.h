#pragma once
// The texts a player reads, in every language the project has a table for. Scenes and the game's
// code write their texts in English; a table gives, for one language, the text to show in place
// of each English one. An English text may hold {} where a value goes ("Best {}%"): the table's
// text then takes the same values, in order at its own {} or by number at {1}, {2} ...
//
// The project names the tables and the preference key that holds the player's language:
//
//     languages:
//       key: language
//       tables: [texts/thai.yaml, texts/vietnamese.yaml]
//
// and each table file says which language index it is for and holds its texts:
//
//     language: 2
//     texts:
//       "Retry": "ลองใหม่"
//       "Best {}%": "ดีที่สุด {}%"
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lr {

class YamlNode;
class SceneReader;

class TextTables {
  public:
    // The `languages:` entry of a project file (absent: no tables). Throws SceneError, with the
    // file and line, for a table that cannot be read.
    static std::shared_ptr<const TextTables> read(YamlNode languages, const SceneReader& project);

    // The preference key that holds the language index; empty when the project has no tables.
    const std::string& key() const { return key_; }
    // The language indices that have a table, in ascending order.
    std::vector<int> languages() const;
    // `text` as a player of `language` reads it: the table's text, or `text` itself when the
    // language or the text has no entry.
    std::string translate(std::string_view text, int language) const;
    // Whether `language`'s table has an entry for `text` (as it stands or by a pattern).
    bool has(std::string_view text, int language) const;
    // Every English text the tables of all languages know, patterns as written.
    std::vector<std::string> englishTexts() const;

    void add(int language, std::string english, std::string shown);
    void setKey(std::string key) { key_ = std::move(key); }

    // The tables of the project that runs now; empty ones before any.
    static const TextTables& current();
    static void setCurrent(std::shared_ptr<const TextTables> tables);

  private:
    struct Pattern {
        std::vector<std::string> pieces; // the text around the {}s: one more than values
        std::string shown;
        std::string english;
    };
    struct Table {
        std::unordered_map<std::string, std::string> exact;
        std::vector<Pattern> patterns;
    };
    const Table* table(int language) const;
    std::optional<std::string> find(const Table& t, std::string_view text) const;

    std::string key_;
    std::map<int, Table> tables_;
};

} // namespace lr
