#pragma once
// A villager of the village: sex, favourite flag, possible states of a day, today's state, and for
// a favourite the relationship to the teacher and the ladder of bond levels.
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterSaver.h"
#include "core/CharacterStat.h"

namespace game {

enum class CharacterSex : int { Female = 0, Male = 1 };

// One bond level.
struct Fetter {
    int Level = 0;
    int Relationship = 0;  // the relationship cap while this level is the next one
    int FameNeed = 0;
    std::string Dialogue;
    std::string Effect;  // key：value, "收藏品：<name>" gives a collectible
};

class Fetters {
public:
    int CurrentLevel = 0;
    std::vector<Fetter> FetterList;

    const Fetter* NextFetter() const;
    int GetNextFetterRelationshipNeed() const;
    int GetNextFetterFameNeed() const;
    bool IsFettersUpgrade() const;
    // One level up: gives the level's collectible and says its line (speaker `speaker`).
    void FettersUpgrade(const std::string& speaker);
};

struct MainPlace {
    std::vector<CharacterStat> CharacterStatList;
};

class Character {
public:
    bool IsFavorite = false;
    std::unique_ptr<Fetters> CharacterFetters;  // favourites only
    MainPlace CharacterMainPlace;
    float SendMessageRate = 0.f;
    std::string characterName;
    int Relationship = 0;
    CharacterSex characterSex = CharacterSex::Female;
    std::shared_ptr<CharacterStat> CurrentCharacterStat;  // none: nowhere today

    const std::string& GetCharacterName() const { return characterName; }
    int GetRelationship() const { return Relationship; }
    CharacterSex GetCharacterSex() const { return characterSex; }

    bool IsRelationshipUpdate() const;
    // Raises a favourite's relationship up to the cap of its next bond level; does nothing for a
    // villager who is not a favourite.
    void GainRelationship(int Value);

    CharacterSaver Save() const;
    void LoadCharacter(const CharacterSaver& saver);
};

}  // namespace game
