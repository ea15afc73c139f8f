#pragma once
// What the level select shows beside its carousel: the card of the selected level (its name and
// stored best), and the loading view's progress bar.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Slider;
class Text;
} // namespace lr

namespace lr::game {

class mapcontroller;

// Shows card N while the carousel's level is N and hides the other three.
class CarouselCards : public Behaviour {
    LR_COMPONENT(CarouselCards, Behaviour)

  public:
    Ref<mapcontroller> carousel;
    Ref<GameObject> card1, card2, card3, card4;

    void Update() override;
};

// A level's card shows its stored record, one line each so nothing runs together: "Best 61%",
// "Crowns 2 / 3" (levels with crowns) and "5 attempts", or "Not played yet". A negative LevelID
// (a level that keeps no record) shows none of them.
class RecordCard : public Behaviour {
    LR_COMPONENT(RecordCard, Behaviour)

  public:
    int LevelID = 0;
    bool hasCrowns = false;
    Ref<Text> best;
    Ref<Text> crowns;
    Ref<Text> attempts;

    void Start() override;
    void show(); // again, for the level now on the card

  private:
    void showLabel(const Ref<Text>& label, bool on);
};

// Fills its slider with the progress of the scene load on its way (0 before one starts).
class LoadingBar : public Behaviour {
    LR_COMPONENT(LoadingBar, Behaviour)

  public:
    Ref<Slider> bar;

    void Update() override;
};

} // namespace lr::game
