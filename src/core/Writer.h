#pragma once
// One writer of letters as the data gives it: the name and every letter, in the file's order.
// Rebuilt from the data at every start; never saved.
#include <memory>
#include <string>
#include <vector>

#include "core/MainLetter.h"

namespace game {

struct Writer {
    std::string WriterName;
    std::vector<std::shared_ptr<MainLetter>> LetterList;
};

}  // namespace game
