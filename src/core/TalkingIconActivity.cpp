// The game controller's taps on the places and the actions of the places' icons.
#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "core/RandomEventInfo.h"
#include "core/TalkingIcon.h"
#include "core/VillageLink.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"

namespace game {

namespace {
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

// Speaks as the teacher; without a dialogue manager the line is dropped.
void Say(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}

// A villager's or a thing's activities: the village's dialogue once it runs, else the least panel
// under the icon's name.
void WorldActivity(TalkingIcon& icon) {
    // The hook, once set, takes over completely, and the panel below is only the fallback. The
    // template call there returns a function, which is run at once on the UI root.
    if (VillageLink::WorldActivity) {
        VillageLink::WorldActivity(icon);
        return;
    }
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (ui && ui->UIRoot) ui::LeastPanelTemplate("WorldActivity", icon.Name)(ui->UIRoot);
}

// The teacher's word at the lake, one a day in turn (the first on the first day).
std::string LakeLine() {
    static const char* const kLines[] = {"这片湖水可是个钓鱼的好地方。", "湖面静悄悄的，偶尔有鱼儿跳出水面。", "岸边的柳条垂到水里，看样子今天鱼儿不少。",
                                         "听老张说，湖心那块石头底下藏着大鱼。", "风一吹，湖面上泛起一圈圈波纹，正适合甩上一竿。"};
    GameManager* gm = GameManager::Instance.get();
    // Day 1 gives index 0 and day 6 comes round to 0 again. The lower bound keeps a day count
    // below 1 from producing a negative index, and a missing game manager also gives the first
    // line.
    const int day = gm ? std::max(gm->Timer.AbsoluteDay - 1, 0) : 0;
    return kLines[day % 5];
}

// The exam day counts as a visiting day along with the three kinds of holiday.
bool HomeVisitDay(TimeProcess p) {
    return p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天 || p == TimeProcess::假期普通日子 ||
           p == TimeProcess::考试日;
}
}  // namespace

void GameManager::PlaceTapInput() {
    // A press that went down this frame, held or already released in it (a quick tap).
    if (!eng::Input::PointerDown()) return;
    // A press over the UI stops here, so tapping a panel does not also set off the icon behind it.
    if (eng::EventSystem::IsPointerOverUI()) return;
    eng::Node* hit = MyTool::RayCaster::CheckKickCollider();
    if (!hit) return;
    // The icon's action can lead to another place and the node may be gone afterwards. The weak
    // handle is therefore taken before the action and asked again before the random-event spot on
    // the same node gets its click.
    eng::Weak<eng::Node> target(hit);
    if (auto* icon = hit->GetComponent<TalkingIcon>()) DoTalkingIconActivity(*icon);
    if (eng::Node* n = target.get())
        if (auto* spot = n->GetComponent<IRandomEventSpot>()) spot->ClickThis();
}

// Each case returns by itself and there is no default, so a compiler with switch warnings on can
// point out a type added without an action.
void GameManager::DoTalkingIconActivity(TalkingIcon& icon) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    switch (icon.talkingIconType) {
        case TalkingIconType::GoPlace:
            ConfirmSound();
            if (GameSceanManager* m = GameSceanManager::Instance.get()) m->MovePlace(icon.TargetPlaceName);
            return;
        case TalkingIconType::GoToFarm:
            ConfirmSound();
            if (ui) ui->GoToFarm();
            return;
        case TalkingIconType::Item:
        case TalkingIconType::Character:
        case TalkingIconType::Npc:
        case TalkingIconType::EventTrigger:
            ConfirmSound();
            WorldActivity(icon);
            return;
        // No sound and no action here, but a random-event spot on the same node still receives the
        // click from PlaceTapInput.
        case TalkingIconType::Event: return;
        case TalkingIconType::OpenLetterPanel:
            if (ui) ui->ShowTodayLetter();
            return;
        case TalkingIconType::OpenStudentInfoPanel:
            ConfirmSound();
            if (ui) ui->OpenStudentInfoPanel();
            return;
        case TalkingIconType::Fishing: {
            ConfirmSound();
            // This comes before the choice is made; the refusing option below gives the prepared
            // trip up again through LetFishingAheadGo.
            if (ui) ui->DecodeFishingAhead();  // the trip may follow
            DialogeManeger* d = DialogeManeger::Instance.get();
            if (!d) return;
            std::vector<CenterOptionInform> options;
            // The options run later, when the teacher picks one, so each looks the panel manager
            // up again instead of keeping the pointer found above.
            options.emplace_back("钓鱼", UIPanelManager::kFishingTripCost, 0, [] {
                if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->BeggingToFishing();
            });
            options.emplace_back("算了", 0, 0, [] {
                if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->LetFishingAheadGo();
            });
            d->ShowDialogueAndCenterOption(WordType::Myword, LakeLine(), "我", std::move(options));
            return;
        }
        case TalkingIconType::OpenNotePanel:
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("拆信封", 0.3f);
            if (ui) ui->ShowNotePanel();
            return;
        case TalkingIconType::Repair:
            ConfirmSound();
            // A missing panel manager or a bottom-left element that is not active in the hierarchy
            // both end in the spoken refusal.
            if (ui && ui->BottemLeft && ui->BottemLeft->activeInHierarchy()) ui->ShowRepairPanel();
            else Say("现在先去上课，工作结束后再回来搞这些。");
            return;
        case TalkingIconType::OpenGraduateStudentPanel:
            if (ui) ui->ShowAllGraduateStudent();
            return;
        case TalkingIconType::ArrangeHomeVisit: {
            Player* p = Player::Instance.get();
            // The checks run in order and only the first refusal is spoken: a visit already made
            // today, then fame, then the kind of day. Fame must exceed 200, so 200 is refused and
            // 201 passes, and a missing player is treated as too little fame.
            if (!CheckGlobalTime(GlobalString::家访过了, 1)) Say("今天已经家访过了，去干点其他事情吧。");
            else if (!p || p->Fame <= 200)
                Say("感觉现在名声那么低，去家访怪不好意思的，等父老乡亲对我更熟一些再去吧。；（需要名声超过200）");
            else if (HomeVisitDay(Timer.GetCurrentDayTimeProcess())) {
                if (ui) ui->ArrangeHomeVisit();
            } else
                Say("现在是工作日啊，还是等假期再安排家访吧。");
            return;
        }
    }
}

}  // namespace game
