// The scene and the playthroughs of a laid course, as text: a level that the session
// (GameEditor) runs, with floors that meet without overlapping, a wall past every corner, the
// kill volume, crowns, the finish and the panels.
#include <cmath>
#include <cstdio>

#include "game/authoring/course.h"

namespace lr::course {
namespace {

// The line is a unit cube, so a centre at 1 puts its underside at 0.5, on the floor's top. Zones,
// crowns, the finish and the spawn points use the same height, so that they meet the line wherever
// it runs.
constexpr double kLineY = 1;       // the line's centre; floors are 1 thick with their top at 0.5
// This is also how far a floor runs past its corner, and where the next one begins. The full width
// stands as a plain 3 in across() and floor(), so a change here must be made there too.
constexpr double kHalfWidth = 1.5; // floors are 3 wide
// The camera's offset from the line. Its start position, its rotation and the controller's
// Distance are all taken from it, so they change together.
constexpr double kCamera[3] = {-7, 11, -9};

// At most four decimals (a floor's centre lies half a thousandth between its ends), no trailing zeros.
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // "%.4f" writes a decimal point for every finite number, so the trimming stops there and keeps
    // zeros of the whole part: 100.0000 becomes "100." and then "100".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as -0.0000 and is trimmed to "-0"; it is written as
    // plain 0.
    return s == "-0" ? "0" : s;
}

std::string vec(double a, double b, double c) { return "[" + num(a) + ", " + num(b) + ", " + num(c) + "]"; }

// Builds the scene as one growing string: each section method appends its lines to out_, so the
// order of the calls is the order of the text. It keeps only references to the description and the
// laid course, and both must outlive it.
class SceneText {
  public:
    SceneText(const Description& d, const Laid& laid) : d_(d), laid_(laid) {}

    // head() has to come first, because it ends by opening the `objects:` list that the other
    // three add items to. out_ is never cleared, so use one object for one text.
    std::string text(const std::filesystem::path& folder) {
        head(folder);
        objects();
        course();
        ui();
        return out_;
    }

  private:
    // The text may hold line breaks of its own, as button() returns several lines; only the
    // closing one is added here.
    void line(const std::string& s) { out_ += s + "\n"; }

    // A point `along` units into leg `i` and `side` units to its right, at height y.
    std::string at(std::size_t i, double along, double side, double y) const {
        // Legs run along +z or +x. Facing +z the right hand is +x, but facing +x it is -z, hence
        // the minus. On an x leg that starts at x 0, z 12, a point 5 along and 2 to the right at
        // height 1 is [5, 1, 10].
        const LaidLeg& l = laid_.legs[i];
        return l.alongZ ? vec(l.startX + side, y, l.startZ + along)
                        : vec(l.startX + along, y, l.startZ - side);
    }
    std::string across(std::size_t i, double depth, double height) const {
        // The size of a box that spans the floor's width, with its depth along the leg. Depth 1
        // and height 2 give [3, 2, 1] on a z leg and [1, 2, 3] on an x leg, so no box needs a
        // rotation.
        return laid_.legs[i].alongZ ? vec(3, height, depth) : vec(depth, height, 3);
    }

