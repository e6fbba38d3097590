#pragma once
// The teacher's permanent bonuses and unlocked features. Saved whole with the game.
#include <string>
#include <vector>

namespace game {

class BuffValue {
public:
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
};

}  // namespace game
