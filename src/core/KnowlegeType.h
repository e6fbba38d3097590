/*
 * Numbers three kinds of ability from 0 and pairs each with its own name as text.
 */
#pragma once
#include "core/EnumTable.h"

namespace game {

enum class KnowlegeType : int { 理解力 = 0, 记忆力 = 1, 运算力 = 2 };

template <>
struct EnumTable<KnowlegeType> {
    static constexpr EnumEntry<KnowlegeType> entries[] = {
        {"理解力", KnowlegeType::理解力}, {"记忆力", KnowlegeType::记忆力}, {"运算力", KnowlegeType::运算力}};
};

}  // namespace game
