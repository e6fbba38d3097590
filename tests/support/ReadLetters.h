#pragma once
// Reads every letter waiting on the office windowsill through the screens, as a player would: the
// mail icon, the envelope, the columns to their end, then 收好信 (or, for a letter that asks for an
// answer, the first choice and 寄出), and the teacher's line after it. The morning's tests call it
// before they leave the office, which waits while a letter is unread.
#include <string>

#include "app/AutoPlayer.h"
#include "core/GameSceanManager.h"
#include "core/GameScean.h"
#include "core/VillageLink.h"
#include "engine/App.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "core/DialogeManeger.h"

namespace testsupport {

inline eng::Node* FindShown(const std::string& name) {
    for (eng::Node* r : eng::World::Roots())
        if (eng::Node* n = r->FindInDescendants(name, true)) return n;
    return nullptr;
}

inline bool ReadWaitingLetters(eng::App& app, int maxFrames = 6000) {
    int frames = 0;
    while (game::VillageLink::UnreadLetters() > 0 || FindShown("LetterPanel")) {
        if (++frames > maxFrames) return false;
        game::DialogeManeger* d = game::DialogeManeger::Instance.get();
        const bool talking = d && d->isWorking;
        if (!FindShown("LetterPanel") && !talking && game::VillageLink::UnreadLetters() > 0) {
            game::GameScean* here = game::GameSceanManager::Instance ? game::GameSceanManager::Instance->CurrentGameScean.get() : nullptr;
            eng::Node* icon = here ? here->node()->FindInDescendants("窗台的信", true) : nullptr;
            if (icon && game::AutoPlayer::WorldTappable(icon)) app.TapNode("GameSceanManager/" + here->PlaceName + "/窗台的信");
        } else {
            for (const char* path : {"LetterDisplay/CloseBtn", "LetterDisplay/SendBtn", "LetterDisplay/ReplyOptions/SingleReplayOption1",
                                     "LetterDisplay/ReturnBtn", "Envelope"}) {
                std::string p(path);
                eng::Node* n = FindShown("LetterPanel") ? FindShown("LetterPanel")->FindInDescendants(p.substr(p.rfind('/') + 1), true) : nullptr;
                if (n && game::AutoPlayer::Tappable(n)) {
                    app.TapNode("LetterPanel/" + p);
                    break;
                }
            }
        }
        app.Step(1);
    }
    // The teacher's line after the letter: tapped through.
    return app.StepUntil([&] {
        game::DialogeManeger* d = game::DialogeManeger::Instance.get();
        if (!d || !d->isWorking) return true;
        app.Tap({960, 900});
        return false;
    }, 1200);
}

}  // namespace testsupport
