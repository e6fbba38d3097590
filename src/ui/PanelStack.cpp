// The panel stack: the UI root and what is created on it, the global message, closing every panel,
// the blocker of taps during a screen change and the HUD stepping aside under a panel.
#include "ui/PanelStack.h"

#include <vector>

#include "engine/Button.h"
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

// What of a node is seen: its rectangle, cut to every list or frame between it and `top` that
// clips what it holds (a cell scrolled out of its list is not seen).
Rect SeenRect(Node* n, Node* top) {
    Rect seen = n->ScreenRect();
    for (Node* a = n->parent(); a && a != top; a = a->parent())
        if (a->clipsChildren()) seen = Rect::Intersect(seen, a->ScreenRect());
    return seen;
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
    // A card's signboard and its controls stay readable and at hand: a message that would stand on
    // the title, a tab or a button of a shown panel moves down under each in turn, to the first
    // place clear of them all. Where that runs off the screen (a list of goods reaching down to the
    // foot), it takes the place on the screen that hides least of them.
    if (parent == Root()) {
        if (Node* sign = parent->FindInDescendants("Sign", true)) {
            World::Layout();  // the rects of what changed since the last frame (a tab just filled)
            const Rect bar = m->ScreenRect();
            const float unit = m->RectSize().y > 0 ? bar.h / m->RectSize().y : 0.0f;  // screen pixels a canvas unit
            const float gap = 8 * unit;
            std::vector<Rect> keepClear{sign->ScreenRect()};
            Node* card = sign->parent();
            for (Button* b : card->GetComponentsInChildren<Button>())
                if (b->node() != card) keepClear.push_back(SeenRect(b->node(), card));
            auto overlap = [&](float top, const Rect& r) {  // the area the message at `top` hides of r
                const Rect over = Rect::Intersect({bar.x, top, bar.w, bar.h}, r);
                return over.w > 1 && over.h > 1 ? over.w * over.h : 0.0f;
            };
            auto hidden = [&](float top) {
                float area = 0;
                for (const Rect& r : keepClear) area += overlap(top, r);
                return area;
            };
            const float foot = parent->ScreenRect().yMax() - gap - bar.h;  // the lowest top on the screen
            float top = bar.y;
            for (bool moved = true; moved && top <= foot;) {
                moved = false;
                for (const Rect& r : keepClear)
                    if (overlap(top, r) > 0) {
                        top = r.yMax() + gap;
                        moved = true;
                        break;
                    }
            }
            if (top > foot) {
                top = foot;
                for (const Rect& r : keepClear)
                    if (const float at = r.yMax() + gap; at <= foot && hidden(at) < hidden(top)) top = at;
                if (bar.y <= foot && hidden(bar.y) < hidden(top)) top = bar.y;
            }
            if (top != bar.y && unit > 0) m->SetAnchoredPosition({m->anchoredPosition().x, m->anchoredPosition().y - (top - bar.y) / unit});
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
