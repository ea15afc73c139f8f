// Reading a course description (docs/authoring.md): every fault is FILE:LINE: what to do.
#include <charconv>
#include <cmath>
#include <set>

#include "game/authoring/course.h"
#include "platform/scene/yaml_document.h"

namespace lr::course {
namespace {

class Reader {
  public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    [[noreturn]] void fail(YamlNode at, const std::string& what) const {
        std::string place = file_.string();
        if (at && at.mark().line >= 0) place += ":" + std::to_string(at.mark().line + 1);
        throw CourseError(place + ": " + what);
    }

    double number(YamlNode n, const std::string& key, double lo, double hi) const {
        const std::string_view s = n.scalar();
        double v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (!n.isScalar() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
            fail(n, key + ": expected a number, got '" + std::string(s) + "'");
        if (v < lo || v > hi)
            fail(n,
                 key + ": " + std::string(s) + " is out of range (" + shown(lo) + " to " + shown(hi) + ")");
        return v;
    }

    bool flag(YamlNode n, const std::string& key) const {
        if (n.scalar() == "true") return true;
        if (n.scalar() == "false") return false;
        fail(n, key + ": expected true or false, got '" + std::string(n.scalar()) + "'");
    }

    std::string text(YamlNode n, const std::string& key) const {
        if (!n.isScalar()) fail(n, key + ": expected a text");
        return std::string(n.scalar());
    }

    static std::string shown(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    Leg leg(YamlNode n) const {
        Leg l;
        l.line = n.mark().line + 1;
        if (n.isScalar()) {
            l.beats = number(n, "a leg", 1.0 / 64, 4096);
            return l;
        }
        if (!n.isMap()) fail(n, "a leg is a number of beats or {beats: N, ...}");
        static const std::set<std::string, std::less<>> keys{"beats", "speed", "crown", "scenery", "zones"};
        for (auto [k, v] : n.pairs())
            if (!keys.count(k.scalar()))
                fail(k, "a leg has beats, speed, crown, scenery and zones, not '" + std::string(k.scalar()) +
                            "'");
        YamlNode beats = n.get("beats");
        if (!beats) fail(n, "the leg needs its beats: {beats: N, ...}");
        l.beats = number(beats, "beats", 1.0 / 64, 4096);
        if (YamlNode s = n.get("speed")) l.speed = static_cast<float>(number(s, "speed", 1, 200));
        if (YamlNode c = n.get("crown")) l.crown = flag(c, "crown");
        if (YamlNode s = n.get("scenery")) {
            if (!s.isSequence()) fail(s, "scenery: expected a list of grow, rise and deadly");
            for (YamlNode item : s.items()) {
                std::string kind = text(item, "scenery");
                if (kind != "grow" && kind != "rise" && kind != "deadly")
                    fail(item, "scenery: '" + kind + "' is not one of grow, rise, deadly");
                l.scenery.push_back(kind);
            }
        }
        if (YamlNode z = n.get("zones")) {
            if (!z.isSequence()) fail(z, "zones: expected a list of {TriggerTypes: ..., ...}");
            for (YamlNode item : z.items()) {
                if (!item.isMap() || !item.get("TriggerTypes"))
                    fail(item,
                         "a zone is the fields of a Trig, with its TriggerTypes: {TriggerTypes: Fog, ...}");
                Zone zone;
                for (auto [k, v] : item.pairs())
                    zone.fields.push_back(std::string(k.scalar()) + ": " + flow(v));
                l.zones.push_back(std::move(zone));
            }
        }
        return l;
    }

    // A value as YAML flow text, to be written into the scene as it was given.
    static std::string flow(YamlNode n) {
        if (n.isSequence()) {
            std::string s = "[";
            for (std::size_t i = 0; i < n.size(); ++i)
                s += (i ? ", " : "") + flow(n[i]);
            return s + "]";
        }
        if (n.isMap()) {
            std::string s = "{";
            for (std::size_t i = 0; i < n.size(); ++i)
                s += (i ? ", " : "") + std::string(n.key(i).scalar()) + ": " + flow(n.value(i));
            return s + "}";
        }
        std::string v(n.scalar());
        bool plain = !v.empty();
        for (char c : v)
            plain &=
                std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '/';
        if (plain) return v;
        std::string q = "\"";
        for (char c : v)
            q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        return q + "\"";
    }

    Description read() const {
        YamlDocument doc = YamlDocument::parseFile(file_, "course description");
        YamlNode root = doc.root();
        if (!root.isMap()) fail(root, "a course description is a map: song, tempo, legs, ...");
        static const std::set<std::string, std::less<>> keys{
            "name", "title", "level", "song", "tempo", "offset", "beatTimes", "speed", "legs", "levelSelect"};
        for (auto [k, v] : root.pairs())
            if (!keys.count(k.scalar()))
                fail(k,
                     "'" + std::string(k.scalar()) +
                         "' is not a key of a course description (name, title, level, song, tempo, offset, "
                         "beatTimes, speed, legs, levelSelect)");
        Description d;
        d.file = file_;
        std::string stem = file_.filename().string();
        if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
        d.name = root.get("name") ? text(root.get("name"), "name") : stem;
        for (char c : d.name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                fail(root.get("name"), "name: '" + d.name + "' may hold letters, digits, - and _ only");
        if (YamlNode t = root.get("title")) d.title = text(t, "title");
        if (YamlNode l = root.get("level")) d.level = static_cast<int>(number(l, "level", 1, 9999));
        if (std::floor(d.level) != d.level) fail(root.get("level"), "level: expected a whole number");
        YamlNode song = root.get("song");
        if (!song) fail(root, "the course needs its song: song: FILE.ogg");
        d.song = file_.parent_path() / text(song, "song");
        if (!std::filesystem::is_regular_file(d.song)) fail(song, "song: no file " + d.song.string());
        YamlNode tempo = root.get("tempo"), beats = root.get("beatTimes");
        if (tempo && beats) fail(beats, "give tempo (with offset) or beatTimes, not both");
        if (tempo) d.tempo = number(tempo, "tempo", 1, 1000);
        if (YamlNode o = root.get("offset")) d.offsetMs = number(o, "offset", -60000, 600000);
        if (beats) {
            if (!beats.isSequence() || beats.size() < 2)
                fail(beats, "beatTimes: expected a list of two or more times");
            for (YamlNode b : beats.items()) {
                double t = number(b, "beatTimes", -60, 36000);
                if (!d.beatTimes.empty() && t <= d.beatTimes.back())
                    fail(b, "beatTimes: the times must rise");
                d.beatTimes.push_back(t);
            }
        }
        if (!tempo && !beats) fail(root, "the course needs the song's tempo: tempo: BPM (or beatTimes)");
        if (YamlNode s = root.get("speed")) d.speed = static_cast<float>(number(s, "speed", 1, 200));
        if (YamlNode s = root.get("levelSelect"))
            d.levelSelect = static_cast<int>(number(s, "levelSelect", 0, 9999));
        YamlNode legs = root.get("legs");
        if (!legs || !legs.isSequence() || legs.size() == 0)
            fail(legs ? legs : root, "the course needs its legs: legs: [4, 2, ...] (beats each)");
        for (YamlNode l : legs.items())
            d.legs.push_back(leg(l));
        return d;
    }

  private:
    std::filesystem::path file_;
};

} // namespace

Description read(const std::filesystem::path& file) {
    try {
        return Reader(file).read();
    } catch (const SceneError& e) {
        throw CourseError(e.what());
    }
}

} // namespace lr::course
