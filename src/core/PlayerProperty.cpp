/*
 * Raises a skill's level from gathered experience and turns the level's effect text into a bonus.
 * GainExperiencce adds the experience and calls UpGrade once the current level's need is met;
 * UpGrade pays that need, applies the effect to the teacher's BuffValue, then moves the level on
 * and announces it.
 */
#include "core/PlayerProperty.h"

#include "core/BuffValue.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Log.h"
#include "core/UIPanelManager.h"

namespace game {

const PlayerPropertyLevelInfo* PlayerProperty::GetCurrentLevelInfo() const {
    for (const auto& info : playerPropertyLevelInfoList)
        if (info.Level == CurrentLevel) return &info;
    return playerPropertyLevelInfoList.empty() ? nullptr : &playerPropertyLevelInfoList.front();
}

void PlayerProperty::GainExperiencce(int amount) {
    CurrentExperience = kSavedSkillExperience.Add(CurrentExperience, amount);
    const PlayerPropertyLevelInfo* info = GetCurrentLevelInfo();
    // What is left over stays for the next call: with needs of 100 and then 120, 250 experience
    // gives one level and leaves 150, which waits for another gain.
    if (info && CurrentExperience >= info->NextLevelExperience) UpGrade();
}

static const char* UpgradeMessage(PlayerPropertyType type) {
    switch (type) {
        case PlayerPropertyType::教: return "教学等级已升级，目前为等级";
        case PlayerPropertyType::农: return "种植等级已升级，目前为等级";
        case PlayerPropertyType::渔: return "钓鱼等级已升级，目前为等级";
        case PlayerPropertyType::厨: return "厨艺等级已升级，目前为等级";
    }
    return "";
}

void PlayerProperty::UpGrade() {
    // At the cap nothing is subtracted, so experience keeps gathering up to its saved limit.
    if (CurrentLevel >= LevelCap(propertyType)) return;
    const PlayerPropertyLevelInfo* info = GetCurrentLevelInfo();
    if (!info) return;
    CurrentExperience -= info->NextLevelExperience;
    // The effect must come before the level changes, since it looks up its entry by CurrentLevel;
    // afterwards it would apply the next level's effect.
    DoUpGradeEffect();
    CurrentLevel += 1;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get())
        ui->ShowGlobalMessage(UpgradeMessage(propertyType) + std::to_string(CurrentLevel));
}

void PlayerProperty::DoUpGradeEffect() {
    if (Player* p = Player::Instance.get()) DoUpGradeEffect(p->buffValue);
}

void PlayerProperty::DoUpGradeEffect(BuffValue& buff) const {
    const PlayerPropertyLevelInfo* info = GetCurrentLevelInfo();
    if (!info) return;
    const std::string& effect = info->EffectStr;
    static const std::string colon = "：";
    std::string key = effect, value;
    if (size_t at = effect.find(colon); at != std::string::npos) {
        key = effect.substr(0, at);
        // The full-width colon is several bytes long, so its size is skipped, not one character. A
        // second colon ends the value: "最大体力：10：5" gives "10".
        value = effect.substr(at + colon.size());
        if (size_t more = value.find(colon); more != std::string::npos) value.resize(more);
    }
    if (key == "开启功能") {
        buff.开启功能记录.push_back(value);
        return;
    }
    if (key == "营养价值") {
        // This key adds a fixed 0.1; the value in the text is not read.
        buff.Gain(buff.营养价值, 0.1f);
        return;
    }
    float* field = nullptr;
    if (key == "上课体力消耗") field = &buff.上课体力消耗减少;
    else if (key == "教学进度获取") field = &buff.教学进度获取;
    else if (key == "教学知识获取") field = &buff.教学知识获取;
    else if (key == "最大体力") field = &buff.最大体力;
    else if (key == "浇水消耗") field = &buff.浇水消耗;
    else if (key == "种子获取量") field = &buff.种子获取量;
    else if (key == "作物自然生长量") field = &buff.作物自然生长量;
    else if (key == "钓鱼值") field = &buff.钓鱼值;
    if (!field) return;  // a key we do not know changes nothing
    // Text that is no number is logged and adds nothing, but UpGrade still raises the level.
    if (auto v = ParseXmlFloat(value)) {
        buff.Gain(*field, *v);
    } else {
        eng::Log::Error("skill effect \"" + effect + "\" has no number after \"：\"; the bonus is left unchanged");
    }
}

}  // namespace game
