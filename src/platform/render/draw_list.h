#pragma once
// One frame as the renderer sees it: plain data that the game side fills from the scene and a
// renderer draws. Nothing here knows about GL, windows or scene objects.
//
// Conventions: world units and the engine's left-handed axes (forward +z, up +y, right +x);
// colours are linear 0..1 (lit colours and emission may go past 1, which bloom picks up);
// UI coordinates are pixels of the window with the origin at the top left.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lr {

struct DrawCamera {
    Vector3 position;
    Quaternion rotation;    // the camera looks along rotation * forward
    float fieldOfView = 60; // vertical, degrees (perspective)
    float nearClip = 0.3f, farClip = 1000;
    Color background{0.19f, 0.3f, 0.47f, 1}; // fills the frame before anything is drawn
    bool orthographic = false;
    float orthoSize = 5; // half the visible height in world units (orthographic)
};

// Exponential squared fog: a surface at distance d from the camera keeps the share
// exp(-(density * d)^2) of its own colour; the rest is the fog colour.
struct DrawFog {
    bool enabled = false;
    Color color = Color::grey();
    float density = 0.01f;
};

// A directional light shines along `direction` (a surface facing against it is lit); a point
// light shines from `position` and fades out to nothing at `range`.
struct DrawLight {
    bool point = false;
    Vector3 direction{0, -1, 0};
    Vector3 position;
    float range = 10;
    Color color = Color::white();
    float intensity = 1;
};

// A unit cube (-0.5..0.5 on each axis) placed by position, rotation and scale.
// Alpha below 1 draws it blended, after the opaque ones, farthest first.
struct DrawMesh {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    Color color = Color::white();
    float emission = 0; // adds colour x emission on top of the lit colour
};

// One UI element, drawn in list order over the 3D scene and after the post-effects.
struct DrawUi {
    enum Kind { Rect, Image, Text };
    Kind kind = Rect;
    float x = 0, y = 0, w = 0, h = 0; // pixels, top-left origin
    Color color = Color::white();     // fill (Rect), tint (Image), text colour (Text)
    std::string text;                 // UTF-8; '\n' starts a new line, long lines wrap at w
    float fontSize = 14;              // pixels
    int align = 0;                    // 0 left, 1 centre, 2 right; text is centred vertically in h
    // Image: the picture stretched over the rect. The renderer keeps a GL copy per texture and
    // uploads it again when the texture's `version` changes.
    std::shared_ptr<const Texture> image;
};

// Parameters of the two image effects, read afresh every frame.
struct PostEffects {
    bool bloom = false;
    float bloomThreshold = 1; // brightest channel above which a pixel glows
    float bloomIntensity = 1; // how much of the blurred glow is added back
    bool glitch = false;
    float intensity = 0;      // horizontal block displacement
    float flipIntensity = 0;  // vertical roll and jitter
    float colorIntensity = 0; // red and blue channels pulled apart
    float time = 0;           // seconds; the glitch's pattern changes with it
};

struct DrawList {
    DrawCamera camera;
    DrawFog fog;
    Color ambient{0.2f, 0.2f, 0.2f, 1}; // light every surface gets regardless of the lights
    std::vector<DrawLight> lights;      // the first four count
    std::vector<DrawMesh> meshes;
    std::vector<DrawUi> ui;
    PostEffects post;
    int qualityLevel = 5; // 0 (Very Low) .. 5 (Ultra); see docs/desktop.md
};

} // namespace lr
