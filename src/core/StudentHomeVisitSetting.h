#pragma once
// A student's home-visit record: how far the home is, whether it was visited this term, and the
// facts the parents may be asked about.
#include <string>
#include <vector>

#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class HomeDistance : int { 路途遥远 = 1, 山路坎坷 = 2, 就在附近 = 3 };
CHALKDUST_NRBF_ENUM(HomeDistance, "HomeDistance");

template <>
struct EnumTable<HomeDistance> {
    static constexpr EnumEntry<HomeDistance> entries[] = {
        {"路途遥远", HomeDistance::路途遥远}, {"山路坎坷", HomeDistance::山路坎坷}, {"就在附近", HomeDistance::就在附近}};
};

class StudentHomeVisitSetting {
public:
    static constexpr const char* kRecordName = "StudentHomeVisitSetting";
    HomeDistance homeDistance = HomeDistance::就在附近;
    bool HadVisitThis = false;
    std::vector<std::string> ContainStr;

    StudentHomeVisitSetting() = default;
    explicit StudentHomeVisitSetting(HomeDistance distance) : homeDistance(distance) {}

    void AddContent(const std::string& fact);
    bool GetHomeVisitBool(const std::string& fact) const;
    void ClearThisSemesterStr() { ContainStr.clear(); }

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("homeDistance", homeDistance);
        v("HadVisitThis", HadVisitThis);
        v("ContainStr", ContainStr);
    }
};

}  // namespace game
