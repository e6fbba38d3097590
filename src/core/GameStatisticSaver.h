#pragma once
// The lifetime statistics: one record in "/gamestatisticsave.save" that outlives restarts and
// new games. A new file holds eleven zeros.
#include <cstdint>
#include <memory>
#include <string>

namespace game {

struct GameStatisticSaver {
    static constexpr const char* kRecordName = "GameStatisticSaver";
    static constexpr const char* kFileName = "/gamestatisticsave.save";

    int32_t TotalDay = 0;         // morning saves made
    int32_t TotalMoneyGain = 0;   // money gained through the money-gain operations
    int32_t GraduateStudent = 0;  // graduates
    int32_t 落榜 = 0;             // graduates who reached no middle school
    int32_t 乡镇级中学 = 0;
    int32_t 县级中学 = 0;
    int32_t 市级中学 = 0;
    int32_t 省级中学 = 0;
    int32_t 全国级中学 = 0;       // national or world-class schools
    int32_t 学生最高知识 = 0;     // a graduate's highest knowledge, truncated
    int32_t 中考最高分 = 0;       // the highest entrance-exam score

    template <class V>
    void Members(V& v) {
        v("TotalDay", TotalDay);
        v("TotalMoneyGain", TotalMoneyGain);
        v("GraduateStudent", GraduateStudent);
        v("落榜", 落榜);
        v("乡镇级中学", 乡镇级中学);
        v("县级中学", 县级中学);
        v("市级中学", 市级中学);
        v("省级中学", 省级中学);
        v("全国级中学", 全国级中学);
        v("学生最高知识", 学生最高知识);
        v("中考最高分", 中考最高分);
    }

    // The file in the data folder. Save writes it atomically; Load returns nullptr (with *error)
    // when it is missing or damaged, and never a partly read record.
    static bool Exists();
    static bool Save(const GameStatisticSaver& stats, std::string* error = nullptr);
    static std::shared_ptr<GameStatisticSaver> Load(std::string* error = nullptr);
    // The statistics to count on: the file's, or new zeros when there is none. A damaged file or
    // one with a number outside what play can reach is set aside, counting starts anew, and
    // *startedAnew is set (with the reason in *error) so the player can be told once.
    static std::shared_ptr<GameStatisticSaver> LoadOrStartAnew(bool* startedAnew, std::string* error = nullptr);
    // Writes a zeroed file when there is none (what the start screen does); true if one exists after.
    static bool CreateIfMissing(std::string* error = nullptr);
};

}  // namespace game
