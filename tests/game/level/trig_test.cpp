// Trigger zones: what each kind does to the camera, the line, the fog, meshes and objects when
// the line enters, and how the fading kinds run for their time.
#include "game/level/trig.h"

#include "game/level/main_line.h"
#include "game/level/new_camera_controller.h"
#include "platform/render/camera.h"
#include "trig_fixture.h"

namespace lr::test {
using game::MainLine;
using game::NewCameraController;
using game::Trig;
using game::TrigType;

// Moves a player-tagged cube into trigger zones of each kind and checks what the entry changes at
// once and what fades over the following frames. The line carries a MainLine that is never started
// here, so the tests alone decide when it enters or leaves a zone. Zones that share a scene stand
// ten units apart, so one move sets off one zone. Fades close rate times frame time of the
// remaining gap each frame, and stop when endLerp runs out or no rate is left to drive them.
class TrigTest : public TrigFixture {
  protected:
    Trig& trig(TrigType kind, Vector3 at = {0, 0, 0}) {
        auto& t = zone("Zone", at).addComponent<Trig>();
        t.TriggerTypes = kind;
        return t;
    }
    GameObject& line() {
        GameObject& o = walker();
        o.addComponent<MainLine>();
        return o;
    }
};

TEST_F(TrigTest, CameraZoneGivesTheCameraItsNewPlacementAndOptionallyANewTarget) {
    GameObject& lineObject = line();
    GameObject& marker = cube("Marker", {30, 0, 30});
    GameObject& camObject = scene().createObject("Main Camera");
    camObject.addComponent<Camera>();
    auto& cam = camObject.addComponent<NewCameraController>();
    cam.Target = &lineObject.transform();
    Trig& keep = trig(TrigType::Camera, {0, 0, 0});
    keep.TargetCamera = &cam;
    keep.TargetDistance = {-3, 4, -6};
    keep.TargetPivotOffset = {0, 1, 0};
    keep.TargetSmoothing = 2;
    keep.TargetRotationSmoothing = 3;
    keep.TargetObjectToSee = &marker.transform(); // ignored without ChangeTargetObject
    Trig& retarget = trig(TrigType::Camera, {0, 0, 10});
    retarget.TargetCamera = &cam;
    retarget.ChangeTargetObject = true;
    retarget.TargetObjectToSee = &marker.transform();

    enter(lineObject, keep.gameObject());
    EXPECT_EQ(cam.Distance, (Vector3{-3, 4, -6}));
    EXPECT_EQ(cam.pivotOffset, (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(cam.Smoothing, 2);
    EXPECT_FLOAT_EQ(cam.RotationSmoothing, 3);
    EXPECT_EQ(cam.Target.get(), &lineObject.transform());
    // The zone keeps hold of the MainLine on the object that entered it.
    EXPECT_EQ(keep.Got.get(), lineObject.getComponent<MainLine>());

    enter(lineObject, retarget.gameObject());
    EXPECT_EQ(cam.Distance, (Vector3{-5, 7, -5})) << "a new zone's own defaults";
    EXPECT_EQ(cam.Target.get(), &marker.transform());
    // The entry has just overwritten Smoothing with the zone's own value. A huge rate makes the
    // camera land in one frame: marker (30, 0, 30) plus (-5, 7, -5) is (25, 7, 25), which also
    // shows that the pivot offset went back to zero.
    cam.Smoothing = 99999;
    step(1, kStep);
    EXPECT_EQ(camObject.transform().position(), (Vector3{25, 7, 25})) << "the camera follows the new target";
}

TEST_F(TrigTest, JumpZoneLightensAndThrowsTheLineAndPausesItsTrailForHighJumpOver500Seconds) {
    GameObject& lineObject = line();
    auto& body = *lineObject.getComponent<Rigidbody>();
    // Starts heavy so that the drop to a mass of 1 on entry is visible.
    body.setMass(100);
    auto& main = *lineObject.getComponent<MainLine>();
    Trig& jump = trig(TrigType::Jump);
    jump.HighJump = 250;

    enter(lineObject, jump.gameObject());
    EXPECT_TRUE(main.NoTail);
    EXPECT_TRUE(main.recentlyJumping);
    EXPECT_FLOAT_EQ(body.mass(), 1);
    // The push made on entry shows in the velocity only after a further physics step: 250 × 0.02 /
    // 1 is 5 units a second.
    step(1, kStep);
    EXPECT_NEAR(body.velocity().y, 250 * kStep / 1, 0.01f) << "force 250 on a mass of 1 for one step";

    step(21, kStep); // 0.44 s after the entry
    EXPECT_TRUE(main.NoTail);
    // The pause lasts HighJump / 500, here 250 / 500 = 0.5 s. These frames run to 0.54 s after the
    // entry, just past it.
    step(5, kStep);
    EXPECT_FALSE(main.NoTail) << "the trail comes back 0.5 s after the entry";
}

TEST_F(TrigTest, SpeedAndSetActiveZonesActOnEachEntryOfThePlayerOnly) {
    GameObject& lineObject = line();
    auto& main = *lineObject.getComponent<MainLine>();
    GameObject& gate = cube("Gate", {40, 0, 0});
    Trig& speed = trig(TrigType::Speed, {0, 0, 0});
    speed.TargetSpeed = 20;
    Trig& hide = trig(TrigType::SetActive, {0, 0, 10});
    hide.TargetObject = &gate;
    hide.SetTo = false;

    // Kept away from the line's resting place at z -50, so the two bodies do not meet before the
    // stranger is moved into the zones.
    GameObject& stranger = walker("Untagged", {0, 0, -80});
    enter(stranger, speed.gameObject());
    enter(stranger, hide.gameObject());
    EXPECT_FLOAT_EQ(main.speed, 12);
    EXPECT_TRUE(gate.activeSelf());

    enter(lineObject, speed.gameObject());
    EXPECT_FLOAT_EQ(main.speed, 20);
    enter(lineObject, hide.gameObject());
    EXPECT_FALSE(gate.activeSelf());
    // The line has to leave first, because staying inside a zone does not count as another entry.
    leave(lineObject);
    enter(lineObject, hide.gameObject());
    EXPECT_FALSE(gate.activeSelf()) << "a second entry changes nothing more";
    // SetTo is read at each entry, so a change made after an earlier one still takes effect.
    hide.SetTo = true;
    leave(lineObject);
    enter(lineObject, hide.gameObject());
    EXPECT_TRUE(gate.activeSelf());
}

TEST_F(TrigTest, FogZoneFadesDensityAndColourByTheirOwnRates) {
    struct Case {
        float densitySpeed, colorSpeed;
        bool densityMoves, colourMoves, keepsFading;
    };
    // One rate above 0 is enough to keep the zone fading, while the value whose rate is 0 or less
    // stays as it was.
    const Case cases[] = {
        {5, 5, true, true, true},   {0, 3, false, true, true},
        {-1, 3, false, true, true},                              // a negative rate leaves the density alone
        {2, 0, true, false, true},  {0, 0, false, false, false}, // nothing to fade: stops at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "DensitySpeed " << c.densitySpeed << ", ColorSpeed " << c.colorSpeed);
        // Each case needs untouched fog and no zone from the case before, since they all stand at
        // the origin.
        engine->setScene(std::make_unique<Scene>("case", 0));
        scene().fog.density = 0.1f;
        scene().fog.color = Color::black();
        Trig& fog = trig(TrigType::Fog);
        fog.DensityTo = 0.02f;
        fog.ColorTo = Color{0.5f, 0.5f, 1, 1};
        fog.DensitySpeed = c.densitySpeed;
        fog.ColorSpeed = c.colorSpeed;
        GameObject& lineObject = line();
        enter(lineObject, fog.gameObject());
        step(1, kStep);
        EXPECT_EQ(scene().fog.density != 0.1f, c.densityMoves);
        EXPECT_EQ(scene().fog.color != Color::black(), c.colourMoves);
        EXPECT_EQ(fog.lerp, c.keepsFading);
    }
}

TEST_F(TrigTest, FadeStopsAfterEndLerpWhereverItGotTo) {
    scene().fog.density = 0.1f;
    Trig& fog = trig(TrigType::Fog);
    fog.endLerp = 1;
    fog.DensitySpeed = 1; // after 1 s about 1 - 1/e of the way
    fog.ColorSpeed = 5;
    fog.ColorTo = Color{1, 0, 0, 1};
    GameObject& lineObject = line();
    enter(lineObject, fog.gameObject());
    step(60, kStep);
    EXPECT_FALSE(fog.lerp);
    float reached = scene().fog.density;
    // The density heads from 0.1 to the default 0.01. At rate 1 each 0.02 s frame leaves 0.98 of
    // the gap, and 0.98^50 is about 0.364, giving roughly 0.043.
    EXPECT_NEAR(reached, 0.01f + 0.09f * 0.364f, 0.004f);
    // Green starts at 0.5 and heads to 0; e^-5 is about 0.0067, so hardly any of it is left.
    EXPECT_NEAR(scene().fog.color.g, 0.5f * 0.0067f, 0.002f) << "rate 5 for 1 s is nearly there";
    step(30, kStep);
    EXPECT_FLOAT_EQ(scene().fog.density, reached);
}

TEST_F(TrigTest, MeshColorZoneFadesOneRendererOrEveryTaggedMeshOnItsOwnMaterial) {
    // Both cubes start on one material. The fade has to give the wall a material of its own, or
    // the twin would change colour with it.
    auto shared = Material::makeDefault();
    GameObject& wall = cube("Wall", {20, 0, 0});
    wall.getComponent<MeshRenderer>()->setSharedMaterial(shared);
    GameObject& twin = cube("Twin", {22, 0, 0});
    twin.getComponent<MeshRenderer>()->setSharedMaterial(shared);
    GameObject& early = cube("Early", {24, 0, 0});
    early.setTag("Glow");
    GameObject& late = cube("Late", {26, 0, 0});
    Trig& one = trig(TrigType::MeshColor, {0, 0, 0});
    one.renderers = wall.getComponent<MeshRenderer>();
    Trig& tagged = trig(TrigType::MeshColor, {0, 0, 10});
    tagged.meshByTag = true;
    tagged.byTag = "Glow";
    tagged.meshColorTo = Color{0, 1, 0, 1};
    GameObject& lineObject = line();

    enter(lineObject, one.gameObject());
    EXPECT_NEAR(colorOf(wall).r, 0.9f, 1e-5f) << "rate 5 over one 0.02 s frame closes a tenth of the gap";
    EXPECT_EQ(colorOf(twin), Color::white()) << "only the zone's renderer gets the colour";

    enter(lineObject, tagged.gameObject());
    EXPECT_LT(colorOf(early).r, 1);
    EXPECT_EQ(colorOf(late), Color::white());
    late.setTag("Glow");
    // The zone looks up the tag again every frame, so an object can join a fade that is already
    // running.
    step(1, kStep);
    EXPECT_LT(colorOf(late).r, 1) << "objects that gain the tag are faded from the next frame";
}

TEST_F(TrigTest, CameraBackgroundZoneFadesTheTargetCamerasBackground) {
    GameObject& camObject = scene().createObject("Main Camera");
    auto& camera = camObject.addComponent<Camera>();
    camera.backgroundColor = Color::black();
    auto& follow = camObject.addComponent<NewCameraController>();
    Trig& sky = trig(TrigType::CameraBackground);
    // The zone is pointed at the follow controller, yet the colour that changes belongs to the
    // Camera component on the same object.
    sky.TargetCamera = &follow;
    sky.ColorTo = Color{1, 0.5f, 0, 1};
    sky.endLerp = 2;
    GameObject& lineObject = line();
    enter(lineObject, sky.gameObject());
    EXPECT_NEAR(camera.backgroundColor.r, 0.1f, 1e-5f);
    // 120 frames are 2.4 s, past the 2 s of endLerp. By then 0.9^100 of the gap is left, about
    // 0.00003, well inside the tolerance.
    step(120, kStep);
    EXPECT_FALSE(sky.lerp);
    EXPECT_NEAR(camera.backgroundColor.r, 1, 1e-3f);
    EXPECT_NEAR(camera.backgroundColor.g, 0.5f, 1e-3f);

    sky.lerpSpeed = 0;
    sky.ColorTo = Color::white();
    leave(lineObject);
    enter(lineObject, sky.gameObject());
    EXPECT_FALSE(sky.lerp) << "a rate of 0 stops the fade at once";
    // Green stays at the 0.5 of the earlier fade, although ColorTo now asks for 1.
    EXPECT_NEAR(camera.backgroundColor.g, 0.5f, 1e-3f);
}

TEST_F(TrigTest, ZonesAreSetUpFromASceneFile) {
    // The file names the trigger kind by its word and the camera by its scene path. The line here
    // has no MainLine, so a background zone needs only the Player tag and a body to be set off.
    load(R"(
objects:
  - name: Camera
    components:
      - {type: Camera, backgroundColor: black}
      - {type: NewCameraController}
  - name: Sky
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: Trig, TriggerTypes: CameraBackground, TargetCamera: /Camera, ColorTo: [0, 0, 1, 1], lerpSpeed: 10, endLerp: 0.5}
  - name: Line
    tag: Player
    primitive: cube
    position: [0, 0, -40]
    components:
      - {type: Rigidbody, useGravity: false}
)");
    Trig* sky = scene().find("/Sky")->getComponent<Trig>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->TriggerTypes, TrigType::CameraBackground);
    EXPECT_FLOAT_EQ(sky->HighJump, 500) << "fields the file leaves out keep their defaults";
    enter(*scene().find("/Line"), *scene().find("/Sky"));
    step(40, kStep);
    EXPECT_FALSE(sky->lerp);
    // Rate 10 closes a fifth of the gap per frame, and 0.5 s is 25 frames: 0.8^25 leaves about
    // 0.004, inside the 0.01 allowed.
    EXPECT_NEAR(scene().find("/Camera")->getComponent<Camera>()->backgroundColor.b, 1, 0.01f);
}

} // namespace lr::test
