// Parsed-file cache entries: any bytes are read from a file as the entry of the text they say
// they were made from, once as they are, once with their checksum made right, so that the
// checks behind the checksum are reached too, and once grown (sparsely, with zeros) to the size
// their header claims, so that a header claiming any counts at all is tried on a file that has
// room for them. A document may come back only for that very text,
// never for another, and every document that comes back is walked whole: it must never crash,
// hang or leak.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/scene/parsed_cache.h"
#include "platform/scene/parsed_entry.h"
#include "platform/scene/yaml_document.h"

namespace {

// Visits every node as a reader would, aliases expanded; the count keeps the walk from being
// optimised away.
std::size_t walk(lr::YamlNode n) {
    std::size_t seen = 1 + n.scalar().size() + static_cast<std::size_t>(n.mark().line >= 0);
    for (std::size_t i = 0; i < n.size(); ++i)
        seen += n.isMap() ? walk(n.key(i)) + walk(n.value(i)) : walk(n[i]);
    return seen;
}

void check(const std::string& entry, const std::string& source, std::uint64_t grownTo = 0) {
    static const std::filesystem::path file = lr::fuzz::scratchPath("parsed-entry");
    lr::fuzz::writeFile(file, reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size());
    if (grownTo > entry.size()) {
        std::error_code ec;
        std::filesystem::resize_file(file, grownTo, ec);
        if (ec) return;
    }
    std::optional<lr::YamlDocument> doc = lr::parsed_cache::load(file, source);
    if (!doc) return;
    volatile std::size_t seen = walk(doc->root());
    (void)seen;
    // The same entry read for any other text is nothing.
    std::string other = source.empty() ? "#" : source;
    if (!source.empty()) other.back() ^= 1;
    if (lr::parsed_cache::load(file, other)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string entry(reinterpret_cast<const char*>(data), size);
    std::uint32_t sourceSize = 0;
    if (size >= lr::ParsedEntry::kHeaderSize)
        std::memcpy(&sourceSize, entry.data() + lr::ParsedEntry::kSourceSizeAt, sizeof sourceSize);
    const std::size_t sourceAt = std::min(size, lr::ParsedEntry::kHeaderSize);
    const std::string source = entry.substr(sourceAt, std::min<std::size_t>(sourceSize, size - sourceAt));
    check(entry, source);
    if (size >= lr::ParsedEntry::kHeaderSize + sizeof(std::uint64_t)) {
        const std::size_t body = size - sizeof(std::uint64_t);
        const std::uint64_t sum = lr::ParsedEntry::checksum(std::string_view(entry).substr(0, body));
        std::memcpy(entry.data() + body, &sum, sizeof sum);
        check(entry, source);
    }
    // What the header's counts add up to, as a sparse file of that size (a terabyte at most,
    // what a file system holds as holes).
    if (size >= lr::ParsedEntry::kHeaderSize) {
        const auto at = [&](std::size_t offset) {
            std::uint32_t v = 0;
            std::memcpy(&v, entry.data() + offset, sizeof v);
            return std::uint64_t{v};
        };
        const std::uint64_t claimed = lr::ParsedEntry::kHeaderSize + at(lr::ParsedEntry::kSourceSizeAt) +
                                      at(lr::ParsedEntry::kNodesAt) * lr::ParsedEntry::kNodeSize +
                                      at(lr::ParsedEntry::kItemsAt) * 4 + at(lr::ParsedEntry::kTextAt) +
                                      sizeof(std::uint64_t);
        if (claimed > size && claimed <= (std::uint64_t{1} << 40)) check(entry, source, claimed);
    }
    return 0;
}
