#include "platform/prefs/wal_check.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace lr {
namespace {

// The log's layout (sqlite.org/fileformat.html, "The Write-Ahead Log"): a 32-byte header, then
// frames of a 24-byte header and one page. Fields are big-endian; checksums are taken over
// 32-bit words in the order the header's magic names.
constexpr std::size_t kHeaderSize = 32, kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittle = 0x377f0682, kMagicBig = 0x377f0683;

std::uint32_t big(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t little(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

struct Checksum {
    bool bigWords;
    std::uint32_t s1 = 0, s2 = 0;
    void add(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            s1 += (bigWords ? big(p + i) : little(p + i)) + s2;
            s2 += (bigWords ? big(p + i + 4) : little(p + i + 4)) + s1;
        }
    }
};

} // namespace

std::optional<std::string> walLoss(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    std::array<unsigned char, kHeaderSize> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    const std::uint32_t magic = big(header.data());
    const std::uint32_t pageSize = big(header.data() + 8);
    const bool sizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    Checksum sum{magic == kMagicBig};
    sum.add(header.data(), 24);
    const bool headerOk = (magic == kMagicLittle || magic == kMagicBig) && sizeOk &&
                          sum.s1 == big(header.data() + 24) && sum.s2 == big(header.data() + 28);
    std::vector<unsigned char> frame(kFrameHeaderSize + (sizeOk ? pageSize : 0));
    if (!headerOk) {
        // Every frame behind a damaged header is dropped: a loss if the log holds any.
        if (!sizeOk ||
            !in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())))
            return std::nullopt;
        return std::string("its header is damaged, so every frame in it is lost with the values they wrote");
    }
    const std::uint32_t salt1 = big(header.data() + 16), salt2 = big(header.data() + 20);
    std::uint64_t index = 0, brokenAt = 0, lostFrames = 0, lostCommits = 0;
    while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        ++index;
        const unsigned char* f = frame.data();
        // Frames of another salt are left from before the log last started over: not this log's.
        if (big(f + 8) != salt1 || big(f + 12) != salt2) {
            if (!brokenAt) break;
            continue;
        }
        if (brokenAt) {
            ++lostFrames;
            if (big(f + 4) != 0) ++lostCommits; // a commit frame holds the store's size after it
            continue;
        }
        sum.add(f, 8);
        sum.add(f + kFrameHeaderSize, pageSize);
        if (sum.s1 != big(f + 16) || sum.s2 != big(f + 20)) {
            brokenAt = index;
            lostFrames = 1;
            lostCommits = big(f + 4) != 0 ? 1 : 0;
        }
    }
    if (lostCommits == 0) return std::nullopt; // at most a transaction cut short
    return std::to_string(lostCommits) + (lostCommits == 1 ? " commit" : " commits") + " (" +
           std::to_string(lostFrames) + (lostFrames == 1 ? " frame" : " frames") + ") from frame " +
           std::to_string(brokenAt) + " on are lost with the values they wrote";
}

} // namespace lr
