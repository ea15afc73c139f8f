#pragma once
// Parsed scene and project files kept on disk (platform/scene/parsed_entry.h), so that a file
// read again unchanged skips its parse. One entry a source file, named by a hash of its absolute
// path: a changed file overwrites its own entry, so entries never pile up. An entry is used only
// for the very bytes it was made from, and anything wrong with one makes it a miss: the file is
// parsed as usual and the entry written again. Nothing of it ever fails a load: an entry that
// cannot be written (no home, a read-only or full disk) is simply not kept.
//
// The folder is one setting for the whole process, unset by default (no cache); the game's
// commands set it at start. Safe to use from several threads and several processes at once:
// an entry is written to a temporary file beside it and renamed into place.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/scene/yaml_document.h"

namespace lr::parsed_cache {

// Files smaller than this are parsed every time. Reading a kept entry beats parsing at any size,
// but writing one costs about as much as parsing 4 to 8 KB: from 8 KB a file's first read from
// its entry pays the write back, and below it tens of microseconds a read are all there is to
// win (bench/parsed_cache_bench.cpp, docs/performance.md).
constexpr std::size_t kMinSourceSize = 8 * 1024;

// Where entries are kept; empty switches the cache off.
void setFolder(std::filesystem::path folder);
std::filesystem::path folder();

// The entry for a source file of `size` bytes; empty when there is no folder or the file is too
// small to be worth one.
std::filesystem::path entryFor(const std::filesystem::path& source, std::size_t size);
// The document kept in `entry` for a file whose text is `source`, if there is a sound one.
std::optional<YamlDocument> load(const std::filesystem::path& entry, std::string_view source);
// Keeps `doc`, parsed from `source`, in `entry`, replacing what was there.
void store(const std::filesystem::path& entry, std::string_view source, const YamlDocument& doc);

} // namespace lr::parsed_cache
