/*
 * Shows an activity's line and its priced options, and carries a click through to the operation
 * behind it. A tap goes through OpenWorldActivity to DoWorldActivityDialogue, which draws a line
 * and passes the options on in a callback; the box then fills its buttons and fades in. Buttons
 * stay locked until the fade-in ends and are locked again as soon as a choice is paid, so one
 * showing of the box runs one operation. BuildWorldOptionsBox makes the buttons and hooks the box
 * to the dialogue service, and InstallWorldActivities ties all of this to the game.
 */
#include "village/WorldOptionsBox.h"
#include "village/DelegateActivity.h"

#include "core/VillageLink.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "ui/BackButton.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "village/CharacterManager.h"
#include "village/WorldActivity.h"

namespace game {

using namespace eng;

void WorldOptionDisplay::Awake() {
    if (auto* b = node()->GetComponent<Button>()) b->onClick.Add([this] { Click(); });
}

// Locks first, so a button refilled while the box is up takes no click until ShowOption readies it
// again.
void WorldOptionDisplay::SetWorldOptions(const WorldSingleOption& worldOption, int No) {
    LockForClick();
    if (OptionNoText) OptionNoText->SetText(std::to_string(No));
    if (OptionDescitpText) OptionDescitpText->SetText(worldOption.OptionTitle);
    if (OptionNeedText) OptionNeedText->SetText(worldOption.OptionNeed);
    // A note under the title lifts the title into the button's upper part.
    if (OptionDescitpText) OptionDescitpText->node()->Stretch(136, worldOption.OptionNeed.empty() ? 0 : 50, 350, 0);
    auto price = [](Node* go, int cost) {
        // A price of 0 hides the whole tag, icon included; a price of 5 shows it with
        // PriceText(5).
        if (!go) return;
        go->SetActive(cost > 0);
        if (cost > 0)
            if (Text* t = go->GetComponentInChildren<Text>(true)) t->SetText(PriceText(cost));
    };
    price(ActionConsumGo, worldOption.ActionPointConsum);
    price(MoneyConcumGo, worldOption.MoneyConsum);
    // Back chooses the option that lets the box go.
    if (auto* mark = node()->GetComponent<BackButton>()) mark->SetEnabled(worldOption.OptionDecritp == kLetGo);
    // Click charges and runs this copy later, when the caller's list may be gone.
    thisWorldOption = worldOption;
}

// The charge is tried before anything is locked: when the player cannot pay, the box stays open
// and another option can still be chosen. Once paid, the operation runs first and the box is told
// to hide afterwards.
void WorldOptionDisplay::Click() {
    if (!BtnIsReady) return;
    if (!ClassEventManager::TryDoWorldActivity(thisWorldOption)) return;
    LockForClick();
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    WorldSingleOption option = thisWorldOption;  // the operation may refill this very button
    // The box closes now: no other button of it may run a second operation while it fades out.
    if (eng::Node* p = node()->parent())
        if (auto* box = p->GetComponent<WorldOptionsBox>())
            for (WorldOptionDisplay* other : box->worldOptionDisplaysList) other->LockForClick();
    if (ClassEventManager* m = ClassEventManager::Instance.get()) m->DoActivity(option.OptionDecritp);
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->HideOptions();
}

void WorldOptionsBox::SetAndShowWorldOptions(const std::vector<WorldSingleOption>& worldSingleOptions) {
    Log::Info("world options: " + std::to_string(worldSingleOptions.size()));
    if (worldSingleOptions.size() > worldOptionDisplaysList.size()) Log::Error("选项数量超出上限");
    // All go off first, so a list of two after a list of three does not leave the old third button
    // showing.
    for (WorldOptionDisplay* d : worldOptionDisplaysList) d->node()->SetActive(false);
    // The box has room for its buttons only; the options beyond them are not shown.
    for (size_t k = 0; k < worldSingleOptions.size() && k < worldOptionDisplaysList.size(); ++k) {
        worldOptionDisplaysList[k]->node()->SetActive(true);
        worldOptionDisplaysList[k]->SetWorldOptions(worldSingleOptions[k], static_cast<int>(k) + 1);
    }
    node()->SetActive(true);
    ui::HoldTheScreen(node(), true);
    StartRoutine(ShowOption());
}

// Clicks count only after the 0.2 s fade-in, so a tap meant for the dialogue line cannot pick an
// option that is just appearing.
Routine WorldOptionsBox::ShowOption() {
    if (auto* anim = node()->GetComponent<UIAnimation>()) co_await anim->FadeIn(0.2f);
    for (WorldOptionDisplay* d : worldOptionDisplaysList) d->ReadyForClick();
}

// The lock comes before the fade and the node goes off after it; switched off first, the box would
// vanish without fading.
Routine WorldOptionsBox::HideOption() {
    for (WorldOptionDisplay* d : worldOptionDisplaysList) d->LockForClick();
    if (auto* anim = node()->GetComponent<UIAnimation>()) co_await anim->FadeOut(0.3f);
    node()->SetActive(false);
}

namespace {
using namespace ui::palette;

// Without its sprite the image takes the fallback colour, so the button or icon can still be seen.
Node* Picture(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    return n;
}

// A price: its icon, then "-" and the number.
Node* PriceTag(Node* parent, const std::string& name, const std::string& icon, Color fallback, float x) {
    Node* tag = parent->AddChild(name);
    tag->Place({1, 0.5f}, {x, 0}, {150, 70}, {1, 0.5f});
    Node* i = Picture(tag, "Icon", icon, fallback);
    i->Place({0, 0.5f}, {0, 0}, {64, 64}, {0, 0.5f});
    // The icon lies over the button and must not catch the pointer in its place.
    i->GetComponent<Image>()->SetRaycastTarget(false);
    // The text starts 74 in: the icon's 64 and a gap of 10.
    ui::Label(tag, "Value", "", 36, Ink, TextAnchor::MiddleLeft)->node()->Stretch(74, 0, 0, 0);
    tag->SetActive(false);
    return tag;
}
}  // namespace

// Can be called again: a box that already has its panel is returned as it is, with no second set
// of buttons. Returns null when the service has no box node.
WorldOptionsBox* BuildWorldOptionsBox(DialogeManeger& dialogue) {
    Node* box = dialogue.WorldOptionBox;
    if (!box) return nullptr;
    if (auto* existing = box->GetComponent<WorldOptionsBox>()) return existing;
    box->Place({0.5f, 0.5f}, {0, 110}, {1000, 470});
    auto* panel = box->AddComponent<WorldOptionsBox>();
    for (int k = 0; k < 3; ++k) {
        Node* b = Picture(box, "Option" + std::to_string(k + 1), "ArtsResources/UI/OptionButton", Color{0.97f, 0.72f, 0.4f, 1});
        // Tops lie at 0, -160 and -320, so the buttons of 140 have gaps of 20 and end at 460
        // within the box's 470.
        b->Place({0.5f, 1}, {0, -static_cast<float>(k) * 160}, {1000, 140}, {0.5f, 1});
        b->GetComponent<Image>()->SetBorderScale(1.5f);
        // Has to be on the node before WorldOptionDisplay, whose Awake looks for it to hook the
        // click.
        b->AddComponent<Button>();
        PressedByBack(b)->GetComponent<BackButton>()->SetEnabled(false);  // for the option that lets the box go
        Node* no = ui::Box(b, "No", Color{0.45f, 0.24f, 0.12f, 1});
        no->Place({0, 0.5f}, {30, 0}, {76, 76}, {0, 0.5f});
        no->GetComponent<Image>()->SetRaycastTarget(false);
        Text* noText = ui::Label(no, "Text", "", 42, Cream);
        Text* title = ui::Label(b, "Title", "", 44, Ink, TextAnchor::MiddleLeft);
        // The left inset of 136 clears the number plate, which ends at 30 + 76 = 106; the right
        // inset of 350 keeps the title off the price tags. SetWorldOptions repeats these insets
        // when it lifts the title, so change them together.
        title->node()->Stretch(136, 0, 350, 0);
        Text* need = ui::Label(b, "Need", "", 30, Color{0.42f, 0.16f, 0.08f, 1}, TextAnchor::MiddleLeft);
        need->node()->Stretch(138, 6, 350, 90);
        auto* o = b->AddComponent<WorldOptionDisplay>();
        o->OptionNoText = noText;
        o->OptionDescitpText = title;
        o->OptionNeedText = need;
        o->ActionConsumGo = PriceTag(b, "ActionConsum", "ArtsResources/UI/ActionPointIcon", Leaf, -190);
        o->MoneyConcumGo = PriceTag(b, "MoneyConsum", "ArtsResources/UI/MoneyIcon", Brass, -30);
        b->SetActive(false);
        panel->worldOptionDisplaysList.push_back(o);
    }
    // The hook holds a plain pointer, good only while the box node lives.
    dialogue.SetAndShowWorldOptions = [panel](const std::vector<WorldSingleOption>& list) { panel->SetAndShowWorldOptions(list); };
    return panel;
}

// ---- the activity dialogue

void OpenWorldActivity(TalkingIcon& icon) {
    ClassEventManager* m = ClassEventManager::Instance.get();
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!m || !d) return;
    auto detail = m->GetActivity(icon.talkingIconType, icon.Name, icon.GetCurrentStatActivityName());
    // The lookup has already logged the error; this line adds which icon was tapped.
    if (!detail) {
        Log::Warning("tap on " + icon.Name + " ignored: no activity");
        return;
    }
    d->DoWorldActivityDialogue(detail, icon.Name, icon.talkingIconType);
}

