#pragma once
// The lines one screen has shown of each list it draws from. A line is drawn as before (one draw a
// line, in the same order), but one the screen has shown already gives way to the next it has not,
// so that two students on one screen never read the same line while another is left. Once every
// line of a list has been shown the list starts again, its last line kept back, so that the same
// line never comes twice running; a new screen starts every list again the same way.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace game {

class ShownLines {
public:
    // The index of the line to show of `lines` (any list of texts) for the index drawn. A list is
    // told by its lines, so that two copies of one list (two students' events read from a save)
    // are one.
    template <class Lines>
    size_t TakeIndex(const Lines& lines, size_t drawn) {
        std::string key;
        size_t size = 0;
        for (const auto& l : lines) {
            key += l;
            key += '\n';
            ++size;
        }
        return TakeKey(key, size, drawn);
    }
    template <class T>
    const T& Take(const std::vector<T>& lines, size_t drawn) {
        return lines[TakeIndex(lines, drawn)];
    }

    // A new screen: every line may be shown again, the last line of each list not first.
    void NewScreen() {
        for (auto& [key, l] : lists_) Restart(l, l.shown.size());
    }

private:
    struct List {
        std::vector<bool> shown;
        size_t last = 0;
        bool any = false;
    };
    size_t TakeKey(const std::string& key, size_t size, size_t drawn) {
        if (size == 0) return 0;
        List& l = lists_[key];
        if (l.shown.size() != size) Restart(l, size);
        bool full = true;
        for (bool shownOnce : l.shown) full = full && shownOnce;
        if (full) Restart(l, size);
        size_t pick = drawn % size;
        while (l.shown[pick]) pick = (pick + 1) % size;
        l.shown[pick] = true;
        l.last = pick;
        l.any = true;
        return pick;
    }
    static void Restart(List& l, size_t size) {
        l.any = l.any && l.last < size;
        l.shown.assign(size, false);
        if (l.any && size > 1) l.shown[l.last] = true;
    }
    std::map<std::string, List> lists_;
};

}  // namespace game
