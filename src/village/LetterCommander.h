#pragma once
// Chooses and sends today's letters by today's phase.

namespace game {

class LetterCommander {
public:
    void ArrangeTodayLetter();
};

}  // namespace game
