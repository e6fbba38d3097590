#pragma once
// One notice on the notice board: who put it up and what it says.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class Node {
public:
    static constexpr const char* kRecordName = "Node";
    std::string Sender;
    std::string Content;

    template <class V>
    void Members(V& v) {
        v("Sender", Sender);
        v("Content", Content);
    }
};

}  // namespace game
