#pragma once
// A letter of the writers' data: its kind, its name, its place in the writer's main line and the
// condition that lets it come. The save keeps it as its own class wherever a Letter may stand,
// its own members first and then the letter's.
#include <cstdint>
#include <string>
#include <tuple>

#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"
#include "core/Letter.h"

namespace game {

// Only 主线 and 随机 take part in the daily draw; the others come only when sent by name.
enum class LetterType : int32_t { 主线 = 0, 支线 = 1, 事件 = 2, 其它 = 3, 随机 = 4 };
CHALKDUST_NRBF_ENUM(LetterType, "LetterType");

template <>
struct EnumTable<LetterType> {
    static constexpr EnumEntry<LetterType> entries[] = {{"主线", LetterType::主线}, {"支线", LetterType::支线},
                                                        {"事件", LetterType::事件}, {"其它", LetterType::其它},
                                                        {"随机", LetterType::随机}};
};

class MainLetter : public Letter {
public:
    static constexpr const char* kRecordName = "MainLetter";
    LetterType letterType = LetterType::主线;
    std::string letterName;
    int32_t Order = 0;
    std::string Condition;

    template <class V>
    void Members(V& v) {
        v("letterType", letterType);
        v("letterName", letterName);
        v("Order", Order);
        v("Condition", Condition);
        Letter::Members(v);
    }
};

}  // namespace game

template <>
struct eng::nrbf::DerivedRecords<game::Letter> {
    using type = std::tuple<game::MainLetter>;
};
