// Parsed files kept in the cache folder: a kept file reads back as its parse, and an edited file,
// a damaged entry, a file with a YAML error or a folder that cannot be written never changes
// what a load gives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "platform/scene/parsed_cache.h"
#include "platform/scene/parsed_entry.h"
#include "platform/scene/yaml_document.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;

// Every kind of node: nulls written three ways, quoted, folded and literal text, anchors shared
// by aliases, nested and empty lists and maps; `objects` repeats to make the file large.
std::string variedYaml(int objects, const std::string& tag = "Wall") {
    // `tag` goes into the text at one place, so two tags of the same length give files of the same
    // size that differ only there.
    std::string y = "name: sample\n"
                    "settings: {gravity: [0, -9.8, 0], empty: , quoted: \"a\\tb\\u00e9\", single: 'it''s'}\n"
                    "shared:\n  base: &base {tag: " +
                    tag +
                    ", layer: ~}\n  list: &list [1, [2, [3]], {}, []]\n"
                    "block: |\n  line one\n    indented\n"
                    "objects:\n";
    // Each object names the same two anchors again, so the nodes under `base` and `list` are
    // reached by many paths, while the names and the folded text differ from object to object.
    for (int i = 0; i < objects; ++i)
        y += "  - name: O" + std::to_string(i) +
             "\n    base: *base\n    values: *list\n    note: >\n      folded " + std::to_string(i) +
             "\n      text\n    nothing: null\n    flow: [a, {b: c}, ~]\n";
    return y;
}

// A file of comments only: large, and no document in it.
std::string commentsOnly() {
    std::string y;
    // A line is 37 bytes, so the loop stops after 554 lines at 20498 bytes. The text has to reach
    // the size from which files are kept, or the test that reads it back would find no entry.
    while (y.size() < 20 * 1024)
        y += "# nothing but a comment on this line\n";
    return y;
}

// Walks both trees in step. A failed ASSERT leaves only the current call, so after one difference
// the callers go on with the siblings and may report more. `where` is the path taken: the value of
// the root's entry 2 is "/2/" and its key "/2/key".
void expectSameTree(YamlNode a, YamlNode b, const std::string& where = "/") {
    ASSERT_EQ(bool(a), bool(b)) << where;
    if (!a) return;
    ASSERT_EQ(a.isNull(), b.isNull()) << where;
    ASSERT_EQ(a.isScalar(), b.isScalar()) << where;
    ASSERT_EQ(a.isSequence(), b.isSequence()) << where;
    ASSERT_EQ(a.isMap(), b.isMap()) << where;
    ASSERT_EQ(a.scalar(), b.scalar()) << where;
    ASSERT_EQ(a.mark().line, b.mark().line) << where;
    ASSERT_EQ(a.mark().column, b.mark().column) << where;
    // The sizes must agree before the loop, which takes its bound from `a` and indexes `b` with
    // it. Entries are compared by index, so the order of a map's keys counts too.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string at = where + std::to_string(i) + "/";
        if (a.isMap()) {
            expectSameTree(a.key(i), b.key(i), at + "key");
            expectSameTree(a.value(i), b.value(i), at);
        } else {
            expectSameTree(a[i], b[i], at);
        }
    }
}

// A file that cannot be opened reads as an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next read.
void overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Copied with memcpy because `at` need not be aligned for a 32-bit read. The caller keeps at + 4
// within the entry.
std::uint32_t field(const std::string& entry, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, entry.data() + at, sizeof v);
    return v;
}

void setField(std::string& entry, std::size_t at, std::uint32_t v) {
    std::memcpy(entry.data() + at, &v, sizeof v);
}

// Makes the checksum right again, so that what is checked after it is what rejects the entry.
void reseal(std::string& entry) {
    // The checksum is the last eight bytes and covers everything before them: in an entry of 1000
    // bytes, bytes 0 to 991 are summed and the result goes to 992. The entry must hold at least
    // eight bytes, or this subtraction wraps.
    const std::size_t body = entry.size() - sizeof(std::uint64_t);
    const std::uint64_t sum = ParsedEntry::checksum(std::string_view(entry).substr(0, body));
    std::memcpy(entry.data() + body, &sum, sizeof sum);
}