    void head(const std::filesystem::path& folder) {
        // The clip's path is written relative to the scene's folder. Both paths are made absolute
        // first, so that they are compared from the same root: a song in /a/music seen from
        // /a/scenes becomes ../music/ and its file name.
        const std::filesystem::path song =
            std::filesystem::relative(std::filesystem::absolute(d_.song), std::filesystem::absolute(folder));
        // Only the file's name goes into the heading, not its folder, so the text doesn't depend
        // on where the description lies. A description that came from no file gets a general
        // wording.
        const std::string from =
            d_.file.empty() ? std::string("a course description") : d_.file.filename().string();
        line("# " + d_.name + ": laid by `linerunner course` from " + from + ". Edit that and run the");
        line("# tool again rather than this file (docs/authoring.md).");
        line("name: " + d_.name);
        line("settings:");
        line("  fog: {enabled: true, density: 0.012, color: [0.55, 0.7, 0.95, 1]}");
        line("  ambient: [0.4, 0.4, 0.45, 1]");
        line("assets:");
        line("  materials:");
        line("    floor: {color: [0.9, 0.9, 0.94, 1]}");
        line("    line: {color: [1, 0.6, 0.1, 1], emission: 0.4}");
        line("    wall: {color: [0.35, 0.3, 0.4, 1]}");
        line("    danger: {color: [0.95, 0.3, 0.3, 1]}");
        line("    deco: {color: [0.6, 0.75, 0.95, 1]}");
        line("    zone: {color: [0, 1, 1, 0.25]}");
        line("    crown: {color: [1, 0.85, 0.1, 1], emission: 0.8}");
        line("    finish: {color: [0.2, 1, 0.4, 1], emission: 0.5}");
        line("  clips:");
        // generic_string() writes forward slashes on every platform, so the same course gives the
        // same text.
        line("    song: {file: \"" + song.generic_string() + "\"}");
        line("objects:");
    }

    void objects() {
        // The rotation that looks from the camera's offset back at the line: pitch from the height
        // over the flat distance, yaw measured from +z towards +x. For (-7, 11, -9) the flat
        // distance is about 11.4, the pitch about 44 degrees down and the yaw about 37.9.
        const double flat = std::hypot(kCamera[0], kCamera[2]);
        const double pitch = std::atan2(kCamera[1], flat) * 180 / M_PI;
        const double yaw = std::atan2(-kCamera[0], -kCamera[2]) * 180 / M_PI;
        line("  - name: Main Camera");
        line("    tag: MainCamera");
        // The line starts at x 0 and z 0, so only its height has to be added to the offset: the
        // camera begins at [-7, 12, -9].
        line("    position: " + vec(kCamera[0], kLineY + kCamera[1], kCamera[2]));
        line("    rotation: " + vec(pitch, yaw, 0));
        line("    components:");
        line("      - {type: Camera, backgroundColor: [0.55, 0.7, 0.95, 1], farClipPlane: 300}");
        line("      - {type: NewCameraController, Target: /Line, Distance: " +
             vec(kCamera[0], kCamera[1], kCamera[2]) + ", Smoothing: 3, RotationSmoothing: 3}");
        line("  - {name: Sun, rotation: [50, -30, 0], components: [{type: Light, intensity: 1.1}]}");
        line("  # The session: panels, crowns and the stored results (Percentage" + std::to_string(d_.level) +
             ", Crowns" + std::to_string(d_.level) + ").");
        line("  - name: Session");
        line("    components:");
        // The paths given here name objects that ui() writes. Renaming or moving a panel, the
        // slider or a crown image there means changing its path here.
        line("      - {type: GameEditor, LineScript: /Line, LevelID: " + std::to_string(d_.level) +
             ", DiePanel: /UI/DiePanel, PausePanel: /UI/PausePanel,");
        line("         StarterPanel: /UI/StarterPanel, FadePanel: /UI/FadePanel, AudioSlider: "
             "/UI/DiePanel/Progress,");
        line("         CheckpointPanel: /UI/CheckpointPanel, CheckpointImage1: /UI/Crowns/Crown1,");
        line("         CheckpointImage2: /UI/Crowns/Crown2, CheckpointImage3: /UI/Crowns/Crown3}");
        line("      - {type: LevelRecord, LevelID: " + std::to_string(d_.level) +
             ", session: /Session}  # counts the attempts, as the select's card shows them");
        line("  # The trail: each segment is a clone of this template; it breaks away 2 s after it is laid.");
        line("  - name: Templates");
        line("    active: false");
        line("    children:");
        line("      - {name: Segment, scale: [1, 1, 0], components: [{type: MeshRenderer, material: line}]}");
        line("  # The line: tagged Player, with a rigid body so that zones see it; the song plays from it.");
        line("  - name: Line");
        line("    tag: Player");
        line("    primitive: cube");
        line("    material: line");
        line("    position: " + vec(0, kLineY, 0));
        line("    components:");
        line("      - {type: Rigidbody, mass: 100, freezeRotation: true}");
        // The song must not play on load: lay() counts beat times from the start press, and a song
        // already running would put every turn off its beat.
        line("      - {type: AudioSource, clip: song, playOnAwake: false}");
        // This is the speed at the start only; later changes come from the speed zones that
        // course() lays.
        line("      - {type: MainLine, TailInstance: /Templates/Segment, tailDelayToBroke: 2, speed: " +
             num(d_.speed) + "}");
    }

