#pragma once
// The villagers and their states for today.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

// ---- the least of a villager the world activities read (relationship, bond level and cap); the
// villagers' own files replace this block.
struct Fetter {
    int Level = 0;
    int Relationship = 0;
    int FameNeed = 0;
    std::string Dialogue;
    std::string Effect;
};

struct Fetters {
    int CurrentLevel = 0;
    std::vector<Fetter> FetterList;
    const Fetter* Next() const {
        for (const Fetter& f : FetterList)
            if (f.Level == CurrentLevel + 1) return &f;
        return nullptr;
    }
    int GetNextFetterRelationshipNeed() const { return Next() ? Next()->Relationship : 110; }
    int GetNextFetterFameNeed() const { return Next() ? Next()->FameNeed : 0; }
};

class Character {
public:
    std::string characterName;
    bool IsFavorite = false;
    Fetters CharacterFetters;
    int Relationship = 0;

    const std::string& GetCharacterName() const { return characterName; }
    int GetRelationship() const { return Relationship; }
    bool IsRelationshipUpdate() const {
        return IsFavorite && Relationship == CharacterFetters.GetNextFetterRelationshipNeed();
    }
    void GainRelationship(int Value);
};
// ----

class CharacterManager : public eng::Behaviour {
public:
    static inline eng::Weak<CharacterManager> Instance;

    std::vector<std::shared_ptr<Character>> CharacterList;  // ---- (with the block above)

    void Awake() override;
    void OnDestroy() override;

    void LoadCharacter();
    void DetaimineTodayCharacterStat();
    Character* GetCharacter(const std::string& characterName) const;  // ---- (with the block above)
};

}  // namespace game
