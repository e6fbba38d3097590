#include "goods/LeastStandIns.h"

#include "services/AdManager.h"

#include "core/GameManager.h"

namespace game {

void ShowLeastRewardAd(AdsType type, const std::function<void()>& grant, const std::function<void()>& shown) {
    auto watched = [type, grant] {
        if (GameManager* gm = GameManager::Instance.get()) gm->AdsIsShown(type);
        if (grant) grant();
    };
    if (LeastRewardAdPlayer) {
        if (shown) shown();
        LeastRewardAdPlayer(type, watched);
        return;
    }
    // The rewarded videos of the platform layer: the video tells the controller, then the reward
    // runs (even when the panel that asked has gone).
    if (AdManager* ads = AdManager::Instance.get()) {
        if (type == AdsType::获得生长值) {
            AdManager::FarmGrowthGrant = grant;
            ads->ShowFarmRewardAd();
            return;
        }
        if (type == AdsType::直接获得鱼) {
            AdManager::FishGrant = grant;
            AdManager::FishShown = shown;
            ads->ShowFishRewardAd();
            return;
        }
    }
    if (shown) shown();
    watched();
}

}  // namespace game