    // Writes each leg's floor, wall, zones and scenery in one pass and gathers the bounds of the
    // corners on the way. The crowns, the finish and the kill volume follow, the last because it
    // needs those bounds. All are children of Course, which the /Course/ paths in crown() rely on.
    void course() {
        line("  - name: Course");
        line("    children:");
        // The bounds may start from 0 because lay() starts the first leg at the origin.
        double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        for (std::size_t i = 0; i < laid_.legs.size(); ++i) {
            const LaidLeg& l = laid_.legs[i];
            const bool last = i + 1 == laid_.legs.size();
            const std::string n = std::to_string(i);
            // A leg's floor holds the square of the corner it ends at; the next starts past it.
            const double from = i == 0 ? -kHalfWidth : kHalfWidth;
            // A first leg 12 long gets a floor from -1.5 to 13.5, and the next floor starts 1.5
            // past the corner, at the side of that square. The last floor runs 4 past its end,
            // since no corner follows and the finish trigger lies from 0.5 to 1.5 beyond it.
            const double to = l.length() + (last ? 4 : kHalfWidth);
            line("      - {name: Floor" + n + ", tag: Floor, primitive: cube, material: floor, " +
                 floor(i, from, to) + "}");
            // The wall is 1 deep and centred 2 past the corner, so its near face stands where the
            // floor ends, at 1.5. It reaches from the floor's top at 0.5 up to 2.5. A line that
            // misses the turn has its front 0.5 ahead of its centre and hits the wall about one
            // unit after the corner.
            if (!last)
                line("      - {name: Wall" + n +
                     ", tag: Obstacle, primitive: cube, material: wall, position: " +
                     at(i, l.length() + 2, 0, 1.5) + ", scale: " + across(i, 1, 2) + "}");
            const Leg& leg = d_.legs[i];
            // A zone is laid only where the speed really changes. Later legs compare with the laid
            // speed of the leg before, because a leg that names no speed keeps the one in force.
            // Centred at 1.5 and 1 deep, the zone has its near face at 1.0, which must stay equal
            // to kSpeedZoneNear in course_walk.cpp, or the walk would change speed on another
            // frame than the game.
            if (leg.speed && (i == 0 ? *leg.speed != d_.speed : *leg.speed != laid_.legs[i - 1].speed))
                zone("SpeedZone" + n, i, 1.5,
                     "{type: Trig, TriggerTypes: Speed, TargetSpeed: " + num(*leg.speed) + "}");
            // Zone centres lie at 2.5, 3.7, 4.9 and so on, each box 1 deep: the first begins where
            // a speed zone ends, and 0.2 stays free between neighbours. lay() checks the leg's
            // length with the same 2.0 and 1.2, so change them in both places.
            for (std::size_t k = 0; k < leg.zones.size(); ++k) {
                std::string fields;
                // The fields are passed on as written. A camera zone that names no TargetCamera is
                // given the scene's own camera; both checks look at the field's exact text, the
                // second at its beginning only.
                bool camera = false, target = false;
                for (const std::string& f : leg.zones[k].fields) {
                    fields += ", " + f;
                    camera |= f == "TriggerTypes: Camera" || f == "TriggerTypes: CameraBackground";
                    target |= f.rfind("TargetCamera:", 0) == 0;
                }
                if (camera && !target) fields += ", TargetCamera: /Main Camera";
                zone("Zone" + n + "-" + std::to_string(k + 1), i, 2.5 + 1.2 * static_cast<double>(k),
                     "{type: Trig" + fields + "}");
            }
            for (const std::string& kind : leg.scenery)
                scenery(kind, i);
            for (double v : {l.startX, l.endX})
                minX = std::min(minX, v), maxX = std::max(maxX, v);
            for (double v : {l.startZ, l.endZ})
                minZ = std::min(minZ, v), maxZ = std::max(maxZ, v);
        }
        for (std::size_t k = 0; k < laid_.crowns.size(); ++k)
            crown(k);
        // lay() refuses a course without legs, so there is a last one and the subtraction can't
        // wrap round.
        const std::size_t last = laid_.legs.size() - 1;
        // With a depth of 1 the near face lies at length + 0.5, the value lay() uses to find
        // finishFrame. Moving the finish here alone would make that frame wrong.
        const double end = laid_.legs[last].length() + 1;
        line(
            "      # The finish: the line finishes on entering the trigger tagged Finish, on the last beat;");
        line("      # the zone with it shows the finish panel and takes the line off the course.");
        line("      - {name: Finish, tag: Finish, primitive: cube, trigger: true, material: finish, "
             "position: " +
             at(last, end, 0, kLineY) + ", scale: " + across(last, 1, 2) + "}");
        line("      - name: FinishZone");
        line("        position: " + at(last, end, 0, kLineY));
        line("        components:");
        line("          - {type: BoxCollider, isTrigger: true, size: " + across(last, 1, 2) + "}");
        line("          - {type: setactive, On: /UI/FinishPanel, Off: /Line}");
        line("      # Under the course: a line that leaves the floor falls onto this and breaks.");
        // The box is 1 thick and centred at -8, so its top is at -7.5, and it reaches 20 units
        // past the outermost corners on each side. Corners from x 0 to 30 give a centre of 15 and
        // a width of 70.
        line("      - {name: KillVolume, tag: Obstacle, position: " +
             vec((minX + maxX) / 2, -8, (minZ + maxZ) / 2) + ", components: [{type: BoxCollider, size: " +
             vec(maxX - minX + 40, 1, maxZ - minZ + 40) + "}]}");
    }

