#pragma once
// The teacher's reply to a letter: a text before the options, the options, a text after.
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/Bind.h"
#include "core/ReplyOption.h"

namespace game {

class Reply {
public:
    static constexpr const char* kRecordName = "Reply";
    std::string ContentAhead;
    std::vector<std::shared_ptr<ReplyOption>> ReplyOptions;
    std::string ContentBehind;

    template <class V>
    void Members(V& v) {
        v("ContentAhead", ContentAhead);
        v("ReplyOptions", ReplyOptions);
        v("ContentBehind", ContentBehind);
    }
};

}  // namespace game
