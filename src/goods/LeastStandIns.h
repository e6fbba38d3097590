#pragma once
// ---- A stand-in until the platform services bring every video ----------------------------------
// The farm and the fishing trip need rewarded videos: where the platform layer brings none, an ad
// is "watched" at once.
#include <functional>

#include "core/AdsType.h"

namespace game {

// A rewarded video watched to its end at once: the controller hears of it, then the reward runs.
// A player of its own (a test's, holding the reward back) may take the video instead. `shown`
// runs once the video begins to play (not when there was none to show).
void ShowLeastRewardAd(AdsType type, const std::function<void()>& grant, const std::function<void()>& shown = nullptr);
inline std::function<void(AdsType, std::function<void()> watched)> LeastRewardAdPlayer;

}  // namespace game
