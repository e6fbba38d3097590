#pragma once
// What the places read of the village before the village's own managers answer it: today's unread
// letters (while unset: the letters left on today's stack of the dialogue service) and notices, a villager's state and relationship, and the activity dialogue of a
// villager or thing. Each answer is a function the village sets when it starts; while one is
// unset the places read "none" (no letters, no notices, no state, relationship 0) and an activity
// icon opens the least panel under its name.
#include <functional>
#include <optional>
#include <string>

#include "core/CharacterStat.h"

namespace game {

class TalkingIcon;

struct VillageLink {
    static inline std::function<int()> TodayUnreadLetterCount;
    static inline std::function<int()> TodayNoteCount;
    static inline std::function<std::optional<CharacterStat>(const std::string& villager)> CurrentCharacterStat;
    static inline std::function<int(const std::string& villager)> Relationship;
    // Runs the activity dialogue of an Item, Character, Npc or EventTrigger icon.
    static inline std::function<void(TalkingIcon& icon)> WorldActivity;

    // The one count behind every unread-letter check: the office exits and the day end.
    static int UnreadLetters();
    // What the teacher says when an unread letter holds her back.
    static constexpr const char* kUnreadLetterLine = "窗台上还有一封未读的信件。先读读信吧。";
    static int Notes() { return TodayNoteCount ? TodayNoteCount() : 0; }
    static std::optional<CharacterStat> StatOf(const std::string& villager) {
        return CurrentCharacterStat ? CurrentCharacterStat(villager) : std::nullopt;
    }
    static int RelationshipOf(const std::string& villager) { return Relationship ? Relationship(villager) : 0; }
    static void Reset() {
        TodayUnreadLetterCount = nullptr;
        TodayNoteCount = nullptr;
        CurrentCharacterStat = nullptr;
        Relationship = nullptr;
        WorldActivity = nullptr;
    }
};

}  // namespace game