// Gives each test a source folder and a cache folder of its own, so the entries it counts are
// those it caused itself.
class ParsedCache : public ::testing::Test {
  protected:
    void SetUp() override { parsed_cache::setFolder(cache.path / "parsed"); }
    // Runs before the temporary folders are destroyed, so the setting does not outlive the folder
    // it names.
    void TearDown() override { parsed_cache::setFolder({}); }

    // The default name makes a second write an edit of the same path, which the tests of replaced
    // entries rely on.
    fs::path write(const std::string& text, const std::string& name = "scene.yaml") {
        overwrite(files.path / name, text);
        return files.path / name;
    }

    // The file's document, and how many times its parse told its progress (1: a kept entry).
    std::pair<YamlDocument, int> read(const fs::path& file) {
        int reports = 0;
        std::size_t last = 0, total = 0;
        YamlDocument doc = YamlDocument::parseFile(file, "scene file", [&](std::size_t done, std::size_t of) {
            ++reports;
            last = done;
            total = of;
        });
        // This also holds when no progress was told at all (0 equals 0), so the callers check the
        // count themselves.
        EXPECT_EQ(last, total) << "the progress ends short of the whole";
        return {std::move(doc), reports};
    }

    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception. The order is unspecified, so tests take front() only after asserting that there
    // is one entry.
    std::vector<fs::path> entries() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(cache.path / "parsed", ec))
            found.push_back(e.path());
        return found;
    }

    TempFolder files, cache;
};

} // namespace

TEST_F(ParsedCache, AKeptFileReadsBackAsItsParseAndTellsItsProgressOnce) {
    // Both texts go to one path, so on the second pass the first text's entry is already there and
    // must be replaced for the count to stay at one.
    for (const std::string& text : {variedYaml(300), commentsOnly()}) {
        const fs::path file = write(text);
        const YamlDocument fresh = YamlDocument::parse(text, file.string());
        auto [first, firstReports] = read(file);
        EXPECT_GT(firstReports, 1) << "a file of " << text.size() << " bytes was not parsed";
        ASSERT_EQ(entries().size(), 1u);

        auto [kept, keptReports] = read(file);
        EXPECT_EQ(keptReports, 1) << "the entry was not used";
        expectSameTree(kept.root(), fresh.root());
        expectSameTree(first.root(), fresh.root());
    }
}

TEST_F(ParsedCache, AFileUnderTheThresholdIsParsedAndNotKept) {
    std::string text = variedYaml(1);
    // Guards the premise: if the sample grew past the threshold, the test would no longer be about
    // small files.
    ASSERT_LT(text.size(), parsed_cache::kMinSourceSize);
    const fs::path file = write(text);
    read(file);
    read(file);
    EXPECT_TRUE(entries().empty());
}

TEST_F(ParsedCache, AnEditedFileMissesAndOverwritesItsOwnEntry) {
    const fs::path file = write(variedYaml(300, "Wall"));
    read(file);
    const std::string edited = variedYaml(300, "Gate"); // the same size, other bytes
    write(edited);
    auto [doc, reports] = read(file);
    EXPECT_GT(reports, 1) << "the entry of the earlier text was used";
    // "Wall" here would mean the old tree was served, which a check of the size alone could not
    // notice.
    EXPECT_EQ(doc.root().get("shared").get("base").get("tag").scalar(), "Gate");
    ASSERT_EQ(entries().size(), 1u) << "the edited file's entry was kept beside the old one";

    auto [again, againReports] = read(file);
    EXPECT_EQ(againReports, 1) << "the entry was not written again";
    expectSameTree(again.root(), YamlDocument::parse(edited, file.string()).root());
}

