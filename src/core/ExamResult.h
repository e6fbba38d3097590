#pragma once
// One student's term-exam result. It holds the class's own student object, so the result and
// the class list stay one student through a save and a load.
#include <memory>

#include "engine/nrbf/Bind.h"
#include "core/ExamRank.h"
#include "core/SaveRanges.h"
#include "core/StudentInfo.h"

namespace game {

class ExamResult {
public:
    static constexpr const char* kRecordName = "ExamResult";
    std::shared_ptr<StudentInfo> student;
    ExamRank examRank = ExamRank::不及格;
    int Reward = 0;
    int FameReward = 0;

    ExamResult() = default;
    // The pay of a rank: kExamMoneyPerRank times its value in money and its value in fame, nothing
    // for 不及格.
    ExamResult(std::shared_ptr<StudentInfo> s, ExamRank rank) : student(std::move(s)), examRank(rank) {
        const int v = rank == ExamRank::不及格 ? 0 : static_cast<int>(rank);
        Reward = kExamMoneyPerRank * v;
        FameReward = v;
    }

    template <class V>
    void Members(V& v) {
        v("student", student);
        v("examRank", examRank);
        v("Reward", Reward);
        v("FameReward", FameReward);
    }
};

}  // namespace game
