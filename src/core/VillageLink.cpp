/*
 * Answers how many letters are unread, falling back when the village has set no function.
 */
#include "core/VillageLink.h"

#include "core/DialogeManeger.h"

namespace game {

// A set function's 0 is final; without it or a dialogue service, the count is 0.
int VillageLink::UnreadLetters() {
    if (TodayUnreadLetterCount) return TodayUnreadLetterCount();
    DialogeManeger* d = DialogeManeger::Instance.get();
    return d ? static_cast<int>(d->TodayLettersStack.size()) : 0;
}

}  // namespace game
