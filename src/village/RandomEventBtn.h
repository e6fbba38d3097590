#pragma once
// A find spot on a place: rolls once a day whether it shows and which find it offers, bobs while
// shown, and offers its find for a few action points when tapped.
#include <string>
#include <vector>

#include "core/RandomEventInfo.h"
#include "engine/Bob.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Node;
}

namespace game {

// One of the finds a spot can offer.
struct RandomFind {
    const char* name;  // 发现…
    const char* prompt;
    const char* option;
    int actionPoints;
    const char* sound;  // "" none
    const char* good;
    int minAmount, maxAmount;
    const char* lines[3];
};

class RandomEventBtn : public eng::Behaviour, public IRandomEventSpot {
public:
    float floattingSpeed = 0.003f;
    float floattingPeriod = 0.3f;
    float time = 0;
    bool isUP = true;
    std::vector<std::string> RandomEventContent;
    float AppearRate = 0;
    std::string EventName;
    std::string todayRandomEvent;
    eng::Node* Face = nullptr;  // what shows while the spot is out

    static const std::vector<RandomFind>& Finds();
    static const RandomFind* FindOf(const std::string& name);

    const std::string& SpotEventName() const override { return EventName; }
    void CheckTodayStat() override;
    void DeterminTodayEvent();
    // The find's own picture on the spot, `kFindSize` world units across.
    void DrawFind();
    static constexpr float kFindSize = 1.1f;
    void ClickThis() override;
    void Update() override;
    bool IsShown() const { return shown_; }

private:
    void Show(bool on);
    void Offer(const RandomFind& find);
    void Take(const RandomFind& find);
    bool shown_ = false;
    eng::WholePixelBob bob_;  // moves the face by whole screen pixels only
};

// Places a find spot on a place (the place templates' find spots).
eng::Node* AddFindSpot(eng::Node* place, const std::string& key, float appearRate, std::vector<std::string> finds, float x, float y);

}  // namespace game
