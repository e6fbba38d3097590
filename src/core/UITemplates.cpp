/*
 * Builds pieces of the interface as node trees in code. Small helpers add boxes, labels and a tap
 * blocker; the templates combine them under a given parent, attach the component that drives the
 * piece, wire its fields and return the root. Which parts take taps is decided here through
 * raycast targets, and parts that appear later are built inactive.
 */
#include "core/UITemplates.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "core/DialogueBoxes.h"
#include "ui/Induction.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplateParts.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace ui {

using namespace palette;

Node* Box(Node* parent, const std::string& name, Color color) {
    Node* n = parent->AddChild(name);
    n->AddComponent<Image>(color);
    return n;
}

// Fills its parent, so the alignment alone places the text. It ignores taps, which lets a button
// underneath a caption receive them.
Text* Label(Node* parent, const std::string& name, const std::string& text, int size, Color color, TextAnchor align) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    auto* t = n->AddComponent<Text>(text, size, color, align);
    t->SetRaycastTarget(false);
    return t;
}

// TapBlocker creates the node under this name and HoldTheScreen finds it by the same one.
constexpr const char* kTapBlocker = "TapBlocker";

Node* TapBlocker(Node* parent, Color color) {
    Node* n = parent->AddChild(kTapBlocker);
    // Far larger than the box it belongs to, so taps well outside that box land on it too.
    n->Place({0.5f, 0.5f}, {0, 0}, {8000, 8000});
    n->AddComponent<Image>(color);
    // Put behind its siblings; in front, it would take the taps meant for the box's own controls.
    n->SetAsFirstSibling();
    return n;
}

void HoldTheScreen(Node* box, bool hold) {
    // A null box, or one built without a blocker, is left as it is.
    if (Node* b = box ? box->Find(kTapBlocker) : nullptr) b->SetActive(hold);
}

using namespace parts;

Node* MessageTextTemplate(Node* parent) {
    Node* n = parent->AddChild("GlobalMessage");
    // High on the screen, above the title of a panel and above the centre options.
    n->Place({0.5f, 0.5f}, {0, 400}, {900, 96});
    auto* bg = n->AddComponent<Image>(Color{0.1f, 0.07f, 0.05f, 0.92f});
    // Plate and text both let taps through, so a message never blocks the screen beneath it.
    bg->SetRaycastTarget(false);
    Text* t = Label(n, "Text", "", 44, Cream);
    t->SetWrap(false);
    n->AddComponent<ShowMessageText>();
    return n;
}

Node* RisingLabelTemplate(Node* parent) {
    // The gain rises over whatever the screen shows, so it carries a dark plate of its own.
    Node* n = parent->AddChild("RisingText");
    // The plate is centred 100 below the middle and is 70 high, so it reaches from 135 to 65 below
    // it.
    n->Place({0.5f, 0.5f}, {0, -100}, {440, 70});
    n->AddComponent<Image>(Color{0.1f, 0.07f, 0.05f, 0.9f})->SetRaycastTarget(false);
    Text* t = Label(n, "Text", "", 40, Cream);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    Animated(n);
    return n;
}

Node* TextShowerTemplate(Node* parent) {
    Node* n = parent->AddChild("TextShower");
    n->Stretch();
    // Hands over the template function itself, not a built label, so labels can be made when they
    // are needed.
    n->AddComponent<TextShower>()->TextShowerSingleTextPrefabs = &RisingLabelTemplate;
    return n;
}

Node* DayBannerTemplate(Node* parent) {
    Node* n = parent->AddChild("ShowDayInformPanel");
    n->Stretch();
    n->AddComponent<Image>(Color{0.05f, 0.04f, 0.03f, 0.7f});
    Node* band = Box(n, "Band", Paper);
    // Twice the 1920 width, so the band still reaches both edges on a wider screen.
    band->Place({0.5f, 0.5f}, {0, 0}, {1920 * 2, 220});
    band->GetComponent<Image>()->SetRaycastTarget(false);
    Node* stripe = Box(band, "Stripe", Brick);
    stripe->Place({0.5f, 0}, {0, 0}, {1920 * 2, 10}, {0.5f, 0});
    auto* banner = n->AddComponent<LeastDayBanner>();
    banner->Line = Label(band, "Line", "", 56, Ink);
    UIAnimation* anim = Animated(n);
    (void)anim;
    // The banner's two displays over the band; the shown one fades in and out.
    for (bool tagged : {false, true}) {
        // The first pass makes ShortDisplay with size 64 text, the second LongDisplay with size
        // 60; each goes to the banner's field of the same name.
        Node* d = band->AddChild(tagged ? "LongDisplay" : "ShortDisplay");
        d->Stretch();
        Label(d, "Text", "", tagged ? 60 : 64, Ink);
        (tagged ? banner->LongDisplay : banner->ShortDisplay) = Animated(d);
        d->SetActive(false);
    }
    banner->Line->node()->SetActive(false);
    // The whole banner starts switched off, so it has to be activated before a line or display can
    // be seen.
    n->SetActive(false);
    return n;
}

