#pragma once
// The road-building line: drives a separate head object forward 0.3 units per physics step
// along +x or +z, swaps the heading on each tap, clones a tail piece at the head every frame
// while grounded, follows with the camera at a fixed offset, spins and collects the diamonds
// and crowns of the scene, and dies on touching "wall" or "air". In road-maker mode it lays
// road pieces beside the line; otherwise each tap spawns a decoration that rises into view.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class line : public Behaviour {
    LR_COMPONENT(line, Behaviour)

  public:
    Ref<GameObject> dline;
    Ref<GameObject> tail;
    Ref<GameObject> mcamera;
    Ref<GameObject> road;
    Ref<GameObject> decorates;
    Ref<GameObject> dieeff;
    bool alive = false;
    bool start = false;
    bool load = false;
    bool roadmaker = false;
    float cameraspeed = 0;
    float temprm = 0;
    Vector3 offset;
    Vector3 tempcrgo;
    std::vector<Ref<GameObject>> dia;
    std::vector<Ref<GameObject>> cr;
    std::vector<Ref<GameObject>> go;
    Ref<AudioSource> songplayer;
    bool onGround = true;
    float distFromGround = 0.6f;
    int direction = 1;

    // The camera follow factor shared by every line in the process.
    static float camspeed;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    bool isGrounded() const;

    // How a kind of pickup spins (see spinPickups).
    struct PickupSpin {
        float reach, shrink;
        bool drifts;
    };

  private:
    static bool tapped();
    // A turn tap for this physics step: a press of this frame that no earlier step of the frame
    // has used, or one kept from a frame that ran no physics step (oldest first).
    bool takeTurnTap();
    // A clone of `source` at the head's position + `shift` with the head's rotation.
    GameObject* cloneAtHead(const Ref<GameObject>& source, Vector3 shift = {});
    void advanceHead();
    void turn();
    void layRoad();
    void decorate();
    // Spins every pickup; those within `reach` of the head on x and z shrink by `shrink` per
    // step. Drifting ones (crowns) mark where the last one shrank and, once gone, light up and
    // drift from there.
    void spinPickups(const std::vector<Ref<GameObject>>& pickups, const PickupSpin& spin);

    // A running line's tap turns it in exactly one physics step. A frame without a step (every
    // sixth at 60 frames a second) keeps its tap for the next step; a frame with two steps turns
    // once, on its first.
    int pendingTaps_ = 0;
    long tapUsedInFrame_ = -1;
};

} // namespace lr::game