    // A floor from `from` to `to` units along leg i. Its ends are rounded to a thousandth before
    // its centre and length are taken, so that the written numbers meet the next floor exactly.
    std::string floor(std::size_t i, double from, double to) const {
        const LaidLeg& l = laid_.legs[i];
        auto thousandth = [](double v) { return std::round(v * 1000) / 1000; };
        const double base = l.alongZ ? l.startZ : l.startX;
        // Ends at 1.5 and 13.847 give the centre 7.6735 and the length 12.347, which lead back to
        // the same ends. The centre may need a fourth decimal, which is why num() keeps four.
        const double a = thousandth(base + from), b = thousandth(base + to);
        // The sideways position is rounded as well: this floor's side lies 1.5 from it, and the
        // next floor starts at the same corner plus 1.5, rounded the same way, so the two faces
        // get the same number.
        const double cross = thousandth(l.alongZ ? l.startX : l.startZ);
        if (l.alongZ) return "position: " + vec(cross, 0, (a + b) / 2) + ", scale: " + vec(3, 1, b - a);
        return "position: " + vec((a + b) / 2, 0, cross) + ", scale: " + vec(b - a, 1, 3);
    }

    // Lays a trigger box across the floor for both speed zones and the description's own zones.
    // `along` is the centre, so the near face lies half a unit earlier. `component` is the
    // complete text of the Trig component, braces included.
    void zone(const std::string& name, std::size_t i, double along, const std::string& component) {
        line("      - {name: " + name + ", position: " + at(i, along, 0, kLineY) +
             ", scale: " + across(i, 1, 3) +
             ", components: [{type: BoxCollider, isTrigger: true}, {type: MeshRenderer, material: zone}, " +
             component + "]}");
    }

