/*
 * Turns a chat topic's data into something the game can apply. ReadChattingEffect splits an effect
 * string into a checked key and number, and GetChattingContent picks which of a topic's results is
 * shown for an outcome.
 */
#include "core/ChattingEvent.h"

#include <algorithm>
#include <vector>

#include "core/LoadXml.h"
#include "engine/Log.h"

namespace game {

const std::vector<std::string>& ChattingEffectKeys() {
    static const std::vector<std::string> keys{"心情", "知识", "教学经验"};
    return keys;
}

std::optional<ChattingFigure> ReadChattingEffect(const std::string& effect, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<ChattingFigure> {
        if (why) *why = reason;
        return std::nullopt;
    };
    static const std::string colon = "：";
    const size_t at = effect.find(colon);
    if (at == std::string::npos) return fail("is not 心情, 知识 or 教学经验, \"：\" and a whole number");
    ChattingFigure figure{effect.substr(0, at), 0};
    const std::vector<std::string>& keys = ChattingEffectKeys();
    if (std::find(keys.begin(), keys.end(), figure.key) == keys.end())
        return fail("is not 心情, 知识 or 教学经验, \"：\" and a whole number");
    // The full-width colon takes several bytes, so the number starts after its whole length, not
    // one byte on.
    const std::optional<int> value = ParseXmlInt(std::string_view(effect).substr(at + colon.size()));
    if (!value) return fail("has no whole number within the data's limit after \"：\"");
    // Mood may fall as well as rise: "心情：-20" passes and "心情：-120" fails, while "知识：-5" fails
    // because the other two keys must not be negative.
    if (figure.key == "心情" ? (*value < -100 || *value > 100) : *value < 0)
        return fail(figure.key == "心情" ? "moves the mood beyond its scale of -100 to 100" : "takes away knowledge or experience (below 0)");
    figure.value = *value;
    return figure;
}

const ChattingEventContent* ChattingEvent::GetChattingContent(EventType type, int turn) const {
    std::vector<const ChattingEventContent*> of;
    for (const auto& c : classEventContentList)
        if (c.eventType == type) of.push_back(&c);
    // With three matching results, turn 4 gives index 1; a negative turn counts as 0.
    if (!of.empty()) return of[static_cast<size_t>(std::max(turn, 0)) % of.size()];
    eng::Log::Error("SOmeThingWrong: chat topic " + EnumString(chattingEventType) + " has no result " + EnumString(type));
    return classEventContentList.empty() ? nullptr : &classEventContentList.front();
}

}  // namespace game
