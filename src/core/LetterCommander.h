#pragma once
// The letter state: the letter waiting outside (if any), today's letter, each writer's progress
// along its main line, and the random letters already sent. Chooses and sends today's letters by
// today's phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/Bind.h"
#include "core/Letter.h"
#include "core/LetterProcessRecord.h"

namespace game {

struct Writer;

class LetterCommander {
public:
    static constexpr const char* kRecordName = "LetterCommander";
    bool HasLetterOuside = false;
    std::shared_ptr<Letter> OutsideLetter;  // may be absent
    std::shared_ptr<Letter> TodayLetter;    // may be absent
    std::vector<LetterProcessRecord> letterProcessRecordList;
    std::vector<std::string> RandomLetterThatHadSend;

    LetterCommander() = default;
    // A new game's state: every writer's main line at its first letter, nothing sent yet.
    explicit LetterCommander(const std::vector<Writer>& writers);

    // Today's letter by the phase of the (new) day: the fixed greetings, or on ordinary days the
    // answer letter that waits, else a small chance of a letter from the writers.
    void ArrangeTodayLetter();
    // Moves the writer's main line on by one letter.
    void MakeLetterProcess(const std::string& writerName);
    bool CheckRandomLetter(const std::string& letterName) const;
    void RecordRandomLetter(const std::string& letterName);
    // After a load: a writer the data has gained since the save starts its main line at 1.
    void AddMissingWriters(const std::vector<Writer>& writers);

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
