#include "platform/scene/parsed_entry.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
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

// Copies bytes or a number to `at`, returning where the next one goes.
char* put(char* at, const void* bytes, std::size_t size) {
    if (size) std::memcpy(at, bytes, size);
    return at + size;
}

template <class T> char* put(char* at, T v) { return put(at, &v, sizeof v); }

template <class T> std::span<char> bytesOf(T& container) {
    return {reinterpret_cast<char*>(container.data()), container.size() * sizeof(container[0])};
}

} // namespace

// ---- the checksum: four lanes of multiply-rotate rounds over 32-byte blocks, then the tail a
// word and a byte at a time, and a final mix ----

std::uint64_t ParsedEntry::Checksum::round(std::uint64_t acc, std::uint64_t v) {
    return std::rotl(acc + v * kP2, 31) * kP1;
}

void ParsedEntry::Checksum::block(const char* at) {
    for (int j = 0; j < 4; ++j)
        lanes_[j] = round(lanes_[j], load<std::uint64_t>(at + 8 * j));
}

void ParsedEntry::Checksum::add(std::string_view bytes) {
    if (bytes.empty()) return; // an empty part may have no address at all
    total_ += bytes.size();
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(bytes.size(), sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes.data(), taken);
        pendingSize_ += taken;
        bytes.remove_prefix(taken);
        if (pendingSize_ < sizeof pending_) return;
        block(pending_);
        pendingSize_ = 0;
    }
    for (; bytes.size() >= sizeof pending_; bytes.remove_prefix(sizeof pending_))
        block(bytes.data());
    std::memcpy(pending_, bytes.data(), bytes.size());
    pendingSize_ = bytes.size();
}

