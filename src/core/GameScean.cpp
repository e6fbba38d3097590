/*
 * Readies a place once it is built: its random-event spots check their state for the day, its
 * labels are settled for this place, the kitchen may hand over a first gift, and the ambient sound
 * is picked by the place's name. SetGameScean runs these steps in that order and ends in
 * SetSceanMusic. The remaining methods edit the label list and keep its numbers running from 1.
 */
#include "core/GameScean.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/RandomEventInfo.h"
#include "engine/Node.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
void FirstKitchenGift() {
    if (GameScean::GainGood) {
        GameScean::GainGood("白菜", 6);
        GameScean::GainGood("鸡肉", 3);
    }
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        d->ShowDialogueAndShowReward(WordType::Myword,
                                     "哎哟，好像被什么砸了一下好疼啊……；呃，仔细一看好像是一些食材啊，到底从哪里掉下来的呢？",
                                     "我");
}
}  // namespace

void GameScean::SetGameScean() {
    // Collected first: a spot's check may hide it.
    std::vector<eng::Weak<eng::Component>> spots;
    for (auto* c : node()->GetComponentsInChildren<eng::Component>())
        if (dynamic_cast<IRandomEventSpot*>(c)) spots.emplace_back(c);
    for (auto& w : spots)
        if (eng::Component* c = w.get()) dynamic_cast<IRandomEventSpot*>(c)->CheckTodayStat();
    for (auto& label : LabelDisplayInfoList) label.DetaimineLabelStat(PlaceName);
    GameManager* gm = GameManager::Instance.get();
    if (PlaceName == "厨房" && gm && gm->IsFirstTimeToCanteen) {
        // Cleared before the panel opens, so building the kitchen again does not offer the gift a
        // second time.
        gm->IsFirstTimeToCanteen = false;
        if (UIPanelManager* ui = UIPanelManager::Instantce.get())
            ui->ShowInductionPanel(
                "这里是学校的厨房，从此就归你使用啦！；你可以在这里做饭并且回复体力！；那么话不多说，送你一些食物，自己尝试一下吧！",
                &FirstKitchenGift);
    }
    SetSceanMusic();
}

void GameScean::SetSceanMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // While a track is playing, the cicada places change its volume instead of beginning it again:
    // going from the classroom to the playground moves it from 0.8 to 1.0 without a break.
    bool playing = sound->bg_music && sound->bg_music->isPlaying();
    auto cicadas = [&](float volume) {
        if (playing) sound->ChangeMusicVolume(volume);
        else sound->MusicBeggin("蝉鸣1", volume);
    };
    const std::string& p = PlaceName;
    if (p == "厨房" || p == "教室" || p == "办公室" || p == "办公室早晨") cicadas(0.8f);
    else if (p == "操场" || p == "田野" || p == "印刷厂") cicadas(1.0f);
    else if (p == "湖边") sound->MusicBeggin("水声", 1.0f);
    else if (p == "山脚") sound->MusicBeggin("鸟叫", 1.0f);
    else if (p == "集市") sound->MusicBeggin("集市", 1.0f);
}

void GameScean::AddLabel() {
    LabelDisplayInfo label;
    label.LabelNum = static_cast<int>(LabelDisplayInfoList.size()) + 1;
    LabelDisplayInfoList.push_back(std::move(label));
}

void GameScean::RemoveLabelByDeleteNum() {
    auto it = std::find_if(LabelDisplayInfoList.begin(), LabelDisplayInfoList.end(),
                           [this](const LabelDisplayInfo& l) { return l.LabelNum == DeleteNum; });
    // With labels 1, 2, 3 and DeleteNum 2, the old 3 becomes 2. A number that matches nothing
    // removes nothing.
    if (it != LabelDisplayInfoList.end()) LabelDisplayInfoList.erase(it);
    RearrangeInfoList();
}

void GameScean::RearrangeInfoList() {
    int n = 1;
    for (auto& label : LabelDisplayInfoList) label.LabelNum = n++;
}

}  // namespace game
