#pragma once
// The gift packs a player redeemed. Their codes are single-use, so what was redeemed is kept where
// a damaged preference file cannot take it: in "giftpacks.txt" in the data folder, written as
// saves are written (whole, by an atomic replace), and in the preferences as before. A pack the
// preferences no longer name (a damaged, emptied or deleted prefs.txt) is read from that file.
#include <string>

namespace game {

inline constexpr const char* kGiftPacksFileName = "giftpacks.txt";

class GiftPacks {
public:
    // A pack's state: 0 not redeemed, 1 redeemed and not yet given, 2 given ("乡村支教" goes back
    // to 1 for a new game).
    static int State(const std::string& pack);
    static void SetState(const std::string& pack, int state);
};

}  // namespace game
