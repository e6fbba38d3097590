#pragma once
// One option of the villagers' option box: the activity it runs ("无" for none), the text on its
// button, a note under the title, and what it costs. Built from the world-activity data and passed
// on unchanged by the dialogue service; never saved.
#include <string>

namespace game {

struct WorldSingleOption {
    std::string OptionDecritp;
    std::string OptionTitle;
    std::string OptionNeed;
    int ActionPointConsum = 0;
    int MoneyConsum = 0;
};

}  // namespace game
