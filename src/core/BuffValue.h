#pragma once
// The teacher's permanent bonuses and unlocked features. Saved whole with the game.
#include <string>
#include <vector>

#include "core/SaveRanges.h"
#include "engine/nrbf/Bind.h"

namespace game {

class BuffValue {
public:
    static constexpr const char* kRecordName = "BuffValue";
    float 上课体力消耗减少 = 0;
    std::vector<std::string> 开启功能记录;  // feature keys; may repeat, never shrinks
    float 教学进度获取 = 0;
    float 教学知识获取 = 0;
    float 最大体力 = 0;
    float 浇水消耗 = 0;
    float 浇水效果 = 0;
    float 种子获取量 = 0;
    float 抛竿消耗 = 0;
    float 钓到稀有鱼概率 = 0;
    float 营养价值 = 0;
    float 地图移动消耗 = 0;
    float 额外收获值 = 0;
    float 作物自然生长量 = 0;
    int 同学每日心情增加 = 0;
    float 钓鱼值 = 0;

    bool HasFeature(const std::string& key) const;

    // The bonuses that feed a cost or a count of play, each with the range a save holds it to.
    // 种子获取量, 额外收获值, 抛竿消耗 and 钓到稀有鱼概率 feed nothing and have none.
    struct Ranged {
        float BuffValue::*field;
        const SavedRange* range;
    };
    static constexpr Ranged kRanged[] = {
        {&BuffValue::上课体力消耗减少, &kSavedLessonCostCut}, {&BuffValue::教学进度获取, &kSavedProgressBonus},
        {&BuffValue::教学知识获取, &kSavedKnowledgeBonus},   {&BuffValue::最大体力, &kSavedMostPointsBonus},
        {&BuffValue::浇水消耗, &kSavedWateringCostCut},       {&BuffValue::浇水效果, &kSavedWateringGrowth},
        {&BuffValue::营养价值, &kSavedMealShare},             {&BuffValue::地图移动消耗, &kSavedWalkCostCut},
        {&BuffValue::作物自然生长量, &kSavedNaturalGrowth},   {&BuffValue::钓鱼值, &kSavedFishingBonus},
    };
    // The range of one of the bonuses, or null for one with none.
    const SavedRange* RangeOf(const float& field) const;
    // Adds a step of a skill, an achievement, a collection or a repair to one of the bonuses, held
    // within its range.
    void Gain(float& field, float by);
    void GainMood(int by);  // 同学每日心情增加, the one bonus in whole numbers

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("上课体力消耗减少", 上课体力消耗减少);
        v("开启功能记录", 开启功能记录);
        v("教学进度获取", 教学进度获取);
        v("教学知识获取", 教学知识获取);
        v("最大体力", 最大体力);
        v("浇水消耗", 浇水消耗);
        v("浇水效果", 浇水效果);
        v("种子获取量", 种子获取量);
        v("抛竿消耗", 抛竿消耗);
        v("钓到稀有鱼概率", 钓到稀有鱼概率);
        v("营养价值", 营养价值);
        v("地图移动消耗", 地图移动消耗);
        v("额外收获值", 额外收获值);
        v("作物自然生长量", 作物自然生长量);
        v("同学每日心情增加", 同学每日心情增加);
        v("钓鱼值", 钓鱼值);
    }
};

}  // namespace game
