#pragma once
// One villager as the game save keeps it: the name by which the load finds the villager, the
// relationship and bond level (both 0 for a villager who is not a favourite) and today's state.
#include <memory>
#include <string>

#include "engine/nrbf/Bind.h"
#include "core/CharacterStat.h"

namespace game {

class CharacterSaver {
public:
    static constexpr const char* kRecordName = "CharacterSaver";
    std::string CharacterName;
    int Relationship = 0;
    int FetterLevel = 0;
    std::shared_ptr<CharacterStat> CharacterCurrentStat;  // may be absent

    // The record of a villager: only a favourite keeps its relationship and bond level.
    static CharacterSaver Of(std::string name, bool isFavourite, int relationship, int fetterLevel,
                             std::shared_ptr<CharacterStat> stat) {
        CharacterSaver s;
        s.CharacterName = std::move(name);
        s.Relationship = isFavourite ? relationship : 0;
        s.FetterLevel = isFavourite ? fetterLevel : 0;
        s.CharacterCurrentStat = std::move(stat);
        return s;
    }

    template <class V>
    void Members(V& v) {
        v("CharacterName", CharacterName);
        v("Relationship", Relationship);
        v("FetterLevel", FetterLevel);
        v("CharacterCurrentStat", CharacterCurrentStat);
    }
};

}  // namespace game