TEST_F(ParsedCache, ADamagedEntryIsAMissAndIsWrittenAgain) {
    const std::string text = variedYaml(200);
    const fs::path file = write(text);
    read(file);
    ASSERT_EQ(entries().size(), 1u);
    const fs::path entry = entries().front();
    const std::string sound = contents(entry);
    // The offsets follow the entry's layout: header, text, nodes of kNodeSize bytes, items of four
    // bytes, checksum. An item is the index of a node.
    const std::size_t nodesAt = ParsedEntry::kHeaderSize + text.size();
    const std::size_t itemsAt = nodesAt + field(sound, ParsedEntry::kNodesAt) * ParsedEntry::kNodeSize;
    const std::uint32_t root = field(sound, ParsedEntry::kRootAt);
    const std::size_t rootAt = nodesAt + root * ParsedEntry::kNodeSize;
    // A map's items alternate key and value from its first item on. If the root's first item is
    // 10, item 10 is the key `name`, 11 its value, 12 the key `settings` and 13 the map it holds.
    const std::uint32_t rootFirstItem = field(sound, rootAt + 4);
    const std::uint32_t firstKey = field(sound, itemsAt + rootFirstItem * 4);
    const std::size_t firstKeyAt = nodesAt + firstKey * ParsedEntry::kNodeSize;

    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // The first six leave the size or the checksum wrong. The others are resealed, so each reaches
    // the check of the one field it changes.
    const Damage damages[] = {
        {"empty", [](std::string& e) { e.clear(); }},
        {"cut to its header", [](std::string& e) { e.resize(ParsedEntry::kHeaderSize); }},
        {"a byte short", [](std::string& e) { e.pop_back(); }},
        {"a byte more", [](std::string& e) { e.push_back('\0'); }},
        {"a flipped byte in the nodes", [&](std::string& e) { e[nodesAt + 5] ^= 0x10; }},
        {"a flipped byte in the checksum", [](std::string& e) { e.back() ^= 1; }},
        {"another magic",
         [](std::string& e) {
             e[0] = 'x';
             reseal(e);
         }},
        {"another version",
         [](std::string& e) {
             setField(e, ParsedEntry::kVersionAt, ParsedEntry::kVersion + 1);
             reseal(e);
         }},
        {"the root past the nodes",
         [](std::string& e) {
             // Indexes count from 0, so the number of nodes is the first index outside: with 50
             // nodes the last valid one is 49.
             setField(e, ParsedEntry::kRootAt, field(e, ParsedEntry::kNodesAt));
             reseal(e);
         }},
        {"an item past the nodes",
         [&](std::string& e) {
             setField(e, itemsAt, field(e, ParsedEntry::kNodesAt));
             reseal(e);
         }},
        {"a map holding itself",
         [&](std::string& e) {
             // The value of the first key becomes the root. The index is in range, so a bounds
             // check alone would let it through, and a walk of the tree would never end.
             setField(e, itemsAt + (rootFirstItem + 1) * 4, root);
             reseal(e);
         }},
        {"a map key that is a map", // the first key made the map that is the second key's value
         [&](std::string& e) {
             setField(e, itemsAt + rootFirstItem * 4, field(e, itemsAt + (rootFirstItem + 3) * 4));
             reseal(e);
         }},
        {"a scalar past the text",
         [&](std::string& e) {
             // 1u << 30 is about a billion, far past the end of this entry's text.
             setField(e, firstKeyAt + 8, 1u << 30);
             reseal(e);
         }},
        {"a kind of node there is none of",
         [&](std::string& e) {
             setField(e, firstKeyAt, 7);
             reseal(e);
         }},
    };
    const YamlDocument fresh = YamlDocument::parse(text, file.string());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string damaged = sound;
        d.apply(damaged);
        // A damage that changed nothing would make the checks below meaningless.
        ASSERT_NE(damaged, sound);
        overwrite(entry, damaged);
        auto [doc, reports] = read(file);
        EXPECT_GT(reports, 1) << "the damaged entry was used";
        expectSameTree(doc.root(), fresh.root());
        // The rewritten entry must match byte for byte, so the same source has to give the same
        // entry each time.
        EXPECT_EQ(contents(entry), sound) << "the entry was not written again";
    }
}

