#include "platform/scene/parsed_entry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace lr {
namespace {

constexpr char kMagic[8] = {'l', 'r', 'p', 'a', 'r', 's', 'e', 'd'};
constexpr std::size_t kChecksumSize = sizeof(std::uint64_t);

template <class T> T load(const char* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class T> void append(std::string& out, T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

struct Counts {
    std::uint32_t nodes, items, text, root, hasRoot;
};

Counts countsIn(const char* header) {
    return {load<std::uint32_t>(header + ParsedEntry::kNodesAt),
            load<std::uint32_t>(header + ParsedEntry::kItemsAt),
            load<std::uint32_t>(header + ParsedEntry::kTextAt),
            load<std::uint32_t>(header + ParsedEntry::kRootAt),
            load<std::uint32_t>(header + ParsedEntry::kHasRootAt)};
}

} // namespace

std::uint64_t ParsedEntry::checksum(std::string_view bytes) {
    // Four lanes of multiply-rotate rounds, 8 bytes a lane, then the tail a word and a byte at a
    // time, and a final mix: a changed bit anywhere changes the result.
    constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL;
    constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
    const auto round = [](std::uint64_t acc, std::uint64_t v) { return std::rotl(acc + v * kP2, 31) * kP1; };
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::uint64_t h = kP3;
    if (n >= 32) {
        std::uint64_t lane[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
        for (; i + 32 <= n; i += 32)
            for (int j = 0; j < 4; ++j)
                lane[j] = round(lane[j], load<std::uint64_t>(p + i + 8 * j));
        h = std::rotl(lane[0], 1) + std::rotl(lane[1], 7) + std::rotl(lane[2], 12) + std::rotl(lane[3], 18);
        for (std::uint64_t l : lane)
            h = (h ^ round(0, l)) * kP1 + kP3;
    }
    h += n;
    for (; i + 8 <= n; i += 8)
        h = std::rotl(h ^ round(0, load<std::uint64_t>(p + i)), 27) * kP1 + kP3;
    for (; i < n; ++i)
        h = std::rotl(h ^ (static_cast<std::uint8_t>(p[i]) * kP3), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

// Reads the records into `nodes`, checking each node's kind and that its range lies in the arrays.
bool ParsedEntry::readNodes(const char* at, std::uint32_t items, std::uint32_t text,
                            std::vector<Node>& nodes) {
    for (Node& n : nodes) {
        const auto kind = load<std::uint32_t>(at);
        const auto first = load<std::uint32_t>(at + 4);
        const auto count = load<std::uint32_t>(at + 8);
        const YamlMark mark{load<std::int32_t>(at + 12), load<std::int32_t>(at + 16)};
        at += ParsedEntry::kNodeSize;
        if (mark.line < 0 || mark.column < 0) return false;
        const std::uint64_t end = std::uint64_t{first} + count;
        switch (kind) {
        case static_cast<std::uint32_t>(Kind::Null):
            if (first != 0 || count != 0) return false;
            break;
        case static_cast<std::uint32_t>(Kind::Scalar):
            if (end > text) return false;
            break;
        case static_cast<std::uint32_t>(Kind::Map):
            if (count % 2 != 0) return false;
            [[fallthrough]];
        case static_cast<std::uint32_t>(Kind::Sequence):
            if (end > items) return false;
            break;
        default:
            return false;
        }
        n = {static_cast<Kind>(kind), first, count, mark};
    }
    return true;
}

// What holds for every parsed document, so that readers walking an entry's document always end:
// every item names a node, every map key is text, and the tree is finite and bounded as the parse
// bounds it. A parse moves a list's or map's items into `items` when it closes, after those of
// everything inside it (aliased nodes included, as they are complete before they are named), so
// the non-empty lists and maps tile `items` in that order, and each one's items name only nodes
// whose own items came before. Walking them in that order finds a loop as an item not yet seen,
// and gives each node its height and its size with aliases expanded.
bool ParsedEntry::wellFormed(const std::vector<Node>& nodes, const std::vector<std::uint32_t>& items,
                             std::uint32_t root, bool hasRoot) {
    const auto isContainer = [](const Node& n) { return n.kind == Kind::Sequence || n.kind == Kind::Map; };
    for (std::uint32_t item : items)
        if (item >= nodes.size()) return false;
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> startingAt(items.size(), kNone);
    std::size_t filled = 0;
    for (std::uint32_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (!isContainer(n) || n.count == 0) continue;
        if (startingAt[n.first] != kNone) return false;
        startingAt[n.first] = i;
        ++filled;
        if (n.kind == Kind::Map)
            for (std::uint32_t k = n.first; k < n.first + n.count; k += 2)
                if (nodes[items[k]].kind != Kind::Scalar) return false;
    }
    // Height in lists and maps, and size in nodes; 0 for a list or map not yet reached.
    const std::uint64_t maxSize = nodes.size() + YamlDocument::kMaxAliasNodes;
    std::vector<std::uint32_t> height(nodes.size(), 0);
    std::vector<std::uint64_t> size(nodes.size(), 0);
    for (std::uint32_t i = 0; i < nodes.size(); ++i)
        if (!isContainer(nodes[i]) || nodes[i].count == 0) {
            height[i] = isContainer(nodes[i]) ? 1 : 0;
            size[i] = 1;
        }
    std::size_t walked = 0;
    for (std::size_t at = 0; at < items.size(); ++walked) {
        const std::uint32_t c = startingAt[at];
        if (c == kNone) return false;
        const Node& n = nodes[c];
        std::uint32_t h = 0;
        std::uint64_t s = 1;
        for (std::uint32_t k = n.first; k < n.first + n.count; ++k) {
            const std::uint32_t item = items[k];
            if (size[item] == 0) return false;
            h = std::max(h, height[item]);
            s = std::min(s + size[item], maxSize + 1);
        }
        height[c] = h + 1;
        size[c] = s;
        if (height[c] > static_cast<std::uint32_t>(YamlDocument::kMaxDepth)) return false;
        at += n.count;
    }
    if (walked != filled) return false;
    if (!hasRoot) return root == 0;
    return root < nodes.size() && size[root] <= maxSize;
}

std::string ParsedEntry::encode(std::string_view source, const YamlDocument& doc) {
    std::string out;
    out.reserve(kHeaderSize + source.size() + doc.nodes_.size() * kNodeSize +
                doc.items_.size() * sizeof(std::uint32_t) + doc.text_.size() + kChecksumSize);
    out.append(kMagic, sizeof kMagic);
    for (std::size_t v : {std::size_t{kVersion}, source.size(), doc.nodes_.size(), doc.items_.size(),
                          doc.text_.size(), std::size_t{doc.root_}, std::size_t{doc.hasRoot_}})
        append(out, static_cast<std::uint32_t>(v));
    out.append(source);
    for (const Node& n : doc.nodes_) {
        append(out, static_cast<std::uint32_t>(n.kind));
        append(out, n.first);
        append(out, n.count);
        append(out, std::int32_t{n.mark.line});
        append(out, std::int32_t{n.mark.column});
    }
    const std::size_t itemsAt = out.size();
    out.resize(itemsAt + doc.items_.size() * sizeof(std::uint32_t));
    if (!doc.items_.empty()) std::memcpy(out.data() + itemsAt, doc.items_.data(), out.size() - itemsAt);
    out.append(doc.text_);
    append(out, checksum(out));
    return out;
}

std::size_t ParsedEntry::sizeFromHeader(std::string_view header, std::string_view source) {
    if (header.size() < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0 ||
        load<std::uint32_t>(header.data() + kVersionAt) != kVersion ||
        load<std::uint32_t>(header.data() + kSourceSizeAt) != source.size())
        return 0;
    const Counts c = countsIn(header.data());
    const std::uint64_t size = kHeaderSize + std::uint64_t{source.size()} +
                               std::uint64_t{c.nodes} * kNodeSize +
                               std::uint64_t{c.items} * sizeof(std::uint32_t) + c.text + kChecksumSize;
    return size <= std::numeric_limits<std::size_t>::max() ? static_cast<std::size_t>(size) : 0;
}

std::optional<YamlDocument> ParsedEntry::decode(std::string_view entry, std::string_view source) {
    const std::size_t size = sizeFromHeader(entry, source);
    if (size == 0 || size != entry.size()) return std::nullopt;
    const std::size_t body = size - kChecksumSize;
    if (load<std::uint64_t>(entry.data() + body) != checksum(entry.substr(0, body))) return std::nullopt;
    if (entry.substr(kHeaderSize, source.size()) != source) return std::nullopt;
    const Counts c = countsIn(entry.data());
    if (c.hasRoot > 1) return std::nullopt;

    YamlDocument doc;
    const char* at = entry.data() + kHeaderSize + source.size();
    doc.nodes_.resize(c.nodes);
    if (!readNodes(at, c.items, c.text, doc.nodes_)) return std::nullopt;
    at += std::size_t{c.nodes} * kNodeSize;
    doc.items_.resize(c.items);
    if (c.items) std::memcpy(doc.items_.data(), at, std::size_t{c.items} * sizeof(std::uint32_t));
    at += std::size_t{c.items} * sizeof(std::uint32_t);
    if (!wellFormed(doc.nodes_, doc.items_, c.root, c.hasRoot == 1)) return std::nullopt;
    doc.text_.assign(at, c.text);
    doc.root_ = c.root;
    doc.hasRoot_ = c.hasRoot == 1;
    return doc;
}

} // namespace lr
