/*
 * Keeps a villager's bond with the teacher: a relationship value that climbs to a cap, and a level
 * whose successor sets that cap. GainRelationship raises the value and holds it at the cap.
 * IsRelationshipUpdate and IsFettersUpgrade then test the value and the teacher's fame, and
 * FettersUpgrade raises the level, which moves the cap on. What happened is queued in the
 * DialogeManeger.
 */
#include "village/Character.h"

#include "core/AchivementManager.h"
#include "core/Player.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "village/CharacterManager.h"

namespace game {

namespace {
constexpr const char* kColon = "：";

// Splits at the first colon: "收藏品：老旧自行车" gives "收藏品" and "老旧自行车". The full-width colon takes
// several bytes, so its whole length is skipped. Text without one becomes the key, with an empty
// value.
std::pair<std::string, std::string> SplitKey(const std::string& text) {
    size_t at = text.find(kColon);
    if (at == std::string::npos) return {text, std::string()};
    return {text.substr(0, at), text.substr(at + std::string(kColon).size())};
}
}  // namespace

// Searches by Level, not by position, so the list need not be sorted. The pointer leads into
// FetterList and holds only while that list is unchanged.
const Fetter* Fetters::NextFetter() const {
    for (const Fetter& f : FetterList)
        if (f.Level == CurrentLevel + 1) return &f;
    return nullptr;
}

int Fetters::GetNextFetterRelationshipNeed() const {
    const Fetter* f = NextFetter();
    // With no next level the cap is 110, above the 100 that GainRelationship reports as full.
    return f ? f->Relationship : 110;
}

int Fetters::GetNextFetterFameNeed() const {
    const Fetter* f = NextFetter();
    return f ? f->FameNeed : 0;
}

// Tests fame only; the relationship half is IsRelationshipUpdate.
bool Fetters::IsFettersUpgrade() const {
    const Fetter* f = NextFetter();
    const Player* p = Player::Instance.get();
    return f && p && p->Fame >= f->FameNeed;
}

void Fetters::FettersUpgrade(const std::string& speaker) {
    // Raised first, so that the loop finds the entry of the level just reached: going from 1 to 2
    // handles Level 2. The conditions are not tested here.
    ++CurrentLevel;
    DialogeManeger* d = DialogeManeger::Instance.get();
    InventoryManager* stock = InventoryManager::Instance.get();
    for (const Fetter& f : FetterList) {
        if (f.Level != CurrentLevel) continue;
        auto [key, value] = SplitKey(f.Effect);
        if (key != "收藏品") continue;
        if (stock) stock->GainColection(value);
        if (d) {
            std::string descript = stock ? stock->GetGoodDescript(value) : std::string();
            d->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "获得了收藏品：\n" + value + "：" + descript});
            d->ShowDialogueAndShowReward(WordType::Character, f.Dialogue, speaker);
        }
    }
}

bool Character::IsRelationshipUpdate() const {
    // Equality is enough because GainRelationship stops the value exactly at the cap.
    return CharacterFetters && Relationship == CharacterFetters->GetNextFetterRelationshipNeed();
}

void Character::GainRelationship(int Value) {
    if (!IsFavorite || !CharacterFetters) return;
    CharacterManager* manager = CharacterManager::Instance.get();
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (manager) manager->CheckAchivement();
    int cap = CharacterFetters->GetNextFetterRelationshipNeed();
    if (Relationship == 100) {
        if (d) d->RewardStackAdd("好感度已满");
        return;
    }
    if (Relationship == cap) {
        if (d) d->RewardStackAdd("好感度暂时达到上限");
        return;
    }
    Relationship += Value;
    if (d) d->RewardStackAdd("好感度+" + std::to_string(Value));
    // With a cap of 20, a value of 18 and a gain of 5 reach 23 and are set back to 20.
    if (Relationship >= cap) {
        Relationship = cap;
        if (d)
            d->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent,
                                           "你和" + characterName + "的好感度暂时达到了上限。你们需要增进感情来解锁好感度的下一阶段。"});
    }
    if (manager) manager->CheckAchivement();
}

CharacterSaver Character::Save() const {
    return CharacterSaver::Of(characterName, IsFavorite && CharacterFetters, Relationship,
                              CharacterFetters ? CharacterFetters->CurrentLevel : 0,
                              CurrentCharacterStat ? std::make_shared<CharacterStat>(*CurrentCharacterStat) : nullptr);
}

void Character::LoadCharacter(const CharacterSaver& saver) {
    if (IsFavorite && CharacterFetters) {
        Relationship = saver.Relationship;
        CharacterFetters->CurrentLevel = saver.FetterLevel;
    }
    CurrentCharacterStat = saver.CharacterCurrentStat ? std::make_shared<CharacterStat>(*saver.CharacterCurrentStat) : nullptr;
}

}  // namespace game
