#pragma once
// SQLite replays a write-ahead log up to its first frame that fails its checksum and drops the
// rest without a word. After a crash the dropped rest is at most the one transaction that was
// being written; a damaged log can drop transactions that were committed. This tells the two
// apart before the store opens, so the loss is reported.
#include <filesystem>
#include <optional>
#include <string>

namespace lr {

// When the log `wal` holds committed transactions past a damaged frame (or has a damaged header
// over frames), what is lost: "2 commits (5 frames) from frame 3 on are lost with the values
// they wrote"; none for a sound log, a log cut short inside its last transaction, or no log.
std::optional<std::string> walLoss(const std::filesystem::path& wal);

} // namespace lr