    void scenery(const std::string& kind, std::size_t i) {
        const LaidLeg& l = laid_.legs[i];
        // About one piece a beat, but at least two: the spikes are spread by dividing by n - 1,
        // which must not be 0.
        const int n = std::max(2, static_cast<int>(std::lround(d_.legs[i].beats)));
        const std::string leg = std::to_string(i);
        for (int j = 0; j < n; ++j) {
            const std::string name = leg + "-" + std::to_string(j + 1);
            // The pieces alternate sides, beginning on the right.
            const double side = j % 2 == 0 ? 1 : -1;
            if (kind == "grow") {
                // Heights from 2 to 5, varied by the indices alone, so that the same course always
                // gives the same scene: on leg 0 they run 2, 5, 4, 3 and repeat.
                const double height = 2 + (j * 7 + static_cast<int>(i)) % 4;
                // Dividing by n + 1 keeps the pieces off both corners: four on a leg of 10 stand
                // at 2, 4, 6 and 8. The centre is raised by half the height, so each foot rests at
                // 0.5, level with the floor's top.
                line("      - {name: Grow" + name + ", tag: Deco, position: " +
                     at(i, l.length() * (j + 1) / (n + 1), 5 * side, 0.5 + height / 2) +
                     ", scale: " + vec(1.5, height, 1.5) +
                     ", components: [{type: MeshRenderer, material: deco}, {type: AnimationByDistance, "
                     "distFromPlayer: 8, speed: 4}]}");
            } else if (kind == "rise") {
                // Spaced like the growing pieces, but all 3 high and centred at 1.5, so they reach
                // from 0 to 3.
                line("      - {name: Rise" + name +
                     ", tag: Deco, position: " + at(i, l.length() * (j + 1) / (n + 1), 4.5 * side, 1.5) +
                     ", scale: [1, 3, 1], components: [{type: MeshRenderer, material: deco}, {type: "
                     "AppearUpCubeObject, distFromPlayer: 12, speed: 6}]}");
            } else if (l.length() >= 6) {
                // Deadly cubes 1.5 clear of the line's side and 3 from either corner.
                const double along = 3 + (l.length() - 6) * j / (n - 1);
                // Every kind other than "grow" and "rise" ends up here. The first cube stands at 3
                // and the last at length - 3, so four on a leg of 12 stand at 3, 5, 7 and 9. A leg
                // shorter than 6 has no room between those limits and gets none.
                line("      - {name: Spike" + name +
                     ", tag: Obstacle, position: " + at(i, along, 2.5 * side, kLineY) +
                     ", components: [{type: MeshRenderer, material: danger}, {type: AppearUpCubeObject, "
                     "distFromPlayer: 9, speed: 7}]}");
            }
        }
    }

    void crown(std::size_t k) {
        const LaidCrown& c = laid_.crowns[k];
        const auto i = static_cast<std::size_t>(c.leg);
        const std::string n = std::to_string(k + 1);
        line("      # Crown " + n +
             ": a checkpoint across the floor. A continued run starts at its spawn point,");
        line("      # where the line stood the frame before the trigger met it, with " +
             std::to_string(c.targetTurn) + " turns counted.");
        line("      - name: Crown" + n);
        // lay() found the trigger frame for a box 1 deep centred at c.along, so this position and
        // the depth below must keep to that, or the spawn point and the crown scripts no longer
        // fit.
        line("        position: " + at(i, c.along, 0, kLineY));
        line("        components:");
        line("          - {type: BoxCollider, isTrigger: true, size: " + across(i, 1, 3) + "}");
        // The count is the leg's index plus one: a crown on leg 2 is reached after the start press
        // and two turns, and holds 3.
        line("          - {type: Checkpoint, TargetTurn: " + std::to_string(c.targetTurn) +
             ", CrownObject: /Course/Crown" + n + "/Crown, SpawnPoint: /Course/Spawn" + n + "}");
        line("        children:");
        line("          - {name: Crown, position: [0, 0.6, 0], rotation: [0, 45, 0], scale: [0.6, 0.6, 0.6], "
             "components: [{type: MeshRenderer, material: crown}]}");
        // The spawn point is a sibling of the crown, not its child, so its coordinates are the
        // course's and not offsets from the crown.
        line("      - {name: Spawn" + n + ", position: " + vec(c.spawnX, kLineY, c.spawnZ) + "}");
    }

