#pragma once
// Number formats used by the game's texts.
#include <string>

namespace eng {

std::string FormatInt(long long v);
// One decimal, rounded half away from zero on the float's 7-significant-digit form: 12.25f -> "12.3".
std::string FormatOneDecimal(float v);
// Two decimals, rounded the same way.
std::string FormatTwoDecimals(float v);
// The shortest general form with at most 7 significant digits: 12 -> "12", 12.5 -> "12.5".
std::string FormatGeneral(float v);

}  // namespace eng
