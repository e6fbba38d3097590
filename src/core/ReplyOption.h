#pragma once
// One option of a reply: its label, its text and the letter it brings back (may be absent).
#include <memory>
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class Letter;

class ReplyOption {
public:
    static constexpr const char* kRecordName = "ReplyOption";
    std::string OptionName;
    std::string Content;
    std::shared_ptr<game::Letter> letter;

    template <class V>
    void Members(V& v) {
        v("OptionName", OptionName);
        v("Content", Content);
        v("letter", letter);
    }
};

}  // namespace game

#include "core/Letter.h"
