#pragma once
// One possible result of a chat topic.
#include <optional>
#include <string>
#include <vector>

#include "core/EventType.h"

namespace game {

class ChattingEventContent {
public:
    EventType eventType = EventType::好;
    std::string ChattingResult;  // the student's reaction; "[同学]" is the student's name
    std::string ChattingEffect;  // one item: 心情, 知识 or 教学经验, "：", a whole number
};

// A chat's effect read: its key and its figure. Mood moves either way on its scale of 100;
// knowledge and teaching experience only grow, by at most the data's number limit. Anything else
// gives none, with the reason in `why`.
// The keys a chat's effect may have: 心情, 知识, 教学经验.
const std::vector<std::string>& ChattingEffectKeys();
struct ChattingFigure {
    std::string key;
    int value = 0;
};
std::optional<ChattingFigure> ReadChattingEffect(const std::string& effect, std::string* why = nullptr);

}  // namespace game
