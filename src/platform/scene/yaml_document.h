#pragma once
// A YAML document read whole into a compact tree of scalars, lists and maps, each node with its
// place in the file. The parse itself checks what holds for every scene and project file, so a
// bad file stops at its first fault and the readers above never walk anything unbounded:
// - map keys are scalars, each once per map;
// - lists and maps nest at most `kMaxDepth` levels, with aliases expanded;
// - an alias names an anchor that is complete (an anchor cannot contain itself), and aliases
//   add at most `kMaxAliasNodes` nodes to the document, however they nest.
// An alias shares its anchor's node: nothing is copied.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_error.h"

namespace lr {

class YamlDocument;

class YamlNode {
  public:
    YamlNode() = default;

    // False for an absent node (a missing key, an empty file).
    explicit operator bool() const { return doc_ != nullptr; }
    bool isNull() const; // `~`, `null` or nothing written
    bool isScalar() const;
    bool isSequence() const;
    bool isMap() const;
    YamlMark mark() const;

    std::string_view scalar() const;          // a scalar's text; empty for other nodes
    std::size_t size() const;                 // items of a list, pairs of a map, else 0
    YamlNode operator[](std::size_t i) const; // a list's item
    YamlNode key(std::size_t i) const;        // a map's pair
    YamlNode value(std::size_t i) const;
    YamlNode get(std::string_view key) const; // a map's value for a key; absent when there is none

    struct Pair;
    class Items;
    class Pairs;
    Items items() const; // a list's items
    Pairs pairs() const; // a map's pairs, in file order

  private:
    friend class YamlDocument;
    YamlNode(const YamlDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}
    const YamlDocument* doc_ = nullptr;
    std::uint32_t index_ = 0;
};

struct YamlNode::Pair {
    YamlNode key, value;
};

// The ranges hold their node by value, so `for (auto e : n.get("k").items())` is safe.
template <class Self, class T> class YamlRange {
  public:
    explicit YamlRange(YamlNode node) : node_(node) {}
    struct iterator {
        YamlNode node;
        std::size_t i;
        T operator*() const { return Self::at(node, i); }
        iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i != o.i; }
    };
    iterator begin() const { return {node_, 0}; }
    iterator end() const { return {node_, node_.size()}; }

  private:
    YamlNode node_;
};

class YamlNode::Items : public YamlRange<Items, YamlNode> {
  public:
    using YamlRange::YamlRange;
    static YamlNode at(YamlNode n, std::size_t i) { return n[i]; }
};

class YamlNode::Pairs : public YamlRange<Pairs, Pair> {
  public:
    using YamlRange::YamlRange;
    static Pair at(YamlNode n, std::size_t i) { return {n.key(i), n.value(i)}; }
};

inline YamlNode::Items YamlNode::items() const { return Items(*this); }
inline YamlNode::Pairs YamlNode::pairs() const { return Pairs(*this); }

// Told how far a parse has read: bytes of the text consumed so far, and the text's size. It is
// told every `YamlDocument::kProgressStep` bytes or so and once at the end; it may throw to stop
// the parse.
using ParseProgress = std::function<void(std::size_t done, std::size_t total)>;

class YamlDocument {
  public:
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kProgressStep = 16 * 1024;
    static constexpr std::uint64_t kMaxAliasNodes = 1'000'000;

    YamlDocument() = default;
    YamlDocument(YamlDocument&&) = default;
    YamlDocument& operator=(YamlDocument&&) = default;

    // Reads the first document of `text`; `file` names it in errors. Throws SceneError.
    static YamlDocument parse(std::string_view text, const std::string& file,
                              const ParseProgress& progress = {});
    // Reads and parses a plain file; `what` names it in errors ("scene file"). With a parsed-file
    // cache set (platform/scene/parsed_cache.h), a file read before unchanged comes from its entry
    // there, telling `progress` once that it is all done.
    static YamlDocument parseFile(const std::filesystem::path& file, const std::string& what,
                                  const ParseProgress& progress = {});

    YamlNode root() const { return hasRoot_ ? YamlNode(this, root_) : YamlNode(); }

  private:
    friend class YamlNode;
    friend class YamlParse;
    friend class ParsedEntry;
    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
    struct Node {
        Kind kind;
        std::uint32_t first; // scalars: offset in text_; lists and maps: offset in items_
        std::uint32_t count; // scalars: length; lists: items; maps: 2 x pairs (key, value, ...)
        YamlMark mark;
    };
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> items_;
    std::string text_;
    std::uint32_t root_ = 0;
    bool hasRoot_ = false;
};

} // namespace lr
