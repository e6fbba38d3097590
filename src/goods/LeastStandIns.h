#pragma once
// ---- Stand-ins until their own screens and services arrive ----------------------------------
// The farm and the fishing trip need a goods picker and rewarded videos. Until the goods screens
// bring the real picker and the platform services bring the ads, these two small pieces do the
// same job: a list of stock entries with a close button, and an ad that is "watched" at once.
#include <functional>
#include <memory>
#include <string>

#include "core/AdsType.h"
#include "engine/Component.h"
#include "goods/Inventory.h"

namespace eng {
class Node;
}

namespace game {

// The one-type goods picker: a tap on an entry calls onPick with it and closes; the close button
// calls onClose. An empty list shows "什么都没有".
class LeastGoodsPicker : public eng::Behaviour {
public:
    std::function<void(std::shared_ptr<Inventory>)> onPick;
    std::function<void()> onClose;
    void Pick(std::shared_ptr<Inventory> entry);
    void Close();
};
eng::Node* ShowLeastGoodsPicker(const InventoryList& entries, const std::string& title,
                                std::function<void(std::shared_ptr<Inventory>)> onPick, std::function<void()> onClose);

// A rewarded video watched to its end at once: the controller hears of it, then the reward runs.
// A player of its own (a test's, holding the reward back) may take the video instead. `shown`
// runs once the video begins to play (not when there was none to show).
void ShowLeastRewardAd(AdsType type, const std::function<void()>& grant, const std::function<void()>& shown = nullptr);
inline std::function<void(AdsType, std::function<void()> watched)> LeastRewardAdPlayer;

}  // namespace game
