/*
 * Keeps a request as four strings, which Members hands to a visitor one by one, each under its own
 * member name, for the record named by kRecordName.
 */
#pragma once
// One villager's request of the day.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class CharacterDelegate {
public:
    static constexpr const char* kRecordName = "CharacterDelegate";
    std::string CharacterName;
    std::string DelegateName;
    std::string Need;
    std::string NeedStr;

    template <class V>
    void Members(V& v) {
        v("CharacterName", CharacterName);
        v("DelegateName", DelegateName);
        v("Need", Need);
        v("NeedStr", NeedStr);
    }
};

}  // namespace game
