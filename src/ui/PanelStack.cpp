// The panel stack: the UI root and what is created on it, the global message, closing every panel,
// the blocker of taps during a screen change and the HUD stepping aside under a panel.
#include "ui/PanelStack.h"

#include <vector>

#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/SoundManager.h"
#include "ui/TapReach.h"

using namespace eng;

namespace game {

namespace {

// Whether something above the HUD takes the taps where one of the HUD's buttons or texts lies: a
// panel, a line being said or a screen change covers it.
bool HudCovered(Node* hud) {
    bool anyAbove = false;
    for (CanvasLayer l : {CanvasLayer::UiRoot, CanvasLayer::AbovePanels, CanvasLayer::FixedBoxes, CanvasLayer::Cover, CanvasLayer::AboveCover})
        if (Node* layer = CanvasLayers::Get(l))
            for (const auto& child : layer->children())
                if (child->activeSelf()) anyAbove = true;
    if (!anyAbove) return false;
    for (Button* b : hud->GetComponentsInChildren<Button>())
        if (TapCovered(b->node(), hud)) return true;
    for (Text* t : hud->GetComponentsInChildren<Text>())
        if (!t->text().empty() && TapCovered(t->node(), hud)) return true;
    return false;
}

// Whether a layer shows something that takes taps: a panel, a box or a question.
bool ShowsAPanel(Node* layer) {
    for (const auto& child : layer->children())
        if (TakesTaps(child.get())) return true;
    return false;
}

}  // namespace

void PanelStack::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
    // The HUD steps aside while anything covers it: neither seen through the panel's dim nor
    // tapped under it.
    if (Node* hud = CanvasLayers::Get(CanvasLayer::Hud)) {
        bool covered = HudCovered(hud);
        auto* group = hud->GetComponent<CanvasGroup>();
        if (!group && covered) group = hud->AddComponent<CanvasGroup>();
        if (group) {
            group->SetAlpha(covered ? 0.0f : 1.0f);
            group->SetBlocksRaycasts(!covered);
        }
    }
}

Node* PanelStack::Root() {
    if (!UIRoot) UIRoot = CanvasLayers::Get(CanvasLayer::UiRoot);
    return UIRoot;
}

Node* PanelStack::Create(const PanelTemplate& t, Node* parent, const char* what) {
    if (!parent) parent = Root();
    if (!t || !parent) {
        Log::Warning(std::string("no template for ") + what);
        return nullptr;
    }
    return t(parent);
}

void PanelStack::ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

void PanelStack::ShowGlobalMessage(const std::string& message) {
    Log::Info("global message: " + message);  // also read by the scripted play logs
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("失败", 0.5f);
    // Above every panel: on the UI root, or on the highest layer above it that shows one (a picker
    // over a panel, a box, a question), so that a refusal is never hidden under what it refuses.
    Node* parent = Root();
    for (CanvasLayer l : {CanvasLayer::AbovePanels, CanvasLayer::FixedBoxes, CanvasLayer::AboveCover})
        if (Node* layer = CanvasLayers::Get(l); layer && ShowsAPanel(layer)) parent = layer;
    Node* m = Create(MessageTextPrefabs, parent, "the global message");
    if (!m) return;
    m->SetAsLastSibling();
    // A picker over a panel reaches higher than the panels' titles: there the message stands low on
    // the screen, under the picker's buttons, and hides none of it.
    if (parent == CanvasLayers::Get(CanvasLayer::AbovePanels)) m->SetAnchoredPosition({m->anchoredPosition().x, -440});
    if (Text* t = m->GetComponentInChildren<Text>(true)) {
        t->SetText(message);
        // A long message (one naming a damaged file) widens its ground instead of running out of it.
        const float need = t->preferredWidth() + 60;
        if (need > m->RectSize().x) m->SetSizeDelta({need, m->RectSize().y});
    }
    // A card's signboard stays readable: a message that would stand on the title of a shown panel
    // moves down just under it.
    if (parent == Root()) {
        if (Node* sign = parent->FindInDescendants("Sign", true)) {
            const eng::Rect bar = m->ScreenRect(), board = sign->ScreenRect();
            const eng::Rect over = eng::Rect::Intersect(bar, board);
            const float unit = m->RectSize().y > 0 ? bar.h / m->RectSize().y : 0.0f;  // screen pixels a canvas unit
            if (over.w > 1 && over.h > 1 && unit > 0)
                m->SetAnchoredPosition({m->anchoredPosition().x, m->anchoredPosition().y - (board.yMax() - bar.y) / unit - 8});
        }
    }
}

// While a screen change runs, taps never reach what lies below, even where no cover is seen.
void PanelStack::BeginChange() {
    ++changesRunning_;
    if (ScreenChangeBlocker) ScreenChangeBlocker->SetActive(true);
}
void PanelStack::EndChange() {
    if (changesRunning_ > 0) --changesRunning_;
    if (changesRunning_ == 0 && ScreenChangeBlocker) ScreenChangeBlocker->SetActive(false);
}

// ---------------------------------------------------------------- closing

void PanelStack::DestroyAllPanel() {
    Node* root = Root();
    if (!root) return;
    for (size_t i = root->childCount(); i-- > 0;) Node::Destroy(root->child(i));
}

void PanelStack::ClosetAndDestroyAllPanel() {
    Node* root = Root();
    if (!root) return;
    std::vector<Weak<Component>> found;
    for (auto* c : root->GetComponentsInChildren<Component>())
        if (dynamic_cast<IUIPanelOperater*>(c) && c->node() != root) found.emplace_back(c);
    for (size_t i = found.size(); i-- > 0;)
        if (Component* c = found[i].get()) dynamic_cast<IUIPanelOperater*>(c)->CloseAndDestroy();
}

}  // namespace game
