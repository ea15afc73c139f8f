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
//   nodes     20 bytes each, as the document holds them: kind (u8: 0 null, 1 scalar, 2 list,
//             3 map), 3 zero bytes, first, count (u32), line, column (i32)
//   items     u32 each
//   text      the scalars' bytes
//   checksum  u64, `ParsedEntry::Checksum` of every byte before it
// The parts after the header are the document's own arrays, so an entry is read straight into
// them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    // The most nodes, items or scalar bytes the parse of a text of that size can make: a header
    // claiming more is no entry for it.
    static std::uint64_t maxCount(std::size_t sourceBytes);

    // A 64-bit checksum of bytes given in any number of pieces: the same bytes give the same
    // value however they are cut, and a changed bit anywhere changes it.
    class Checksum {
      public:
        void add(std::string_view bytes);
        std::uint64_t value() const;

      private:
        static constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL;
        static constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
        static std::uint64_t round(std::uint64_t acc, std::uint64_t v);
        void block(const char* at);
        std::uint64_t lanes_[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
        char pending_[32] = {};
        std::size_t pendingSize_ = 0;
        std::uint64_t total_ = 0;
    };
    static std::uint64_t checksum(std::string_view bytes);

    // The entry of `doc`, parsed from `source`.
    static std::string encode(std::string_view source, const YamlDocument& doc);

    // Reads an entry in place: the header tells the parts' sizes, the caller reads the rest of
    // the entry into the parts, and finish() checks it all.
    class Reader {
      public:
        // `header` is the entry's first kHeaderSize bytes (or all of it, if it is shorter), and
        // `entrySize` its whole size.
        Reader(std::string_view header, std::size_t entrySize, std::string_view source);
        // False when the header is not one of this version for a text of that size, or does not
        // add up to the entry's size; the parts are then empty.
        bool fits() const { return fits_; }
        // Where the bytes after the header go, in order: source, nodes, items, text, checksum.
        std::array<std::span<char>, 5> parts();
        // The document, if what was read into the parts is a sound entry made from the text.
        std::optional<YamlDocument> finish();

      private:
        std::string_view source_;
        std::string header_;
        bool fits_ = false;
        std::string sourceCopy_;
        YamlDocument doc_;
        std::uint64_t checksum_ = 0;
    };

  private:
    using Node = YamlDocument::Node;
    using Kind = YamlDocument::Kind;
    static bool sound(const YamlDocument& doc);
};

} // namespace lr
