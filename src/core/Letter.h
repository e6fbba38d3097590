#pragma once
// A letter: who wrote it, the greeting, the text, what it brings, and the reply the teacher may
// write (none for a letter that asks for no reply). Letters reach further letters through the
// options of their replies. A letter of the writers' data is a MainLetter (core/MainLetter.h),
// which the save keeps under its own class wherever a Letter may stand.
#include <memory>
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class Reply;

class Letter {
public:
    static constexpr const char* kRecordName = "Letter";
    std::string Writer;
    std::string Call;
    std::shared_ptr<Reply> reply;      // may be absent
    std::string Content;
    eng::nrbf::NullableString Reward;  // absent for a letter that brings nothing
    bool IsReply = false;

    Letter() = default;
    Letter(const Letter&) = default;
    Letter& operator=(const Letter&) = default;
    virtual ~Letter() = default;

    template <class V>
    void Members(V& v) {
        v("Writer", Writer);
        v("Call", Call);
        v("reply", reply);
        v("Content", Content);
        v("Reward", Reward);
        v("IsReply", IsReply);
    }
};

}  // namespace game

#include "core/Reply.h"

#include "core/MainLetter.h"
