#pragma once
// How far one writer's main line of letters has come.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class LetterProcessRecord {
public:
    static constexpr const char* kRecordName = "LetterProcessRecord";
    std::string WriterName;
    int MainLineRecord = 0;

    template <class V>
    void Members(V& v) {
        v("WriterName", WriterName);
        v("MainLineRecord", MainLineRecord);
    }
};

}  // namespace game