// The operations added here must be in place before the Activity is constructed, since its
// constructor copies them. A null dialogue skips only the box.
void InstallWorldActivities(DialogeManeger* dialogue) {
    ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::WorldActivities,
                                       [](ClassEventManager& m) { m.LoadWorldActivitiesSetting(); });
    VillageLink::WorldActivity = &OpenWorldActivity;
    // The commissions' deliveries and helps and the bond raising join the options' operations.
    for (const char* name : {"刘大妈给鱼", "老张给鱼饵", "陶老给肉", "卖给肥波", "李二狗给口粮", "何厂长帮忙", "陈奶奶帮忙",
                             "老农帮忙", "增进感情"})
        Activity::AddOperation(name, [op = std::string(name)] { DelegateActivity::Run(op); });
    if (dialogue) BuildWorldOptionsBox(*dialogue);
}

void DialogeManeger::DoWorldActivityDialogue(std::shared_ptr<const ActivityDetail> Detail, const std::string& Name,
                                             TalkingIconType iconType) {
    if (!Detail) return;
    // One draw for the line; a place of several lines never says the one it said last.
    const std::vector<std::string>& lines = Detail->DialogueContentList;
    std::string line;
    if (!lines.empty()) {
        auto last = lastWorldLine_.find(Detail.get());
        size_t pick = 0;
        if (lines.size() >= 2 && last != lastWorldLine_.end() && last->second < lines.size()) {
            pick = static_cast<size_t>(Random::Global().Index(lines.size() - 1));
            if (pick >= last->second) ++pick;
        } else {
            pick = static_cast<size_t>(Random::Global().Index(lines.size()));
        }
        lastWorldLine_[Detail.get()] = pick;
        line = lines[pick];
    }
    // A copy, because the bond option may be put in front and the detail itself is shared and
    // read-only.
    std::vector<WorldSingleOption> options = Detail->worldOptionList;
    WordType style = WordType::NPCWord;
    std::string speaker = Name;
    if (iconType == TalkingIconType::Character) {
        style = WordType::Character;
        Character* c = nullptr;
        if (CharacterManager* m = CharacterManager::Instance.get()) c = m->GetCharacter(Name);
        // Set even when the lookup finds nobody, so the villager of an earlier chat does not
        // linger.
        CurrentChattingCha = c;
        if (c && c->IsFavorite && c->IsRelationshipUpdate()) {
            WorldSingleOption bond;
            // This is the name DoActivity looks up, so it must match the one
            // InstallWorldActivities registers; the title is only what the player reads.
            bond.OptionDecritp = "增进感情";
            bond.OptionTitle = "增进感情";
            bond.OptionNeed = "需要名声超过" + std::to_string(c->CharacterFetters ? c->CharacterFetters->GetNextFetterFameNeed() : 0);
            options.insert(options.begin(), bond);
        }
    } else if (iconType == TalkingIconType::Item) {
        style = WordType::Myword;
        speaker = "我";
    }
    // The callback owns its options, since the local list is gone once this method returns.
    ShowDialogue(style, line, speaker, [this, options] { ShowOption(options); });
}

}  // namespace game
