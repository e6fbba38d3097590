#pragma once
// The calls a panel makes on the managers of the scene, each a no-op where the manager is not
// there (a panel opened by itself in a test, or while a scene changes): the teacher's own line in
// the dialogue box, a line with the rewards shown, a message at the top of the screen, a sound and
// an achievement reached.
#include <functional>
#include <string>

#include "core/AchivementManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"

namespace game::calls {

// The teacher's line; `then` runs when it is read, or at once where there is no dialogue box.
inline void Say(const std::string& line, std::function<void()> then = nullptr) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我", std::move(then));
    else if (then) then();
}
inline void SayWithReward(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogueAndShowReward(WordType::Myword, line, "我");
}
inline void Message(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
inline void Sound(const std::string& name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}
inline void Achieve(const std::string& name) {
    if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement(name);
}

}  // namespace game::calls
