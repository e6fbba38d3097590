/*
 * Puts up a picker of stock entries and routes rewarded videos to whoever can play them. The
 * picker's buttons reach its component through a weak handle, and a choice or a close removes the
 * panel before the caller's callback runs. A video request goes first to LeastRewardAdPlayer if
 * one is set, then for two ad types to the ad manager; otherwise the reward is granted at once.
 */
#include "goods/LeastStandIns.h"

#include "services/AdManager.h"

#include "core/GameManager.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "ui/UITemplates.h"

namespace game {

using namespace ui::palette;

// The callback is copied out first because it lives in the component that goes away with the node.
// Running it after the removal lets it open another panel without this one in the way.
void LeastGoodsPicker::Pick(std::shared_ptr<Inventory> entry) {
    auto pick = onPick;
    eng::Node::Destroy(node());
    if (pick) pick(std::move(entry));
}

void LeastGoodsPicker::Close() {
    auto close = onClose;
    eng::Node::Destroy(node());
    if (close) close();
}

// Returns null when there is no UI root, and then neither callback runs.
eng::Node* ShowLeastGoodsPicker(const InventoryList& entries, const std::string& title,
                                std::function<void(std::shared_ptr<Inventory>)> onPick, std::function<void()> onClose) {
    eng::Node* root = eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot);
    if (!root) return nullptr;
    eng::Node* n = root->AddChild("SelectOneTypeGoodPanel");
    n->Stretch();
    n->AddComponent<eng::Image>(Dim);
    auto* picker = n->AddComponent<LeastGoodsPicker>();
    picker->onPick = std::move(onPick);
    picker->onClose = std::move(onClose);
    eng::Node* card = kit::Card(n, "Card", title, {1100, 760});
    eng::Weak<LeastGoodsPicker> w(picker);
    int i = 0;
    for (const auto& entry : entries) {
        // Eight cells at most; further entries are dropped without notice. Null entries are
        // skipped and take up no cell.
        if (!entry || i >= 8) continue;
        std::string caption = entry->GetGoodName() + "  ×" + entry->GetGoodAmountStr();
        eng::Button* b = kit::MakeButton(card, "GoodCell" + std::to_string(++i), caption, {440, 96}, [w, entry] {
            if (w) w->Pick(entry);
        });
        // The count was already raised for the cell's name, so it starts at 1: odd cells go left,
        // even ones right, with a new row every two. Cell 3 lands at (-240, -315), cell 8 at (240,
        // -545).
        b->node()->Place({0.5f, 1}, {(i % 2 ? -240.0f : 240.0f), -200.0f - ((i - 1) / 2) * 115.0f}, {440, 96});  // below the title
    }
    // Also covers a list holding nothing but null entries.
    if (i == 0) kit::Line(card, "EmptyText", "什么都没有", 40, Ink, {0.5f, 0.5f}, {0, 0}, {600, 80}, eng::TextAnchor::MiddleCenter);
    eng::Button* close = kit::MakeButton(card, "CloseBtn", "关闭", {240, 90}, [w] {
        if (w) w->Close();
    });
    close->node()->Place({0.5f, 0}, {0, 70}, {240, 90});
    return n;
}

void ShowLeastRewardAd(AdsType type, const std::function<void()>& grant) {
    // Captures the type and the reward by value, since a player may call it long after this
    // function has returned.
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
            // The reward is stored before the video starts, so it is in place whenever the video
            // ends. It is the bare grant and not `watched`, which would report the same video to
            // the controller a second time.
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
    // Reached without an ad manager, or for a type it is not asked to show here.
    watched();
}

}  // namespace game
