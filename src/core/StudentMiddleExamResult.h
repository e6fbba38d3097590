#pragma once
// The permanent record of one graduate: name, portrait, knowledge, entrance-exam score, school.
#include <string>

#include "engine/nrbf/Bind.h"
#include "core/School.h"

namespace game {

class StudentMiddleExamResult {
public:
    static constexpr const char* kRecordName = "StudentMiddleExamResult";
    std::string studentName;
    std::string StudentPortraitNo;  // the portrait number, as text
    float Knowlege = 0;
    int Grade = 0;
    game::School school = game::School::落榜;

    template <class V>
    void Members(V& v) {
        v("studentName", studentName);
        v("StudentPortraitNo", StudentPortraitNo);
        v("Knowlege", Knowlege);
        v("Grade", Grade);
        v("school", school);
    }
};

}  // namespace game
