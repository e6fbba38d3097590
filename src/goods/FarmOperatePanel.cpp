// The farm screen's operation panel: the goods cell of the tool at work and the button that ends it.
#include "goods/FarmPanel.h"

#include "core/GameManager.h"
#include "engine/Button.h"
#include "goods/InventoryManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;

namespace game {

void FarmOperatePanel::SetFarmOperatePanel(std::shared_ptr<Inventory> entry, const std::string& text, bool isSeed) {
    // The entry goes to the farm panel first, because the goods cell's visibility and
    // UpdateDisplay below both read it from there. A null entry, as for watering, hides the cell.
    if (farmPanel) {
        farmPanel->IsOperating = true;
        farmPanel->SelectGood = std::move(entry);
    }
    if (ChangeSeedText) ChangeSeedText->SetActive(isSeed);
    if (showGood) {
        showGood->SetActive(farmPanel && farmPanel->SelectGood);
        if (auto* b = showGood->GetComponent<Button>()) {
            // The same button serves one tool after another: without clearing, a fertiliser cell
            // would still open the seed picker after a sowing, and each sowing would add one more
            // handler.
            b->onClick.RemoveAll();
            Weak<FarmOperatePanel> w(this);
            if (isSeed) b->onClick.Add([w] {
                if (w) w->ChangeSeed();
            });
        }
    }
    UpdateDisplay();
    if (Content) Content->SetText(text);
    node()->SetActive(true);
    StartRoutine(SlideIn());
}

void FarmOperatePanel::SetFarmOperatePanel(const std::string& text) { SetFarmOperatePanel(nullptr, text, false); }

Routine FarmOperatePanel::SlideIn() {
    // The button stays dead while the panel slides in, so the operation cannot be ended before the
    // panel has arrived.
    if (CloseBtn) CloseBtn->SetInteractable(false);
    if (Animator) {
        Animator->SetOne();
        co_await Animator->MoveInFixDistance(MoveInDerection::从下, 0.5f, 250);
    }
    if (CloseBtn) CloseBtn->SetInteractable(true);
}

void FarmOperatePanel::ChangeSeed() {
    InventoryManager* inv = InventoryManager::Instance.get();
    if (!inv) return;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    Weak<FarmOperatePanel> w(this);
    // Closing this picker changes nothing: the seed in hand stays.
    ui->ShowSelectOneTypeGoodPanel(inv->GetOneTypeInventory(ConsumableType::种子), [w](std::shared_ptr<Inventory> entry) {
        if (!w || !w->farmPanel) return;
        w->farmPanel->SelectGood = std::move(entry);
        w->UpdateDisplay();
    }, "选择种子");
}

void FarmOperatePanel::UpdateDisplay() {
    // Needs the goods cell switched on beforehand, so a tool without a good leaves the old picture
    // and name untouched behind the hidden cell.
    if (!showGood || !showGood->activeSelf() || !farmPanel || !farmPanel->SelectGood) return;
    const auto& entry = farmPanel->SelectGood;
    if (auto* img = showGood->GetComponentInChildren<Image>(true)) img->SetSprite(GameManager::GetGoodImg(entry->GetGoodName()));
    if (Node* label = showGood->FindInDescendants("GoodName"))
        if (auto* t = label->GetComponent<Text>()) t->SetText(entry->GetGoodName() + " ×" + std::to_string(entry->Amout));
}

void FarmOperatePanel::CloseThis() {
    // A second press would start a second closing routine and could pay the experience twice.
    // SlideIn makes the button live again at the next opening.
    if (CloseBtn) CloseBtn->SetInteractable(false);
    if (farmPanel) farmPanel->CloseCurrentOperation();
}

}  // namespace game
