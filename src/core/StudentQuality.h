#pragma once
// A quality of the data ("StudentQualitySetting"), whose numbers add up into a student's values.
#include <string>

#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class StudentQualityType : int { 性格 = 0, 品质 = 1, 天赋 = 2, 特殊 = 3 };
CHALKDUST_NRBF_ENUM(StudentQualityType, "StudentQualityType");
enum class StudentQualityLevel : int { GoodQuality = 0, BadQuality = 1 };

template <>
struct EnumTable<StudentQualityType> {
    static constexpr EnumEntry<StudentQualityType> entries[] = {{"性格", StudentQualityType::性格},
                                                                {"品质", StudentQualityType::品质},
                                                                {"天赋", StudentQualityType::天赋},
                                                                {"特殊", StudentQualityType::特殊}};
};
template <>
struct EnumTable<StudentQualityLevel> {
    static constexpr EnumEntry<StudentQualityLevel> entries[] = {{"GoodQuality", StudentQualityLevel::GoodQuality},
                                                                 {"BadQuality", StudentQualityLevel::BadQuality}};
};

class StudentQuality {
public:
    static constexpr const char* kRecordName = "StudentQuality";
    std::string QualityName;
    StudentQualityType qualityType = StudentQualityType::性格;
    float 知识获得量增加 = 0;  // a tenth of it goes to the learning ability
    float 坦诚概率 = 0;
    float Level = 0;            // the sign says good (0 or more) or bad
    float 心情锚值 = 0;         // positive anchors set the starting mood
    float 心情增幅 = 0;         // chance of one more point on a mood gain
    float 心情降幅 = 0;         // chance of one more point on a mood loss
    float 自学能力 = 0;
    float 心态 = 0;             // the nightly mood change and the starting attitude
    float 事件影响率 = 0;       // biases the day events
    std::string QualityDescript;

    StudentQuality() = default;
    StudentQuality(std::string qualityName, StudentQualityType studentQualityType, float 文科, float Level, float 坦诚概率,
                   float 心情锚值, float 心情增幅, float 心情降幅, float 事件影响率, float 每日心情增加, float 自学能力,
                   std::string QualityDescript);

    StudentQualityLevel GetQualityLevel() const {
        return Level < 0 ? StudentQualityLevel::BadQuality : StudentQualityLevel::GoodQuality;
    }

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("QualityName", QualityName);
        v("qualityType", qualityType);
        v("知识获得量增加", 知识获得量增加);
        v("坦诚概率", 坦诚概率);
        v("Level", Level);
        v("心情锚值", 心情锚值);
        v("心情增幅", 心情增幅);
        v("心情降幅", 心情降幅);
        v("自学能力", 自学能力);
        v("心态", 心态);
        v("事件影响率", 事件影响率);
        v("QualityDescript", QualityDescript);
    }
};

}  // namespace game
