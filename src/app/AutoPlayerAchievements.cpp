// The autoplay player's rows for the achievements panel, the settings panel and the graduate
// record. The toast of a completed achievement takes no taps and goes by itself. They come after
// every row of the main table.
#include "app/AutoPlayer.h"
#include "app/SettingPanel.h"
#include "engine/Node.h"

namespace game {

std::vector<AutoPlayer::Entry> AutoPlayer::AchievementEntries() {
    using V = std::vector<std::string>;
    return {
        {"AchivementPanel", [](Context&) { return V{"CloseBtn"}; }},
        // The settings: once a run the gift-code panel, and once the restart's two questions (the
        // second is always answered 算了吧); otherwise closed again.
        {"SettingPanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<SettingPanel>();
             if (!panel || panel->Restarting()) return V{};
             if (panel->RestarPanel && panel->RestarPanel->activeInHierarchy()) {
                 bool second = panel->RestartContent && panel->RestartContent->text() == "真的确定？";
                 if (second) return V{"RestartRight"};  // 算了吧 on the second question
                 return c.First("RestartRight") ? V{"RestartRight"} : V{"RestartLeft"};
             }
             V out;
             if (c.First("OpenExchangePanelBtn")) out.push_back("OpenExchangePanelBtn");
             if (c.First("RestartBtn")) out.push_back("RestartBtn");
             out.push_back("CloseBtn");
             return out;
         }},
        // The record: a look at the next class once a day, then closed.
        {"GraduateStudentPanel",
         [](Context& c) { return c.FirstToday("RightButton") ? V{"RightButton", "CloseBtn"} : V{"CloseBtn"}; }},
    };
}

}  // namespace game
