#pragma once
// The letter state: the letter waiting outside (if any), today's letter, each writer's progress
// along its main line, and the random letters already sent. Chooses and sends today's letters by
// today's phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/Bind.h"
#include "village/Letter.h"
#include "village/LetterProcessRecord.h"

namespace game {

class LetterCommander {
public:
    static constexpr const char* kRecordName = "LetterCommander";
    bool HasLetterOuside = false;
    std::shared_ptr<Letter> OutsideLetter;  // may be absent
    std::shared_ptr<Letter> TodayLetter;    // may be absent
    std::vector<LetterProcessRecord> letterProcessRecordList;
    std::vector<std::string> RandomLetterThatHadSend;

    void ArrangeTodayLetter();

    template <class V>
    void Members(V& v) {
        v("HasLetterOuside", HasLetterOuside);
        v("OutsideLetter", OutsideLetter);
        v("TodayLetter", TodayLetter);
        v("letterProcessRecordList", letterProcessRecordList);
        v("RandomLetterThatHadSend", RandomLetterThatHadSend);
    }
};

}  // namespace game
