/*
 * Keeps the teacher's points, money, fame and skills, and reports their changes through the
 * message panel, the dialogue's reward lines and the achievements. A cost is checked before
 * anything is taken, so a refusal changes nothing but the message shown. Gains of money and fame
 * are clamped to 0 to kMoneyLimit first, and the achievement checks then read the new total.
 * SetPlayer fills the start values, with skills from the data file; the limit on action points is
 * worked out from buffValue whenever it is needed.
 */
#include "core/Player.h"

#include <algorithm>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/SaveRanges.h"
#include "core/LoadXml.h"
#include "core/RecoveryLine.h"
#include "engine/Log.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"
#include "ui/Widgets.h"

namespace game {

namespace {
// With no panel manager the text is dropped, and the caller's refusal stands all the same.
void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
void AddRewardLine(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->RewardStackAdd(line);
}
void ReportAchivement(const std::string& name) {
    if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement(name);
}
}  // namespace

void Player::Awake() {
    eng::RegisterInstance(Instance, this);
    // The live labels of the action points and the money read whichever teacher is there.
    DisplayLabel::Source = [](DisplayType type) -> std::optional<int> {
        // The teacher is looked up at each call rather than captured, so the function holds no
        // pointer to a teacher who has gone; with none registered it gives no value.
        Player* p = Player::Instance.get();
        if (!p) return std::nullopt;
        return type == DisplayType::ActionPoint ? p->ActionPoint : p->Money;
    };
}
void Player::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void Player::SetPlayer() {
    LoadPlayerPropertise();
    buffValue = BuffValue();
    // The bonuses are reset before the points are filled, because MaxActionPoint reads buffValue:
    // in the other order an old bonus would raise the starting points.
    Money = 500;
    Fame = 0;
    ActionPoint = MaxActionPoint();
}

void Player::LoadPlayerPropertise() {
    static const char* kFile = "PlayerPropertySetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    // The loader appends to the list, so the count before it lets the warning at the end judge
    // this load alone.
    const size_t before = playerProperties.size();
    for (const pugi::xml_node& skillNode : SelectDescendants(*doc, "PlayerProperty")) {
        XmlRecord rec(kFile, "PlayerProperty", skillNode);
        rec.Identify("PlayerPropertyType", rec.Attr("PlayerPropertyType"));
        PlayerProperty skill;
        skill.propertyType = rec.AttrEnum<PlayerPropertyType>("PlayerPropertyType");
        skill.MaxLevel = rec.Int("MaxLevel", kSavedSkillMaxLevel.lo, kSavedSkillMaxLevel.hi);
        // A refused skill record is skipped alone; the records after it are still read.
        if (!rec.Report()) continue;
        bool levelsOk = true;
        for (const pugi::xml_node& levelNode : SelectDescendants(skillNode, "PlayerPropertyLevelInfo")) {
            XmlRecord lv(kFile, "PlayerPropertyLevelInfo", levelNode);
            lv.Identify("Level", lv.Attr("Level"));
            PlayerPropertyLevelInfo info;
            info.Level = lv.AttrInt("Level", kSavedSkillLevel.lo, kSavedSkillLevel.hi);
            info.EffectDescriptStr = lv.Text("EffectDescriptStr");
            info.EffectStr = lv.Text("EffectStr");
            info.NextLevelExperience = lv.Int("NextLevelExperience", kSavedSkillNextExperience.lo, kSavedSkillNextExperience.hi);
            // A skill with a hole in its levels would level wrongly: the whole skill is refused.
            if (!lv.Report()) levelsOk = false;
            // Reading goes on after a broken level so that the later ones are checked and reported
            // too; the incomplete skill is dropped after the loop.
            skill.playerPropertyLevelInfoList.push_back(std::move(info));
        }
        if (!levelsOk) {
            eng::Log::Error(std::string("data file XmlSetting/") + kFile + ": skill " +
                            EnumString(skill.propertyType) + " skipped because one of its levels is broken");
            continue;
        }
        // Level and experience are not read from the data: a loaded skill starts at the bottom.
        skill.CurrentLevel = 1;
        skill.CurrentExperience = 0;
        playerProperties.push_back(std::move(skill));
    }
    WarnIfNoRecords(kFile, playerProperties.size() - before);
}

// A bonus of 12.9 gives 112 points and one of -12.9 gives 88.
int Player::MaxActionPoint() const { return kBaseActionPoints + static_cast<int>(buffValue.最大体力); }

std::string Player::ShortOfActionPoints(int cost) { return "体力不够了，需要" + std::to_string(cost) + "体力。"; }

bool Player::TryConsumAction(int cost) {
    // A cost equal to the points held is allowed and leaves 0.
    if (ActionPoint < cost) {
        ShowMessage(ShortOfActionPoints(cost));
        return false;
    }
    ActionPoint -= cost;
    return true;
}

bool Player::TryConsumMoney(int cost) {
    if (Money < cost) {
        ShowMessage("资金不足啦！");
        return false;
    }
    Money -= cost;
    return true;
}

bool Player::TryConsumActionAndMoney(int actionCost, int moneyCost) {
    // Both amounts are tested before either is taken, so a lack of money never costs action
    // points. When both fall short, only the action point message is shown.
    if (ActionPoint < actionCost) {
        ShowMessage(ShortOfActionPoints(actionCost));
        return false;
    }
    if (Money < moneyCost) {
        ShowMessage("资金不足啦！");
        return false;
    }
    ActionPoint -= actionCost;
    Money -= moneyCost;
    return true;
}

void Player::ActionPointRecover(int amount) {
    ActionPoint += amount;
    int max = MaxActionPoint();
    // The sum is cut back to the limit: 95 points and a recovery of 10 under a limit of 100 give
    // 100.
    if (ActionPoint > max) ActionPoint = max;
}

void Player::ActionPointRecoverAll() { ActionPoint = MaxActionPoint(); }

void Player::ActionPointRecoverAndDisplay(int amount) {
    const int before = ActionPoint;
    ActionPointRecover(amount);
    // The line is built from the actual rise, not the amount asked for: going from 95 to a limit
    // of 100 with 10 offered reports 5.
    AddRewardLine(game::RecoveryLine(ActionPoint - before));
}

std::string RecoveryLine(int gained) {
    // What the points really rose by: at the top nothing is gained, and the line says so.
    return gained > 0 ? "体力回复" + std::to_string(gained) + "点" : "体力已满，没有回复";
}

void Player::CheckFameAchivement() {
    // Runs after each fame gain, so at 5000 or more the name is reported again each time, not just
    // on the first crossing.
    if (Fame >= 5000) ReportAchivement("载入史册");
}

void Player::CheckMoneyAchivement() {
    // The first total that counts is 100000.
    if (Money > 99999) ReportAchivement("这很乡村");
}

void Player::GainFame(int amount) {
    Fame = SaturatingAdd(Fame, amount, 0, kMoneyLimit);
    CheckFameAchivement();
}

void Player::GameFame(int amount) { GainFame(amount); }

void Player::GainFameAndDisplay(int amount) {
    // The total is held at 0 or above, while the reward line below shows the amount asked for: 30
    // fame less 50 leaves 0, and the line still says 50. The widening to long long there lets the
    // lowest int be negated without overflow.
    Fame = SaturatingAdd(Fame, amount, 0, kMoneyLimit);
    if (amount >= 0)
        AddRewardLine("名声+" + std::to_string(amount));
    else
        AddRewardLine("名声-" + std::to_string(-static_cast<long long>(amount)));
    CheckFameAchivement();
}

// Money stops at the most a save may hold rather than wrapping round.
void Player::GainMoney(int amount) {
    Money = SaturatingAdd(Money, amount, 0, kMoneyLimit);
    // The statistic adds the amount asked for, not what the clamped total moved by, and may go
    // negative when amounts are negative.
    MoneyGainStatistic = SaturatingAdd(MoneyGainStatistic, amount, -kCountLimit, kCountLimit);
}

void Player::GainMoneyAndSound(int amount) {
    // GainMoney makes no achievement check itself, so the check follows here, once the new total
    // is in place.
    GainMoney(amount);
    CheckMoneyAchivement();
}

void Player::GainMoneyAndDisplay(int amount) {
    GainMoney(amount);
    AddRewardLine("获得资金：" + std::to_string(amount));
    CheckMoneyAchivement();
}

// The pointer leads into the vector's own storage, so it must not be kept across a load that adds
// skills. It is null when no skill of the type was loaded.
PlayerProperty* Player::GetPlayerProperty(PlayerPropertyType type) {
    for (auto& p : playerProperties)
        if (p.propertyType == type) return &p;
    return nullptr;
}

void Player::GainPlayerPropertyExperience(PlayerPropertyType type, int amount, bool display) {
    for (auto& p : playerProperties)
        if (p.propertyType == type) p.GainExperiencce(amount);
    // The experience is already added by now; this return skips only the reward line.
    if (!display || amount == 0) return;  // no "厨艺+0"
    const char* head = "";
    switch (type) {
        case PlayerPropertyType::教: head = "教学经验+"; break;
        case PlayerPropertyType::农: head = "种植经验+"; break;
        case PlayerPropertyType::渔: head = "钓鱼经验+"; break;
        case PlayerPropertyType::厨: head = "厨艺+"; break;
    }
    AddRewardLine(head + std::to_string(amount));
}

}  // namespace game
