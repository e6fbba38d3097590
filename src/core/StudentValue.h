#pragma once
// A student's numbers: knowledge, learning ability, self-study, attitude, favour and mood.
#include <string>

#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

// The mood stage: mood / 10 in whole numbers, clamped to 3..9.
enum class 心情阶段 : int { 痛苦 = 3, 悲伤 = 4, 难过 = 5, 压抑 = 6, 平静 = 7, 开心 = 8, 快乐 = 9 };
CHALKDUST_NRBF_ENUM(心情阶段, "心情阶段");

template <>
struct EnumTable<心情阶段> {
    static constexpr EnumEntry<心情阶段> entries[] = {{"痛苦", 心情阶段::痛苦}, {"悲伤", 心情阶段::悲伤},
                                                      {"难过", 心情阶段::难过}, {"压抑", 心情阶段::压抑},
                                                      {"平静", 心情阶段::平静}, {"开心", 心情阶段::开心},
                                                      {"快乐", 心情阶段::快乐}};
};

class StudentValue {
public:
    static constexpr const char* kRecordName = "StudentValue";
    static constexpr int kMaxRelationship = 100;
    float 知识 = 0;
    float 学习能力 = 0;
    float 自学能力 = 0;
    int 心态 = 0;
    int 好感度 = 0;  // favour, 0 to kMaxRelationship
    float 心情 = 0;  // 0 to 100
    心情阶段 HappinessStat = 心情阶段::痛苦;

    StudentValue() = default;
    StudentValue(float 学习能力, float 自学能力, int 心态);

    // Clamps the mood to 0..100 and derives its stage.
    void DetermineHappinessStat();
    std::string GetKnowlegeDisplay() const;  // one decimal
    std::string Get理解力() const { return GetKnowlegeDisplay(); }
    std::string Get运算力() const { return GetKnowlegeDisplay(); }
    std::string Get记忆力() const { return GetKnowlegeDisplay(); }
    float GetHappiness() const { return 心情; }
    int GetRelationship() const { return 好感度; }
    void 知识增加(float value) { 知识 += value; }

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("知识", 知识);
        v("学习能力", 学习能力);
        v("自学能力", 自学能力);
        v("心态", 心态);
        v("好感度", 好感度);
        v("心情", 心情);
        v("HappinessStat", HappinessStat);
    }
};

}  // namespace game