PanelTemplate LeastPanelTemplate(const std::string& name, const std::string& title, bool closesItself) {
    // Name and title are captured by copy because the template is called later, when the arguments
    // may no longer exist.
    return [name, title, closesItself](Node* parent) -> Node* {
        Node* n = parent->AddChild(name);
        n->Stretch();
        n->AddComponent<Image>(Color::Clear());  // swallows taps to what lies below
        Node* card = SpriteBox(n, "Card", "ArtsResources/Common/Panel", Paper);
        card->Place({0.5f, 0.5f}, {0, 0}, {960, 560});
        card->GetComponent<Image>()->SetBorderScale(1.25f);
        Text* t = Label(card, "Title", title, 52, Ink, TextAnchor::UpperCenter);
        t->node()->Stretch(40, 40, 40, 70);
        Node* close = PressedByBack(SpriteBox(card, "CloseBtn", "ArtsResources/Common/Button", Brick));
        close->Place({0.5f, 0}, {0, 60}, {280, 100}, {0.5f, 0});
        Label(close, "Text", "关闭", 40, Ink);
        // Both kinds are held as LeastPanel, so the button below closes either through the same
        // call.
        LeastPanel* panel = closesItself ? n->AddComponent<SelfClosingLeastPanel>() : n->AddComponent<LeastPanel>();
        // The weak handle lets a press that comes after the panel is gone do nothing; a raw
        // pointer would dangle.
        close->AddComponent<Button>()->onClick.Add([w = Weak<LeastPanel>(panel)] {
            if (w) w->Close();
        });
        Animated(n);
        return n;
    };
}

// The guide's box and its tab: drawn by the guide's template, asked for ahead from these names alone.
constexpr const char* kGuideBoxPicture = "ArtsResources/UI/GuideBox";
// InductionPanelPictures and the template share these two constants, so the pictures asked for
// ahead are the ones drawn.
constexpr const char* kGuideTabPicture = "ArtsResources/UI/ContinueButton";

std::vector<std::string> InductionPanelPictures() { return {kGuideBoxPicture, kGuideTabPicture}; }

Node* InductionPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("InductionPanel");
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.35f});  // the guide takes every tap while it is up
    Node* box = SpriteBox(n, "Box", kGuideBoxPicture, Paper);
    box->Place({0.5f, 0}, {0, 110}, {1440, 360}, {0.5f, 0});
    box->GetComponent<Image>()->SetBorderScale(1.25f);
    UIAnimation* boxAnim = Animated(box);
    Node* tab = SpriteBox(box, "Tab", kGuideTabPicture, Leaf);
    // Hung by the middle of its left side 4 below the box's top edge: being 80 high, it stands 36
    // above that edge and 44 below.
    tab->Place({0, 1}, {70, -4}, {240, 80}, {0, 0.5f});
    Label(tab, "Text", "指 引", 40, Ink);
    Node* textNode = box->AddChild("ShowText");
    textNode->Stretch(84, 84, 84, 74);
    auto* text = textNode->AddComponent<Text>("", 44, Ink, TextAnchor::UpperLeft);
    text->SetLineSpacing(1.4f);
    text->SetRaycastTarget(false);
    auto* tm = textNode->AddComponent<TextManager>();
    Node* prompt = box->AddChild("ClickContinue");
    prompt->Place({1, 0}, {-60, 30}, {320, 50}, {1, 0});
    prompt->AddComponent<Text>("点击继续 ▼", 30, Brick, TextAnchor::MiddleRight)->SetRaycastTarget(false);
    UIAnimation* promptAnim = Animated(prompt);
    // Hidden at first; the panel receives its animation below and can show it from there.
    prompt->SetActive(false);
    auto* panel = n->AddComponent<InductionPanel>();
    // The panel gets direct pointers to its parts, so a part rebuilt or replaced here must be
    // wired again.
    panel->ShowText = tm;
    panel->UIanimator = boxAnim;
    panel->ClickContinue = promptAnim;
    return n;
}

}  // namespace ui
}  // namespace game
