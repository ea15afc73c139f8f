#pragma once
// A parsed YAML file as bytes, to be kept on disk and read back instead of parsing the file
// again. An entry holds the file's own text, so it only ever stands for those exact bytes, and it
// is checked whole before use: a damaged, stale or foreign entry reads as nothing, never as a
// wrong document.
//
// The bytes, integers in the machine's own order:
//   header    "lrparsed", then u32 each: version, source bytes, nodes, items, text bytes, root,
//             has a root (0 or 1)
//   source    the file's text
//   nodes     20 bytes each: kind (u32: 0 null, 1 scalar, 2 list, 3 map), first, count (u32),
//             line, column (i32)
//   items     u32 each
//   text      the scalars' bytes
//   checksum  u64, `ParsedEntry::checksum` of every byte before it
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/yaml_document.h"

namespace lr {

class ParsedEntry {
  public:
    // Bumped whenever the layout above or what a document's arrays mean changes.
    static constexpr std::uint32_t kVersion = 1;
    // Where the header's fields are.
    static constexpr std::size_t kVersionAt = 8;
    static constexpr std::size_t kSourceSizeAt = 12;
    static constexpr std::size_t kNodesAt = 16;
    static constexpr std::size_t kItemsAt = 20;
    static constexpr std::size_t kTextAt = 24;
    static constexpr std::size_t kRootAt = 28;
    static constexpr std::size_t kHasRootAt = 32;
    static constexpr std::size_t kHeaderSize = 36;
    static constexpr std::size_t kNodeSize = 20;

    // The entry of `doc`, parsed from `source`.
    static std::string encode(std::string_view source, const YamlDocument& doc);
    // The document of an entry made from `source`; nothing when the entry is damaged, of another
    // version or made from any other text.
    static std::optional<YamlDocument> decode(std::string_view entry, std::string_view source);
    // The whole size an entry for `source` says it has, read from its first kHeaderSize bytes;
    // 0 when those are not an entry of this version for a text of that size.
    static std::size_t sizeFromHeader(std::string_view header, std::string_view source);
    static std::uint64_t checksum(std::string_view bytes);

  private:
    using Node = YamlDocument::Node;
    using Kind = YamlDocument::Kind;
    static bool readNodes(const char* at, std::uint32_t items, std::uint32_t text, std::vector<Node>& nodes);
    static bool wellFormed(const std::vector<Node>& nodes, const std::vector<std::uint32_t>& items,
                           std::uint32_t root, bool hasRoot);
};

} // namespace lr
