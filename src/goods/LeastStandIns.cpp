#include "goods/LeastStandIns.h"

#include "services/AdManager.h"

#include "core/GameManager.h"

namespace game {

void ShowLeastRewardAd(AdsType type, const std::function<void()>& grant) {
    auto watched = [type, grant] {
        if (GameManager* gm = GameManager::Instance.get()) gm->AdsIsShown(type);
        if (grant) grant();
    };
    if (LeastRewardAdPlayer) {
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
            ads->ShowFishRewardAd();
            return;
        }
    }
    watched();
}

}  // namespace game