    std::string button(const std::string& name, double x, double y, const std::string& calls,
                       const std::string& label, const std::string& extra = "") const {
        // Returns a panel's child, indented to fit under `children:`, without a closing line break
        // because line() adds it. `calls` is a comma-separated list of quoted targets, and `extra`
        // holds further components, each beginning with its own line break. Button and Image share
        // offset and size, so the part that can be clicked is the part that is seen.
        return "          - name: " + name +
               "\n            components:\n              - {type: Button, anchor: Center, offset: [" +
               num(x) + ", " + num(y) + ", 0], size: [260, 60, 0], onClick: [" + calls +
               "]}\n              - {type: Image, anchor: Center, offset: [" + num(x) + ", " + num(y) +
               ", 0], size: [260, 60, 0], color: [0.15, 0.15, 0.2, 0.9]}" + extra +
               "\n            children: [{name: Label, components: [{type: Text, anchor: Stretch, text: \"" +
               label + "\", fontSize: 26}]}]";
    }

    // A Levels button for a panel, when the level select is known.
    std::string levels(const std::string& panel, double x, double y, const std::string& first = "") const {
        // Without a level select the result is empty, so callers can append it to another button
        // unchecked. Otherwise it begins with a line break, to follow that button's text. `first`
        // holds calls to list before the scene change and must end in a comma, as the pause
        // panel's unpause call does.
        if (!d_.levelSelect) return "";
        return "\n" +
               button("Levels", x, y, first + "\"/UI/" + panel + "/Levels:gotoscene.goscene\"", "Levels",
                      "\n              - {type: gotoscene, scene: " + std::to_string(*d_.levelSelect) + "}");
    }

