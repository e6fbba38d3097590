// The autoplay player's rows for the letters: the envelope is opened once, the letter read to its
// end, then closed, or answered with a choice the seed makes and sent.
#include "app/AutoPlayer.h"
#include "engine/Node.h"
#include "village/LetterPanel.h"
#include "village/LetterRules.h"

namespace game {

std::vector<AutoPlayer::Entry> AutoPlayer::LettersEntries() {
    using V = std::vector<std::string>;
    return {
        {"LetterPanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<LetterPanel>();
             if (!panel) return V{};
             // The buttons show only at the end of their sequences; the first one showing is the
             // step to take.
             V out{"CloseBtn", "SendBtn"};
             V choices;
             for (int i = 1; i <= letters::kReplyButtons; ++i) choices.push_back("SingleReplayOption" + std::to_string(i));
             const size_t first = static_cast<size_t>(c.rng.Index(choices.size()));
             for (size_t i = 0; i < choices.size(); ++i) out.push_back(choices[(first + i) % choices.size()]);
             out.push_back("ReturnBtn");
             if (panel->envelope && !panel->envelope->Tapped()) out.push_back("Envelope");
             return out;
         }},
    };
}

}  // namespace game
