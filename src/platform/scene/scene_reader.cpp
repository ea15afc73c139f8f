/*
 * Turns the nodes of a parsed YAML file into typed values and stops at the first one that does not
 * fit, throwing a SceneError that gives its place. The free functions at the top convert a
 * scalar's text to a bool, float or int and only report success; the SceneReader methods call
 * them, check the node's shape and raise the error. Vectors, quaternions and colour lists read
 * their components through number(), so the range that goes with the field's name holds for them
 * too. Assets are the one state that grows: addAsset has to store an asset before asset() can find
 * it for a field.
 */
#include "platform/scene/scene_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/scene/asset_kinds.h"

namespace lr {

namespace {

// Only the listed spellings count, so 'tRUE' or '1' is refused, and out then keeps its value.
bool parseBool(std::string_view s, bool& out) {
    static constexpr std::string_view yes[] = {"true", "True", "TRUE", "yes", "Yes", "YES",
                                               "on",   "On",   "ON",   "y",   "Y"};
    static constexpr std::string_view no[] = {"false", "False", "FALSE", "no", "No", "NO",
                                              "off",   "Off",   "OFF",   "n",  "N"};
    for (auto w : yes)
        if (s == w) return out = true, true;
    for (auto w : no)
        if (s == w) return out = false, true;
    return false;
}

bool parseFloat(std::string_view s, float& out) {
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == ".inf" || body == ".Inf" || body == ".INF") {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // Compared with the whole text, so a signed .nan is not accepted. A NaN that passes here is
    // still refused by the range check in number().
    if (s == ".nan" || s == ".NaN" || s == ".NAN") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Plain decimal or exponent notation only (from_chars alone would also take "inf", "nan").
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        return false;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), out, std::chars_format::general);
    // The whole text must be used up: '1.5m' stops at the m and is refused, and so is a number too
    // large for a float.
    if (ec != std::errc() || end != body.data() + body.size()) return false;
    if (negative) out = -out;
    return true;
}

bool parseInt(std::string_view s, int& out) {
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // The prefix is looked for after the sign: '-0x1F' is read as 31 in base 16 and becomes -31,
    // and '0o17' gives 15. A leading zero alone does not mean octal, so '010' is ten.
    int base = 10;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        base = 16, body.remove_prefix(2);
    else if (body.size() > 2 && body[0] == '0' && body[1] == 'o')
        base = 8, body.remove_prefix(2);
    // Wider than int, because the lowest int, -2147483648, is first read as a positive number that
    // an int cannot hold. The range test therefore comes after the negation.
    long long v = 0;
    // from_chars would accept a minus of its own, so a second sign, as in '--5' or '0x-5', has to
    // be refused here.
    if (body.empty() || body.front() == '-' || body.front() == '+') return false;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v, base);
    if (ec != std::errc() || end != body.data() + body.size()) return false;
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

// Throws on every call, and the callers rely on that: they use the value straight after their
// check, with no branch for the failed case.
void SceneReader::fail(YamlNode at, const std::string& object, const std::string& field,
                       const std::string& expected, const std::string& got) const {
    throw SceneError(yamlErrorText(file_.string(), at.mark(), object, field, expected, got));
}

std::string SceneReader::shown(YamlNode n) {
    if (n.isScalar()) return "'" + std::string(n.scalar()) + "'";
    if (n.isSequence()) return "a list";
    if (n.isMap()) return "a map";
    return "nothing";
}

std::string SceneReader::text(YamlNode n, const std::string& object, const std::string& field,
                              const std::string& what) const {
    if (!n.isScalar()) fail(n, object, field, what, shown(n));
    return std::string(n.scalar());
}

bool SceneReader::boolean(YamlNode n, const std::string& object, const std::string& field) const {
    bool v = false;
    if (!n.isScalar() || !parseBool(n.scalar(), v)) fail(n, object, field, "true or false", shown(n));
    return v;
}

int SceneReader::integer(YamlNode n, const std::string& object, const std::string& field) const {
    int v = 0;
    if (!n.isScalar() || !parseInt(n.scalar(), v)) fail(n, object, field, "a whole number", shown(n));
    return v;
}