std::uint64_t ParsedEntry::Checksum::value() const {
    std::uint64_t h = kP3;
    if (total_ >= sizeof pending_) {
        h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
            std::rotl(lanes_[3], 18);
        for (std::uint64_t l : lanes_)
            h = (h ^ round(0, l)) * kP1 + kP3;
    }
    h += total_;
    std::size_t i = 0;
    for (; i + 8 <= pendingSize_; i += 8)
        h = std::rotl(h ^ round(0, load<std::uint64_t>(pending_ + i)), 27) * kP1 + kP3;
    for (; i < pendingSize_; ++i)
        h = std::rotl(h ^ (static_cast<std::uint8_t>(pending_[i]) * kP3), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

std::uint64_t ParsedEntry::checksum(std::string_view bytes) {
    Checksum c;
    c.add(bytes);
    return c.value();
}

// ---- writing ----

std::string ParsedEntry::encode(std::string_view source, const YamlDocument& doc) {
    static_assert(std::is_trivially_copyable_v<Node> && sizeof(Node) == kNodeSize &&
                      offsetof(Node, kind) == 0 && offsetof(Node, first) == 4 && offsetof(Node, count) == 8 &&
                      offsetof(Node, mark) == 12 && sizeof(YamlMark) == 8,
                  "an entry's node records are the document's nodes as they are in memory");
    std::string out(kHeaderSize + source.size() + doc.nodes_.size() * kNodeSize +
                        doc.items_.size() * sizeof(std::uint32_t) + doc.text_.size() + kChecksumSize,
                    '\0');
    char* at = out.data();
    at = put(at, kMagic, sizeof kMagic);
    for (std::size_t v : {std::size_t{kVersion}, source.size(), doc.nodes_.size(), doc.items_.size(),
                          doc.text_.size(), std::size_t{doc.root_}, std::size_t{doc.hasRoot_}})
        at = put(at, static_cast<std::uint32_t>(v));
    at = put(at, source.data(), source.size());
    // Field by field, so that the padding after the kind is written as zeros.
    for (const Node& n : doc.nodes_) {
        at = put(at, static_cast<std::uint8_t>(n.kind));
        at += 3;
        at = put(at, n.first);
        at = put(at, n.count);
        at = put(at, n.mark);
    }
    at = put(at, doc.items_.data(), doc.items_.size() * sizeof(std::uint32_t));
    at = put(at, doc.text_.data(), doc.text_.size());
    put(at, checksum(std::string_view(out.data(), static_cast<std::size_t>(at - out.data()))));
    return out;
}

// ---- reading ----

// A text of n bytes makes at most about one node and two items a byte ("{a,b}": five nodes and
// four items from five bytes) and at most 1.5 bytes of scalars a byte (the escape "\\L" is three
// bytes of UTF-8; UTF-16 text is at least two bytes a character). Twice the size bounds all three.
std::uint64_t ParsedEntry::maxCount(std::size_t sourceBytes) { return 2 * std::uint64_t{sourceBytes} + 16; }

ParsedEntry::Reader::Reader(std::string_view header, std::size_t entrySize, std::string_view source)
    : source_(source), header_(header.substr(0, kHeaderSize)) {
    if (header_.size() < kHeaderSize || std::memcmp(header_.data(), kMagic, sizeof kMagic) != 0 ||
        load<std::uint32_t>(header_.data() + kVersionAt) != kVersion ||
        load<std::uint32_t>(header_.data() + kSourceSizeAt) != source.size())
        return;
    const auto nodes = load<std::uint32_t>(header_.data() + kNodesAt);
    const auto items = load<std::uint32_t>(header_.data() + kItemsAt);
    const auto text = load<std::uint32_t>(header_.data() + kTextAt);
    // Nothing is sized from the header beyond what the text could have made: an entry claiming
    // more (a sparse file of any size) is a miss before anything is allocated.
    const std::uint64_t most = maxCount(source.size());
    if (nodes > most || items > most || text > most) return;
    const std::uint64_t size = kHeaderSize + std::uint64_t{source.size()} + std::uint64_t{nodes} * kNodeSize +
                               std::uint64_t{items} * sizeof(std::uint32_t) + text + kChecksumSize;
    if (size != entrySize) return;
    fits_ = true;
    sourceCopy_.resize(source.size());
    doc_.nodes_.resize(nodes);
    doc_.items_.resize(items);
    doc_.text_.resize(text);
}

std::array<std::span<char>, 5> ParsedEntry::Reader::parts() {
    return {std::span<char>(sourceCopy_), bytesOf(doc_.nodes_), bytesOf(doc_.items_),
            std::span<char>(doc_.text_),
            std::span<char>(reinterpret_cast<char*>(&checksum_), fits_ ? sizeof checksum_ : 0)};
}

std::optional<YamlDocument> ParsedEntry::Reader::finish() {
    if (!fits_) return std::nullopt;
    Checksum sum;
    sum.add(header_);
    const auto read = parts();
    for (std::size_t i = 0; i + 1 < read.size(); ++i) // all but the checksum itself
        sum.add({read[i].data(), read[i].size()});
    if (sum.value() != checksum_ || sourceCopy_ != source_) return std::nullopt;
    const auto root = load<std::uint32_t>(header_.data() + kRootAt);
    const auto hasRoot = load<std::uint32_t>(header_.data() + kHasRootAt);
    if (hasRoot > 1) return std::nullopt;
    doc_.root_ = root;
    doc_.hasRoot_ = hasRoot == 1;
    if (!sound(doc_)) return std::nullopt;
    return std::move(doc_);
}

// What holds for every parsed document, so that readers walking an entry's document always end:
// every node's range lies in its array, every item names a node, map keys are text, and walked
// from the root with aliases expanded, lists and maps nest at most kMaxDepth deep and add up to at
// most kMaxAliasNodes more nodes than the document holds. A loop would nest without end, so it
// fails the walk too.
bool ParsedEntry::sound(const YamlDocument& doc) {
    const std::vector<Node>& nodes = doc.nodes_;
    const std::vector<std::uint32_t>& items = doc.items_;
    for (const Node& n : nodes) {
        if (n.mark.line < 0 || n.mark.column < 0) return false;
        const std::uint64_t end = std::uint64_t{n.first} + n.count;
        switch (n.kind) {
        case Kind::Null:
            if (n.first != 0 || n.count != 0) return false;
            break;
        case Kind::Scalar:
            if (end > doc.text_.size()) return false;
            break;
        case Kind::Map:
            if (n.count % 2 != 0) return false;
            [[fallthrough]];
        case Kind::Sequence:
            if (end > items.size()) return false;
            break;
        default:
            return false;
        }
    }
    for (std::uint32_t item : items)
        if (item >= nodes.size()) return false;
    if (!doc.hasRoot_) return doc.root_ == 0;
    if (doc.root_ >= nodes.size()) return false;

    struct Open {
        std::uint32_t node, next;
    };
    std::vector<Open> open;
    open.reserve(YamlDocument::kMaxDepth);
    const std::uint64_t limit = nodes.size() + YamlDocument::kMaxAliasNodes;
    std::uint64_t walked = 0;
    const auto enter = [&](std::uint32_t i) {
        const Node& n = nodes[i];
        if (++walked > limit) return false;
        if ((n.kind != Kind::Sequence && n.kind != Kind::Map) || n.count == 0) return true;
        if (open.size() == static_cast<std::size_t>(YamlDocument::kMaxDepth)) return false;
        if (n.kind == Kind::Map)
            for (std::uint32_t k = n.first; k < n.first + n.count; k += 2)
                if (nodes[items[k]].kind != Kind::Scalar) return false;
        open.push_back({i, 0});
        return true;
    };
    if (!enter(doc.root_)) return false;
    while (!open.empty()) {
        const Node& n = nodes[open.back().node];
        if (open.back().next == n.count) {
            open.pop_back();
            continue;
        }
        const std::uint32_t item = items[n.first + open.back().next++];
        if (!enter(item)) return false;
    }
    return true;
}

} // namespace lr
