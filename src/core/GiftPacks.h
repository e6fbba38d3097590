#pragma once
// The gift packs a player redeemed. Their codes are single-use, so what was redeemed is kept where
// a damaged preference file cannot take it: in "giftpacks.txt" in the data folder, written as
// saves are written (whole, by an atomic replace), and in the preferences as before. A pack the
// preferences no longer name (a damaged, emptied or deleted prefs.txt) is read from that file. A
// pack the preferences name and the file does not (redeemed before the file was kept) is copied
// into the file on the first start that finds it.
#include <string>

namespace game {

inline constexpr const char* kGiftPacksFileName = "giftpacks.txt";

class GiftPacks {
public:
    // A pack's state: 0 not redeemed, 1 redeemed and not yet given, 2 given ("乡村支教" goes back
    // to 1 for a new game).
    static int State(const std::string& pack);
    // False when the file could not be written: the state then lasts only as long as the
    // preferences keep it (a read-only or full folder keeps nothing past this run).
    static bool SetState(const std::string& pack, int state);
    // Copies the packs only the preferences hold into the file, once a run (the title calls it at
    // its start; the first State of a run too).
    static void CopyFromPreferences();

    // A redemption's answer kept the moment it arrives, from the network's thread: state 1 for
    // `pack` in the file at `path` (the data folder's giftpacks.txt, as the game's thread names
    // it), unless the file holds the pack already. It touches neither the preferences nor the log
    // (the game's thread sets the preference when it takes the answer in); why the file could not
    // be written goes to `error`.
    enum class Kept { Now, Already, NotKept };
    static Kept KeepArrived(const std::string& path, const std::string& pack, std::string* error = nullptr);
};

}  // namespace game
