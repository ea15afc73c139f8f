#pragma once
// The player's line in editor-built levels: it moves forward by itself while the song plays,
// swings between two headings on each turn, lays a tail of growing segments, dies on an
// "Obstacle" and ends the level in a "Finish" trigger.
#include <string>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
}

namespace lr::game {

class GameEditor;

class MainLine : public Behaviour {
    LR_COMPONENT(MainLine, Behaviour)

  public:
    Ref<GameObject> RecentTail;
    Ref<GameObject> TailInstance;
    Vector3 pos;
    Ref<GameEditor> core;
    float speed = 12;
    float theEndOfLevelDuration = 0;
    float tailDelayToBroke = 0;
    bool started = false;
    bool isAlive = true;
    bool MakeBlock = false;
    bool onGround = false;
    bool hasNoGrounded = false;
    bool hasCenterTail = false;
    bool controlable = true;
    bool NoTail = false;
    bool Finished = false;
    bool recentlyJumping = false;
    int loopCount = 1;
    Ref<AudioSource> audioSource;
    Key TurnKey = Key::Space;
    Key RestartKey = Key::R;
    Vector3 TurnBlock1{0, 90, 0};
    Vector3 TurnBlock2{0, 0, 0};
    std::string NormalTailTag = "Tail";
    std::string CenterTailTag = "CenteredTail";

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    bool isGrounded() const;
    void StartGame();
    void DestroyTails();
    void TurnBlock();

  private:
    void authoringKeys();
    void laySegment();
    void land();
    void growSegment();
    void turnByParity();
    void throwDebris();
    void copyMaterial(GameObject& object) const;
};

} // namespace lr::game