// The name is lower-cased first, so 'localPosition' matches 'position'. The tests run in order and
// the first hit decides: 'rotationSpeed' counts as a speed, not an angle.
NumberRange numberRangeFor(std::string_view field) {
    std::string name(field);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
    // Past a million units a float no longer holds a hundredth of a unit; a body faster than
    // 100,000 units a second crosses the whole course in a frame.
    if (has("mass")) return {"a mass", 0, 1e6f};
    if (has("position") || has("offset")) return {"a position", -1e6f, 1e6f};
    // Scale is matched by the full name, unlike the others, so a field such as 'timeScale' falls
    // through to the general range.
    if (name == "scale" || name == "localscale") return {"a scale", -1e4f, 1e4f};
    if (has("speed") || has("velocity")) return {"a speed", -1e5f, 1e5f};
    if (has("rotation") || has("angle") || has("euler")) return {"an angle", -1e5f, 1e5f};
    return {"a number", -1e9f, 1e9f};
}

float SceneReader::number(YamlNode n, const std::string& object, const std::string& field) const {
    float v = 0;
    if (!n.isScalar() || !parseFloat(n.scalar(), v)) fail(n, object, field, "a number", shown(n));
    const NumberRange r = numberRangeFor(field);
    // Written as a negated test so that NaN, which fails both comparisons, is refused along with
    // the infinities.
    if (!(v >= r.lo && v <= r.hi)) {
        const auto plain = [](float x) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", static_cast<double>(x));
            return std::string(text);
        };
        // For a scale of 20000 the expected part reads 'a finite number from -10000 to 10000 (a
        // scale)'. The general kind is left out of the brackets because it would add nothing.
        fail(n, object, field,
             "a finite number from " + plain(r.lo) + " to " + plain(r.hi) +
                 (std::string_view(r.kind) == "a number" ? "" : std::string(" (") + r.kind + ")"),
             shown(n));
    }
    return v;
}

Vector3 SceneReader::vec(YamlNode n, const std::string& object, const std::string& field) const {
    if (!n.isSequence() || n.size() != 3) fail(n, object, field, "a vector [x, y, z]", shown(n));
    // A braced list is evaluated left to right, so with several bad components the first one is
    // reported, at its own node.
    return {number(n[0], object, field), number(n[1], object, field), number(n[2], object, field)};
}

Quaternion SceneReader::quaternion(YamlNode n, const std::string& object, const std::string& field) const {
    if (!n.isSequence() || n.size() != 4) fail(n, object, field, "a quaternion [x, y, z, w]", shown(n));
    return Quaternion{number(n[0], object, field), number(n[1], object, field), number(n[2], object, field),
                      number(n[3], object, field)};
}

Color SceneReader::color(YamlNode n, const std::string& object, const std::string& field) const {
    if (n.isScalar()) {
        static const std::map<std::string, Color, std::less<>> named{
            {"white", Color::white()}, {"black", Color::black()}, {"grey", Color::grey()},
            {"gray", Color::grey()},   {"green", Color::green()}, {"clear", Color::clear()},
            {"red", {1, 0, 0, 1}},     {"blue", {0, 0, 1, 1}}};
        auto it = named.find(n.scalar());
        if (it != named.end()) return it->second;
    }
    // A scalar that names no known colour also ends here and gets the same message as a list of
    // the wrong length.
    if (!n.isSequence() || (n.size() != 3 && n.size() != 4))
        fail(n, object, field, "a colour [r, g, b] or [r, g, b, a] or a colour name", shown(n));
    // Three channels give an opaque colour: [1, 0, 0] equals 'red'.
    return {number(n[0], object, field), number(n[1], object, field), number(n[2], object, field),
            n.size() == 4 ? number(n[3], object, field) : 1.0f};
}

std::filesystem::path SceneReader::path(YamlNode n, const std::string& field) const {
    return baseDir_ / text(n, "", field, "a file name");
}

// The kind is part of the key, so assets of two kinds may share a name. Adding the same kind and
// name again replaces the earlier asset.
void SceneReader::addAsset(FieldKind kind, const std::string& name, FieldValue asset) {
    assets_[{kind, name}] = std::move(asset);
}

FieldValue SceneReader::asset(YamlNode n, FieldKind kind, const std::string& object,
                              const std::string& field) const {
    // The kind's entry is fetched first because both the empty value for a null node and the
    // wording of the later errors come from it.
    const AssetKind* k = AssetKinds::byField(kind);
    if (!k) fail(n, object, field, "a field kind that names assets");
    if (n.isNull()) return k->none;
    std::string name = text(n, object, field, k->noun + " name");
    auto it = assets_.find(std::pair{kind, name});
    if (it == assets_.end())
        fail(n, object, field, k->noun + " named in assets." + k->section, "'" + name + "'");
    return it->second;
}

} // namespace lr
