/*
 * Turns YAML text into a flat tree and reads it back. parseFile loads a file and takes its tree
 * from the parsed cache or hands the text to parse, where YamlParse follows libyaml's events and
 * fills the document: nodes, the item lists that join them, and one string of scalar text. A
 * YamlNode is a document pointer and an index, cheap to copy but unusable once its document is
 * moved or destroyed. Its content accessors check the kind first and answer a mismatch with an
 * absent node or an empty value, so lookups chain without tests in between.
 */
#include "platform/scene/yaml_document.h"

#include <yaml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/parsed_cache.h"

namespace lr {

// ---- nodes ----

bool YamlNode::isNull() const { return doc_ && doc_->nodes_[index_].kind == YamlDocument::Kind::Null; }
bool YamlNode::isScalar() const { return doc_ && doc_->nodes_[index_].kind == YamlDocument::Kind::Scalar; }
bool YamlNode::isSequence() const {
    return doc_ && doc_->nodes_[index_].kind == YamlDocument::Kind::Sequence;
}
bool YamlNode::isMap() const { return doc_ && doc_->nodes_[index_].kind == YamlDocument::Kind::Map; }
YamlMark YamlNode::mark() const { return doc_ ? doc_->nodes_[index_].mark : YamlMark{}; }

// The view points into the document's shared text, so it lives no longer than the document and is
// not null-terminated at the scalar's end.
std::string_view YamlNode::scalar() const {
    if (!isScalar()) return {};
    const auto& n = doc_->nodes_[index_];
    return std::string_view(doc_->text_).substr(n.first, n.count);
}

std::size_t YamlNode::size() const {
    if (isSequence()) return doc_->nodes_[index_].count;
    // A map stores keys and values alternately, so {a: 1, b: 2} has a count of 4 and a size of 2.
    if (isMap()) return doc_->nodes_[index_].count / 2;
    return 0;
}

YamlNode YamlNode::operator[](std::size_t i) const {
    if (!isSequence() || i >= size()) return {};
    return {doc_, doc_->items_[doc_->nodes_[index_].first + i]};
}

YamlNode YamlNode::key(std::size_t i) const {
    if (!isMap() || i >= size()) return {};
    return {doc_, doc_->items_[doc_->nodes_[index_].first + 2 * i]};
}

YamlNode YamlNode::value(std::size_t i) const {
    if (!isMap() || i >= size()) return {};
    // With `first` at 10, pair 1 has its key in items_[12] and its value in items_[13].
    return {doc_, doc_->items_[doc_->nodes_[index_].first + 2 * i + 1]};
}

// A linear scan in file order. The parse refuses repeated keys, so the first match is the only
// one. On a list the result is absent, since value() answers only for maps.
YamlNode YamlNode::get(std::string_view k) const {
    for (std::size_t i = 0, n = size(); i < n; ++i)
        if (key(i).scalar() == k) return value(i);
    return {};
}

// ---- the parse ----

namespace {

YamlMark markOf(const yaml_mark_t& m) { return {static_cast<int>(m.line), static_cast<int>(m.column)}; }

// libyaml leaves an anchor or tag that was not written as a null pointer, which becomes an empty
// view here.
std::string_view chars(const yaml_char_t* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// An explicit null tag wins whatever the text says. Another tag, or any quoting, keeps the scalar
// as text: a plain ~ is null, but "~" in quotes is a string of one character.
bool nullScalar(const yaml_event_t& e) {
    std::string_view tag = chars(e.data.scalar.tag);
    if (tag == "tag:yaml.org,2002:null") return true;
    if (!tag.empty() || e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE) return false;
    std::string_view v(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
    return v.empty() || v == "~" || v == "null" || v == "Null" || v == "NULL";
}

// Frees libyaml's buffers on every way out of run, including a SceneError or an exception thrown
// by the progress callback.
struct Parser {
    yaml_parser_t p;
    Parser() { yaml_parser_initialize(&p); }
    ~Parser() { yaml_parser_delete(&p); }
};

// Zeroed at the start so that deleting it is harmless when the parser fails before filling it.
// Each turn of the loop frees its event, so text that must outlast the turn, such as an anchor
// name, has to be copied.
struct Event {
    yaml_event_t e{};
    ~Event() { yaml_event_delete(&e); }
};

} // namespace

// One pass over libyaml's events, building the tree bottom-up: the items of every open list or
// map wait on one scratch stack and move into the document when it closes.
class YamlParse {
  public:
    // Keeps references only, so the document, file name and callback must outlive this object.
    YamlParse(YamlDocument& doc, const std::string& file, const ParseProgress& progress)
        : doc_(doc), file_(file), progress_(progress) {}

    void run(std::string_view text) {
        // Offsets, counts and node indexes in the tree are 32-bit. The limit is half their range,
        // 2,147,483,647 bytes.
        if (text.size() > std::numeric_limits<std::uint32_t>::max() / 2) fail({}, "a scene file under 2 GB");
        Parser parser;
        // libyaml reads from this buffer without copying it, so `text` must stay alive until the
        // loop ends.
        yaml_parser_set_input_string(&parser.p, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
        std::size_t nextReport = YamlDocument::kProgressStep;
        for (;;) {
            Event ev;
            if (!yaml_parser_parse(&parser.p, &ev.e)) {
                std::string problem = parser.p.problem ? parser.p.problem : "unreadable text";
                if (parser.p.context) problem = std::string(parser.p.context) + ": " + problem;
                throw SceneError(
                    yamlErrorText(file_, markOf(parser.p.problem_mark), "not valid YAML: " + problem));
            }
            // The next report is counted from the offset reached, not from a fixed grid: a report
            // at 20,000 bytes sets the next at 36,384. A long scalar that passes several steps at
            // once therefore gives one report.
            if (progress_ && parser.p.offset >= nextReport) {
                progress_(std::min(parser.p.offset, text.size()), text.size());
                nextReport = parser.p.offset + YamlDocument::kProgressStep;
            }
            const yaml_event_t& e = ev.e;
            switch (e.type) {
            case YAML_SCALAR_EVENT:
                scalar(e);
                break;
            case YAML_SEQUENCE_START_EVENT:
                open(YamlDocument::Kind::Sequence, e.start_mark, chars(e.data.sequence_start.anchor));
                break;
            case YAML_MAPPING_START_EVENT:
                open(YamlDocument::Kind::Map, e.start_mark, chars(e.data.mapping_start.anchor));
                break;
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT:
                close();
                break;
            case YAML_ALIAS_EVENT:
                alias(e);
                break;
            case YAML_DOCUMENT_END_EVENT:
            // Text with no document in it gets here without placing a node, so hasRoot_ stays
            // false and root() is absent.
            case YAML_STREAM_END_EVENT:
                if (progress_) progress_(text.size(), text.size());
                return; // only the first document counts
            default:
                break;
            }
        }
    }

  private:
    // A list or map whose end event has not come yet. The anchor is a copy because the start event
    // is freed before the close.
    struct Open {
        std::uint32_t node;
        std::size_t firstItem; // on scratch_
        std::string anchor;
        std::unique_ptr<std::unordered_set<std::string>> keys; // a large map's keys so far
    };

    // Must not return: callers go on as if their check had passed, as alias does when it uses the
    // iterator it has just tested.
    [[noreturn]] void fail(YamlMark at, const std::string& expected, const std::string& got = {}) const {
        throw SceneError(yamlErrorText(file_, at, "", "", expected, got));
    }

    static const char* shown(YamlDocument::Kind k) {
        switch (k) {
        case YamlDocument::Kind::Sequence:
            return "a list";
        case YamlDocument::Kind::Map:
            return "a map";
        case YamlDocument::Kind::Null:
            return "nothing";
        default:
            return "text";
        }
    }

    // Grows nodes_, sizes_ and heights_ together, so one index serves all three. The defaults of
    // size 1 and height 0 are final for scalars; close overwrites them for lists and maps. The
    // push can move nodes_, so no reference into it may be held across this call.
    std::uint32_t addNode(YamlDocument::Kind kind, std::uint32_t first, std::uint32_t count, YamlMark mark) {
        doc_.nodes_.push_back({kind, first, count, mark});
        sizes_.push_back(1);
        heights_.push_back(0);
        return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
    }

    // Inside a map an even number of waiting items means that the next one is a key: none before
    // the first key, one after it, two once its value is in.
    bool nextIsKey() const {
        if (open_.empty()) return false;
        const Open& o = open_.back();
        return doc_.nodes_[o.node].kind == YamlDocument::Kind::Map &&
               (scratch_.size() - o.firstItem) % 2 == 0;
    }

    // Places a finished node in the list or map that holds it (or makes it the root).
    void place(std::uint32_t node) {
        if (open_.empty()) {
            doc_.root_ = node;
            doc_.hasRoot_ = true;
            return;
        }
        // The check has to come before the push, because it counts the waiting items to find the
        // earlier keys and would otherwise meet the new key itself.
        if (nextIsKey()) checkKey(node);
        scratch_.push_back(node);
    }

    // Keys are compared by their text alone, so 1 and "1" clash. An alias may stand as a key when
    // it names a scalar.
    void checkKey(std::uint32_t node) {
        const YamlDocument::Node& k = doc_.nodes_[node];
        if (k.kind != YamlDocument::Kind::Scalar) fail(k.mark, "a map key that is text", shown(k.kind));
        Open& o = open_.back();
        std::string_view text = std::string_view(doc_.text_).substr(k.first, k.count);
        auto twice = [&] {
            fail(k.mark, "each key once in a map", "'" + std::string(text) + "' a second time");
        };
        // Small maps (nearly all) compare with their keys so far; large ones keep a set.
        constexpr std::size_t kScanned = 16;
        // Items come in pairs here, so four waiting items mean two earlier keys.
        std::size_t keys = (scratch_.size() - o.firstItem) / 2;
        if (keys < kScanned) {
            for (std::size_t i = o.firstItem; i < scratch_.size(); i += 2) {
                const YamlDocument::Node& prev = doc_.nodes_[scratch_[i]];
                if (std::string_view(doc_.text_).substr(prev.first, prev.count) == text) twice();
            }
            return;
        }
        // Reached first by the 17th key: the set takes in the 16 earlier ones once, and from then
        // on each new key costs a single lookup.
        if (!o.keys) {
            o.keys = std::make_unique<std::unordered_set<std::string>>();
            for (std::size_t i = o.firstItem; i < scratch_.size(); i += 2) {
                const YamlDocument::Node& prev = doc_.nodes_[scratch_[i]];
                o.keys->emplace(doc_.text_, prev.first, prev.count);
            }
        }
        if (!o.keys->emplace(text).second) twice();
    }

    void scalar(const yaml_event_t& e) {
        YamlMark mark = markOf(e.start_mark);
        // In key position the null spellings stay text, so `null: 1` has the key "null" where
        // checkKey would refuse a Null node. This must be asked before place, which changes whose
        // turn it is.
        bool isNull = !nextIsKey() && nullScalar(e);
        auto first = static_cast<std::uint32_t>(doc_.text_.size());
        doc_.text_.append(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
        auto count = static_cast<std::uint32_t>(e.data.scalar.length);
        std::uint32_t node = isNull ? addNode(YamlDocument::Kind::Null, 0, 0, mark)
                                    : addNode(YamlDocument::Kind::Scalar, first, count, mark);
        // A null node refers to no text, so the characters just appended are taken off again.
        if (isNull) doc_.text_.resize(first);
        // A scalar cannot contain an alias, so its anchor is usable at once. An anchor name
        // written again replaces the earlier node for the aliases that follow.
        if (std::string_view anchor = chars(e.data.scalar.anchor); !anchor.empty())
            anchors_[std::string(anchor)] = node;
        place(node);
    }

    void open(YamlDocument::Kind kind, const yaml_mark_t& at, std::string_view anchor) {
        YamlMark mark = markOf(at);
        if (nextIsKey()) fail(mark, "a map key that is text", shown(kind));
        // open_ does not yet hold the new level, so with 256 levels open the 257th is refused.
        if (open_.size() >= static_cast<std::size_t>(YamlDocument::kMaxDepth))
            fail(mark, "lists and maps nested at most " + std::to_string(YamlDocument::kMaxDepth) + " deep");
        // The node gets its index now, but its item range stays empty until close knows the items.
        std::uint32_t node = addNode(kind, 0, 0, mark);
        open_.push_back({node, scratch_.size(), std::string(anchor), nullptr});
    }

    // Popped before place runs, so that the finished node lands in the list or map around it, or
    // becomes the root. Inner levels close first, which keeps each item range contiguous: [a, [b,
    // c]] stores b and c at 0 and 1, then a and the inner list at 2 and 3.
    void close() {
        Open o = std::move(open_.back());
        open_.pop_back();
        YamlDocument::Node& n = doc_.nodes_[o.node];
        n.first = static_cast<std::uint32_t>(doc_.items_.size());
        n.count = static_cast<std::uint32_t>(scratch_.size() - o.firstItem);
        std::uint64_t size = 1;
        std::uint16_t height = 0;
        for (std::size_t i = o.firstItem; i < scratch_.size(); ++i) {
            // Capped one above the limit, so nested aliases cannot overflow the sum while a capped
            // size still fails the check in alias. For [x, [y]] the inner list has size 2 and
            // height 1, the outer one size 4 and height 2.
            size = std::min(size + sizes_[scratch_[i]], YamlDocument::kMaxAliasNodes + 1);
            height = std::max(height, heights_[scratch_[i]]);
        }
        sizes_[o.node] = size;
        heights_[o.node] = static_cast<std::uint16_t>(height + 1);
        doc_.items_.insert(doc_.items_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(o.firstItem),
                           scratch_.end());
        scratch_.resize(o.firstItem);
        // Registered only now: an alias inside the node it names would make the tree a loop.
        if (!o.anchor.empty()) anchors_[o.anchor] = o.node;
        place(o.node);
    }

    void alias(const yaml_event_t& e) {
        YamlMark mark = markOf(e.start_mark);
        std::string name(chars(e.data.alias.anchor));
        // Checked before the lookup, since anchors_ may still hold an older, complete node of the
        // same name, and the alias would silently take that one.
        for (const Open& o : open_)
            if (o.anchor == name)
                fail(mark, "an alias outside the node it names", "*" + name + " inside &" + name);
        auto it = anchors_.find(name);
        if (it == anchors_.end()) fail(mark, "an alias to an anchor written before it", "*" + name);
        // The nesting limit holds for the document as readers walk it, aliases expanded: an
        // alias of a deep anchor inside another, repeated, nests far deeper than the text.
        if (open_.size() + heights_[it->second] > static_cast<std::size_t>(YamlDocument::kMaxDepth))
            fail(mark,
                 "lists and maps nested at most " + std::to_string(YamlDocument::kMaxDepth) +
                     " deep, aliases expanded",
                 "*" + name + " nesting " + std::to_string(open_.size() + heights_[it->second]) + " deep");
        // Counts what a reader would walk, although the alias adds no node. A list of 10 scalars
        // has size 11, so ten aliases of it add 110, and a list of those ten has size 111 when it
        // is aliased in turn.
        aliasNodes_ += sizes_[it->second];
        if (aliasNodes_ > YamlDocument::kMaxAliasNodes)
            fail(mark,
                 "aliases that add at most " + std::to_string(YamlDocument::kMaxAliasNodes) + " nodes in all",
                 "*" + name + " past that");
        place(it->second);
    }

    YamlDocument& doc_;
    const std::string& file_;
    const ParseProgress& progress_;
    std::vector<Open> open_;
    std::vector<std::uint32_t> scratch_;
    std::vector<std::uint64_t> sizes_;   // nodes each node stands for, aliases expanded (capped)
    std::vector<std::uint16_t> heights_; // lists and maps nested in each node, itself included
    std::unordered_map<std::string, std::uint32_t> anchors_;
    std::uint64_t aliasNodes_ = 0;
};

YamlDocument YamlDocument::parseFile(const std::filesystem::path& file, const std::string& what,
                                     const ParseProgress& progress) {
    // The error_code overload keeps a failed lookup from throwing a filesystem error, so callers
    // see a SceneError. status follows symbolic links, so a link to a plain file is accepted.
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw SceneError(file.string() + ": cannot open the " + what);
    if (std::filesystem::is_directory(status))
        throw SceneError(file.string() + ": is a folder, not a " + what + " (name a .yaml file in it)");
    // A device or pipe could be endless; files are plain files.
    if (!std::filesystem::is_regular_file(status)) throw SceneError(file.string() + ": not a plain file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot open the " + what);
    // Read at the size the file has, and then whatever a writer added since.
    std::string text;
    if (in.seekg(0, std::ios::end); in.tellg() > 0) text.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after its size was taken, this drops the unread tail.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Reads through the stream buffer, which ignores the end-of-file flags a short read may have
    // set.
    text.append(std::istreambuf_iterator<char>(in.rdbuf()), std::istreambuf_iterator<char>());
    if (in.bad()) throw SceneError(file.string() + ": cannot read the " + what);
    const std::filesystem::path entry = parsed_cache::entryFor(file, text.size());
    // An empty entry path means no caching for this file: nothing is loaded or stored.
    if (entry.empty()) return parse(text, file.string(), progress);
    if (std::optional<YamlDocument> kept = parsed_cache::load(entry, text)) {
        if (progress) progress(text.size(), text.size());
        // The document can be moved but not copied.
        return std::move(*kept);
    }
    YamlDocument doc = parse(text, file.string(), progress);
    // Reached only when the parse succeeded, so a faulty file leaves no entry here and reports its
    // error again next time.
    parsed_cache::store(entry, text, doc);
    return doc;
}

// Scalars are copied into the document, so `text` need not outlive the call. If run throws, the
// half-built document is dropped.
YamlDocument YamlDocument::parse(std::string_view text, const std::string& file,
                                 const ParseProgress& progress) {
    YamlDocument doc;
    YamlParse(doc, file, progress).run(text);
    return doc;
}

} // namespace lr
