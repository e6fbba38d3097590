#include "app/BackKey.h"

#include <string>

#include "app/LoadGamePanel.h"
#include "app/SaveHolds.h"
#include "core/ScreenKit.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "core/DialogeManeger.h"
#include "ui/BackButton.h"
#include "ui/TapReach.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

// The topmost panel shown over the HUD: the last shown child of the highest layer that holds one.
Node* TopmostPanel() {
    for (CanvasLayer l : {CanvasLayer::AboveCover, CanvasLayer::Cover, CanvasLayer::FixedBoxes, CanvasLayer::AbovePanels,
                          CanvasLayer::UiRoot}) {
        Node* layer = CanvasLayers::Get(l);
        if (!layer) continue;
        const auto& children = layer->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->activeInHierarchy() && TakesTaps(it->get())) return it->get();
    }
    return nullptr;
}

// The button of a panel marked as the one Back presses that a tap would reach now; the one drawn
// last when there are several (a page opened over its panel).
Button* CloseButtonOf(Node* panel) {
    Button* found = nullptr;
    for (Button* b : panel->GetComponentsInChildren<Button>())
        if (IsPressedByBack(b) && TapReaches(b->node())) found = b;
    return found;
}

// The title with its buttons standing and nothing over them.
bool TitleAtRest() {
    LoadGamePanel* title = LoadGamePanel::Instance.get();
    if (!title || title->loadStarted()) return false;
    for (UIAnimation* b : {title->GameContinueBtn, title->NewGameBegginBtn})
        if (b && TapReaches(b->node())) return true;
    return false;
}

// The HUD with no panel, no line being said and no screen change.
bool HudAtRest() {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui || ui->ScreenChangeRunning() || !ui->NormalUI) return false;
    if (DialogeManeger* d = DialogeManeger::Instance.get(); d && d->isWorking) return false;
    return TapReaches(ui->NormalUI->FindInDescendants("SettingBtn", true));
}

}  // namespace

void BackKey::Update() {
    if (Input::KeyPressed(Key::Back) || Input::KeyPressed(Key::Escape)) Press();
}

Button* BackKey::Target() {
    World::Layout();
    if (Node* top = TopmostPanel()) return CloseButtonOf(top);
    // The title's own pages (game data, gift codes, the recommendation) lie on its root.
    if (LoadGamePanel* title = LoadGamePanel::Instance.get()) return CloseButtonOf(title->node());
    return nullptr;
}

void BackKey::Press() {
    if (Button* b = Target()) b->Click();
    else if (!TopmostPanel() && (TitleAtRest() || HudAtRest())) AskToQuit();
}

void BackKey::AskToQuit() {
    Node* layer = CanvasLayers::Get(CanvasLayer::AboveCover);
    if (!layer) return;
    Node* panel = kit::DimmedScreen(layer, kQuitPanel);
    Node* card = kit::Card(panel, "Card", "退出游戏", {900, 460});
    // On the HUD a game is in play: the question says what the saved game holds, since whatever was
    // done after the last save point is not kept.
    const std::string kept = TitleAtRest() ? "" : WhatTheSaveHolds();
    if (kept.empty()) {
        kit::Line(card, "QuitQuestion", kQuestion, 44, ui::palette::Ink, {0.5f, 0.5f}, {0, 30}, {800, 120}, TextAnchor::MiddleCenter);
    } else {
        kit::Line(card, "QuitQuestion", kQuestion, 44, ui::palette::Ink, {0.5f, 0.5f}, {0, 60}, {800, 70}, TextAnchor::MiddleCenter);
        kit::Line(card, "QuitKeeps", kept, 34, ui::palette::Ink, {0.5f, 0.5f}, {0, -10}, {800, 60}, TextAnchor::MiddleCenter);
    }
    Weak<Node> w(panel);
    Button* no = PressedByBack(kit::MakeButton(card, "CancelBtn", "取消", {300, 100}, [w] {
        if (Node* p = w.get()) Node::Destroy(p);
    }));
    no->node()->Place({0.5f, 0}, {-190, 80}, {300, 100});
    Button* yes = kit::MakeButton(card, "QuitBtn", "确定", {300, 100}, [] {
        if (App* app = App::Instance()) app->RequestQuit();
    });
    yes->node()->Place({0.5f, 0}, {190, 80}, {300, 100});
}

void BackKey::AddTo(Scene& scene) { scene.Root()->AddChild("BackKey")->AddComponent<BackKey>(); }

}  // namespace game
