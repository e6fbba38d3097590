#pragma once
// The dialogue service: one dialogue at a time, the reward lines gathered for the next reward
// page, and the letters of the day.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "village/LetterCommander.h"

namespace game {

class DialogeManeger : public eng::Behaviour {
public:
    static inline eng::Weak<DialogeManeger> Instance;

    std::vector<std::string> RewardStack;  // newest line last (the top of the stack)
    LetterCommander letterCommander;

    void Awake() override;
    void OnDestroy() override;

    void RewardStackAdd(const std::string& Str);
    void LoadLetter();
};

}  // namespace game