TEST_F(ParsedCache, AFileWithAYamlErrorIsNotKeptAndFailsAsWithoutTheCache) {
    // The added flow map is never closed, so the error comes after 200 good objects have been
    // read.
    const fs::path file = write(variedYaml(200) + "  - {name: broken\n");
    auto errorOf = [&] {
        try {
            YamlDocument::parseFile(file, "scene file");
        } catch (const SceneError& e) {
            return std::string(e.what());
        }
        return std::string("(parsed)");
    };
    const std::string withCache = errorOf();
    EXPECT_TRUE(entries().empty());
    // From here on the same file is loaded with no cache folder set, for the message to compare
    // with.
    parsed_cache::setFolder({});
    EXPECT_EQ(withCache, errorOf());
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the path. It also rules out that both loads gave "(parsed)" and were equal for that
    // reason.
    EXPECT_EQ(withCache.rfind(file.string() + ":", 0), 0u) << withCache;
}

TEST_F(ParsedCache, AFolderThatCannotBeMadeStillLoads) {
    // A plain file where the folder would be: running as root, permissions would not stop a write.
    overwrite(cache.path / "blocked", "");
    parsed_cache::setFolder(cache.path / "blocked" / "parsed");
    const std::string text = variedYaml(200);
    const fs::path file = write(text);
    // The second load must parse again too, since the first had nowhere to keep its result.
    for (int i = 0; i < 2; ++i) {
        auto [doc, reports] = read(file);
        EXPECT_GT(reports, 1);
        expectSameTree(doc.root(), YamlDocument::parse(text, file.string()).root());
    }
}

// An entry that is no regular file, or whose header claims more than its text could make, is a
// miss at once: the load parses the file as without a cache and keeps a sound entry in its place.
TEST_F(ParsedCache, APipeOrASparseEntryIsAMissAndIsReplaced) {
    const std::string text = variedYaml(200);
    const fs::path file = write(text);
    read(file);
    ASSERT_EQ(entries().size(), 1u);
    const fs::path entry = entries().front();
    const std::string sound = contents(entry);
    const YamlDocument fresh = YamlDocument::parse(text, file.string());

    struct Hostile {
        const char* what;
        std::function<void()> plant;
    };
    // A header claiming `count` in the field at `at`, the file grown (sparsely) to the size that
    // claim adds up to, so that only the bound on the count refuses it.
    const auto sparse = [&](std::size_t at, std::uint64_t count, std::uint64_t each) {
        // The numbers are captured by value because the returned function runs after this call has
        // ended; `sound` and `entry` live as long as the test.
        return [&, at, count, each] {
            std::string e = sound.substr(0, ParsedEntry::kHeaderSize);
            // The file must grow by exactly what the false count adds. For text, a claim of
            // 3000000000 over a true 60000 adds 2999940000 bytes, so size and header agree. The
            // 64-bit type holds the product for nodes as well.
            const std::uint64_t grows = (count - field(sound, at)) * each;
            setField(e, at, static_cast<std::uint32_t>(count));
            overwrite(entry, e);
            // Growing a file this way fills it with zeros, which a file system with sparse files
            // need not store.
            fs::resize_file(entry, sound.size() + grows);
        };
    };
    const Hostile hostile[] = {
        {"a pipe",
         [&] {
             // mkfifo fails on a path that exists, so the sound entry goes first. Opening a pipe
             // to read waits for a writer, and none comes here, so a load that simply opened it
             // would hang.
             fs::remove(entry);
             ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
         }},
        {"2^32 - 1 nodes", sparse(ParsedEntry::kNodesAt, 0xFFFFFFFFu, ParsedEntry::kNodeSize)},
        {"2^32 - 1 items", sparse(ParsedEntry::kItemsAt, 0xFFFFFFFFu, 4)},
        {"3 GB of text", sparse(ParsedEntry::kTextAt, 3'000'000'000u, 1)},
    };
    for (const Hostile& h : hostile) {
        SCOPED_TRACE(h.what);
        h.plant();
        auto [doc, reports] = read(file);
        EXPECT_GT(reports, 1) << "the planted entry was used";
        expectSameTree(doc.root(), fresh.root());
        EXPECT_EQ(contents(entry), sound) << "no sound entry took its place";
        // A second load shows that the new entry is accepted, not merely present.
        auto [again, once] = read(file);
        EXPECT_EQ(once, 1) << "the replaced entry is not used";
    }
}

} // namespace lr::test