    void ui() {
        // A description without a title shows its name in capitals. The cast to unsigned char is
        // needed because toupper() is undefined for negative values, which bytes outside ASCII can
        // have.
        std::string title = d_.title;
        if (title.empty())
            for (char c : d_.name)
                title += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::size_t crowns = laid_.crowns.size();
        auto indicator = [&](int k, int x) {
            // All three indicators are written, because the session names all three; those beyond
            // the course's crowns start inactive. The first stays active even on a course without
            // crowns.
            return "          - {name: Crown" + std::to_string(k) +
                   (static_cast<std::size_t>(k) <= crowns || k == 1 ? "" : ", active: false") +
                   ", components: [{type: RawImage, anchor: TopRight, offset: [" + std::to_string(x) +
                   ", 50, 0], size: [56, 56, 0], color: grey}]}";
        };
        line("  - name: UI");
        line("    components:");
        line("      - {type: Canvas, sortingOrder: 1}");
        line("    children:");
        line("      - name: Crowns");
        line("        children:");
        // Steps of 64 leftwards from the top right corner leave 8 between images 56 wide.
        line(indicator(1, -62));
        line(indicator(2, -126));
        line(indicator(3, -190));
        line("      - name: StarterPanel");
        line("        components: [{type: CanvasGroup}]");
        line("        children:");
        line("          - {name: Band, components: [{type: RawImage, anchor: Center, offset: [0, -120, 0], "
             "size: [1280, 200, 0], color: [0, 0, 0, 0.35]}]}");
        line("          - {name: Title, components: [{type: Text, anchor: Center, offset: [0, -160, 0], "
             "size: [900, 70, 0], text: \"" +
             title + "\", fontSize: 64}]}");
        line("          - {name: Hint, components: [{type: Text, anchor: Center, offset: [0, -80, 0], size: "
             "[900, 70, 0], text: \"Space or click: start, then turn on the beat\", fontSize: 30}]}");
        line("      - name: PausePanel");
        line("        active: false");
        line("        components: [{type: CanvasGroup}]");
        line("        children:");
        line("          - {name: Shade, components: [{type: RawImage, anchor: Stretch, color: [0, 0, 0, "
             "0.6]}]}");
        line("          - {name: Title, components: [{type: Text, anchor: Center, offset: [0, -120, 0], "
             "size: [900, 70, 0], text: \"Paused\", fontSize: 56}]}");
        line(button("Resume", 0, 0, "\"/Session:GameEditor.UnPauseGame\"", "Resume") +
             levels("PausePanel", 0, 80, "\"/Session:GameEditor.UnPauseGame\", "));
        line("      - name: DiePanel");
        // This panel and FadePanel start active with alpha 0, while the pause, checkpoint and
        // finish panels start inactive.
        line("        components: [{type: CanvasGroup, alpha: 0}]");
        line("        children:");
        line("          - {name: Shade, components: [{type: RawImage, anchor: Stretch, color: [0.1, 0, 0, "
             "0.7]}]}");
        line("          - {name: Title, components: [{type: Text, anchor: Center, offset: [0, -140, 0], "
             "size: [900, 70, 0], text: \"The line broke\", fontSize: 56}]}");
        line("          - {name: Progress, components: [{type: Slider, anchor: Center, offset: [0, -40, 0], "
             "size: [600, 24, 0], fillColor: [0.3, 0.9, 0.4, 1]}]}");
        line(button("Retry", 0, 60, "\"/Session:GameEditor.RestartGame\"", "Retry") +
             levels("DiePanel", 0, 140));
        line("      - name: CheckpointPanel");
        line("        active: false");
        line("        components: [{type: CanvasGroup}]");
        line("        children:");
        line("          - {name: Shade, components: [{type: RawImage, anchor: Stretch, color: [0, 0, 0.1, "
             "0.55]}]}");
        line("          - {name: Title, components: [{type: Text, anchor: Center, offset: [0, -100, 0], "
             "size: [900, 70, 0], text: \"Continue from the crown?\", fontSize: 44}]}");
        // The crown scripts press this button by its path, /UI/CheckpointPanel/Continue, so
        // renaming it here means changing render() too.
        line(button("Continue", -140, 20, "\"/Session:GameEditor.TryCheckpoint\"", "Continue"));
        line(button("Restart", 140, 20, "\"/Session:GameEditor.RestartGame\"", "From the start"));
        // Nothing in the session's fields names this panel; the FinishZone that course() writes
        // turns it on by its path.
        line("      - name: FinishPanel");
        line("        active: false");
        line("        children:");
        line("          - {name: Shade, components: [{type: RawImage, anchor: Stretch, color: [0, 0.08, "
             "0.04, 0.6]}]}");
        line("          - {name: Title, components: [{type: Text, anchor: Center, offset: [0, -120, 0], "
             "size: [900, 70, 0], text: \"Level complete\", fontSize: 56}]}");
        line(button("Again", 0, 20, "\"/Session:GameEditor.RestartGame\"", "Play again") +
             levels("FinishPanel", 0, 100));
        line("      - name: FadePanel");
        line("        components:");
        line("          - {type: CanvasGroup, alpha: 0}");
        line("          - {type: RawImage, anchor: Stretch, color: black}");
    }

