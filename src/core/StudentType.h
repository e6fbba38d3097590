#pragma once
// A student type of the data ("StudentTypeSetting"). Loaded, kept, never read in play.
#include <string>

#include "core/EnumTable.h"

namespace game {

enum class StudentTypeCategory : int { 学习积极性 = 0 };

template <>
struct EnumTable<StudentTypeCategory> {
    static constexpr EnumEntry<StudentTypeCategory> entries[] = {{"学习积极性", StudentTypeCategory::学习积极性}};
};

class StudentType {
public:
    std::string studentTypeName;
    StudentTypeCategory Category = StudentTypeCategory::学习积极性;
    std::string StudentTypeDescript;
    int TypeLevel = 0;
    std::string EffectText;
};

}  // namespace game
