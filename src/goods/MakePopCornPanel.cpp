/*
 * Turns corn and action points into popcorn through a panel that shows the recipe and the current
 * corn stock. The template builds the panel hidden, and ShowThis makes it visible and slides it
 * in. MakePop checks and takes the ingredients, then hands three callbacks to a long activity,
 * which deliver the popcorn, clear the panels and show a closing line. The managers are looked up
 * afresh at each step, so the callbacks do not depend on the panel still existing.
 */
#include "goods/MakePopCornPanel.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Graphic.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

// Reads the stock anew each time, so nothing has to tell the panel about purchases or harvests. No
// manager or no corn entry shows as 0.
void MakePopCornPanel::Update() {
    if (!CornText) return;
    InventoryManager* m = InventoryManager::Instance.get();
    auto entry = m ? m->GetInventory("玉米") : nullptr;
    CornText->SetText("玉米库存：" + std::to_string(entry ? entry->Amout : 0));
}

// The template leaves the node inactive, so it is switched on before the slide starts. Without an
// animator the panel simply appears.
void MakePopCornPanel::ShowThis() {
    node()->SetActive(true);
    if (animator) animator->StartRoutine(animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150));
}

// The action points are tested before the corn leaves the stock, and both are taken only when
// both suffice: a refusal changes nothing.
void MakePopCornPanel::MakePop() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    InventoryManager* m = InventoryManager::Instance.get();
    Player* player = Player::Instance.get();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!m || !player || !ui) return;
    // The second query merely picks the wording: some corn but fewer than kCorn reads as not
    // enough, none at all as out of corn. This test must precede TryConsumAction, which takes the
    // points as it succeeds; otherwise a player short of corn would lose them.
    if (!m->ContainGood("玉米", kCorn)) {
        ui->ShowGlobalMessage(std::string(m->ContainGood("玉米", 1) ? "玉米不够了，需要" + std::to_string(kCorn) + "根" : "没有玉米了") +
                              "，可以在田里种或在集市买。");
        return;
    }
    if (!player->TryConsumAction(kActionPoints)) return;
    // The result can be ignored because ContainGood has just confirmed the same amount.
    m->LoseGood("玉米", kCorn);
    // None of the callbacks captures this panel. The second destroys all panels, so the third
    // could not rely on it.
    ui->LongTimeActivity(
        [] {
            if (SoundManager* s = SoundManager::Instance()) s->MusicBegginAndFadeOut("炒菜", 0.7f, 1.0f);
        },
        [] {
            if (GameManager* gm = GameManager::Instance.get()) gm->AddGlobalTime(GlobalString::做过爆米花了, 1);
            // The popcorn arrives here and not at the press, although the corn and the points are
            // already gone by then.
            if (InventoryManager* goods = InventoryManager::Instance.get()) goods->GainGoodAndDisplay("爆米花", kPopcorn);
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->DestroyAllPanel();
        },
        [] {
            if (DialogeManeger* d = DialogeManeger::Instance.get())
                d->ShowDialogueAndShowReward(WordType::Myword, "哇，这些爆米花好香啊，下次上课带给同学们吃吧。", "我");
        });
}

// The panel is destroyed, not hidden, so showing it again takes a new one from the template. The
// fade does the destroying itself when there is an animator.
void MakePopCornPanel::CloseThis() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    if (animator) animator->StartRoutine(animator->FadeOutAndDestroy(0.3f));
    else Node::Destroy(node());
}

// The returned node is inactive; the caller has to run ShowThis on its panel.
Node* MakePopCornPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("MakePopCornPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    n->AddComponent<CanvasGroup>();
    auto* panel = n->AddComponent<MakePopCornPanel>();
    panel->animator = n->AddComponent<UIAnimation>();
    Node* card = look::Card(n, "Card", {0.5f, 0.5f}, {0, 0}, {1100, 720});
    look::Signboard(card, "爆米花");

    // The pot on its stand over the fire, puffs rising, drawn as the kitchen's pot is.
    Node* pot = card->AddChild("Pot");
    pot->Place({0, 1}, {60, -170}, {440, 330}, {0, 1});
    Image* picture = pot->AddComponent<Image>("ArtsResources/UI/PopcornPot");
    // If the picture has no sprite, a dark tint stands in for the pot.
    if (!picture->sprite()) picture->SetColor(Color{0.22f, 0.22f, 0.24f, 1});
    picture->SetRaycastTarget(false);

    // Built from the same constants MakePop uses, so the text follows when the recipe changes.
    const std::string recipe = std::to_string(MakePopCornPanel::kCorn) + "根玉米加" + std::to_string(MakePopCornPanel::kActionPoints) + "点体力，\n能崩出" +
                               std::to_string(MakePopCornPanel::kPopcorn) + "份香喷喷的爆米花。";
    look::Text(card, "Recipe", recipe, 38, Ink, TextAnchor::UpperLeft, {0, 1}, {520, -170}, {520, 140}, {0, 1})
        ->SetLineSpacing(1.4f);
    look::Text(card, "Tip", "上课时分给同学们，大家会很开心。", 30, Wood, TextAnchor::UpperLeft, {0, 1}, {520, -330}, {520, 90}, {0, 1});
    // Starts empty and is filled by the first Update.
    panel->CornText = look::Text(card, "CornText", "", 34, Brick, TextAnchor::MiddleLeft, {0, 1}, {520, -440}, {520, 56}, {0, 1});

    // The buttons hold a weak handle, so a press that comes after the panel is gone does nothing.
    Weak<MakePopCornPanel> w(panel);
    look::Button(card, "MakeBtn", "做爆米花", true, {0.5f, 0}, {-150, 80}, {300, 104}, [w] {
        if (w) w->MakePop();
    });
    PressedByBack(look::Button(card, "CloseBtn", "关闭", false, {0.5f, 0}, {190, 80}, {240, 92}, [w] {
        if (w) w->CloseThis();
    }));
    n->SetActive(false);
    return n;
}

}  // namespace game