    const Description& d_;
    const Laid& laid_;
    std::string out_;
};

// Counted in frames from the missed turn. It has to cover the run up to the wall as well as the
// panels, since the line breaks only some frames after the turn it missed.
constexpr long kOfferAfterDeath = 60;  // the Continue press, after the die panel and the offer are up
constexpr long kResumeAfterOffer = 75; // the press that goes on, after the fade has cleared

} // namespace

// Returns the scene and the scripts as text and writes no file itself; `folder` serves only to
// make the song's path relative.
Rendered render(const Description& d, const Laid& laid, const std::filesystem::path& folder) {
    Rendered r;
    r.scene = SceneText(d, laid).text(folder);
    // 120 frames past the finish, two seconds at the walk's 60 frames a second.
    r.frames = laid.finishFrame + 120;
    const std::string by = "Written by linerunner course with " + d.name + ".yaml.";
    r.finishScript = "# Plays " + d.name +
                     " to its finish: Space on the start frame, then a press a turn,\n# each on its beat. " +
                     by + "\n" + std::to_string(kStartFrame) + " key Space\n";
    // The last leg has turnFrame 0, as it ends at the finish and not at a turn, and so gives no
    // press.
    for (const LaidLeg& l : laid.legs)
        if (l.turnFrame) r.finishScript += std::to_string(l.turnFrame) + " key Space\n";
    for (std::size_t k = 0; k < laid.crowns.size(); ++k) {
        const LaidCrown& c = laid.crowns[k];
        // The turn that ends the crown's leg. It is never 0, because lay() refuses a crown on the
        // last leg.
        const long missed = laid.legs[static_cast<std::size_t>(c.leg)].turnFrame;
        // A turn missed on frame 600 has Continue pressed on 660 and the run resumed on 735.
        const long accept = missed + kOfferAfterDeath;
        const long resume = accept + kResumeAfterOffer;
        std::string s =
            "# Plays " + d.name + " to crown " + std::to_string(k + 1) +
            ", misses the turn after it, continues from the crown\n# and plays on to the finish. " + by +
            "\n" + std::to_string(kStartFrame) + " key Space\n";
        // Stops before the crown's own leg, whose turn is the one to miss.
        for (std::size_t i = 0; i < static_cast<std::size_t>(c.leg); ++i)
            s += std::to_string(laid.legs[i].turnFrame) + " key Space\n";
        s += "# the turn on frame " + std::to_string(missed) + " missed: the line breaks on the wall\n";
        s += std::to_string(accept) + " call /UI/CheckpointPanel/Continue Button.Press\n";
        // This press sets the line moving from the spawn point in the same frame. The spawn point
        // is where the line stood before the trigger frame, so this frame repeats the trigger
        // frame's step.
        s += std::to_string(resume) + " key Space\n";
        s += "# from here frame " + std::to_string(resume) + " + k plays as frame " +
             std::to_string(c.triggerFrame) + " + k of the finish script\n";
        // Starts with the turn missed before, which now has to be made, and moves each press by
        // resume - triggerFrame. With the trigger on 560 and the resume on 735, the turn of frame
        // 600 is pressed on 775.
        for (std::size_t i = static_cast<std::size_t>(c.leg); i < laid.legs.size(); ++i)
            if (laid.legs[i].turnFrame)
                s += std::to_string(laid.legs[i].turnFrame - c.triggerFrame + resume) + " key Space\n";
        r.crownScripts.push_back(std::move(s));
    }
    return r;
}

// Where a crown script's continued run stands in the finish script's frames.
long crownResumeShift(const Laid& laid, std::size_t k) {
    // The same sum as resume - triggerFrame in render(), so the two must change together: 600 + 60
    // + 75 - 560 gives 175. Take it from a frame of the continued run to get the finish script's
    // frame. `k` must be the index of a laid crown.
    const LaidCrown& c = laid.crowns[k];
    return laid.legs[static_cast<std::size_t>(c.leg)].turnFrame + kOfferAfterDeath + kResumeAfterOffer -
           c.triggerFrame;
}

} // namespace lr::course
