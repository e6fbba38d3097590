#pragma once
// Number formats used by the game's texts.
#include <string>

namespace eng {

std::string FormatInt(long long v);
// One decimal, rounded half away from zero on the value's decimal digits without the float's
// noise (those of FormatGeneral): 12.25f -> "12.3", 8.749998f -> "8.8".
std::string FormatOneDecimal(float v);
// The same rounding, but a whole figure shows no decimal: 5.0f -> "5", 30.04f -> "30", 7.45f -> "7.5".
std::string FormatUpToOneDecimal(float v);
// Two decimals, rounded the same way.
std::string FormatTwoDecimals(float v);
// A real as a person writes it, the form every real the game shows takes unless its text asks
// for a fixed number of decimals: the fewest significant digits (at most 7) that give the value
// without the float's rounding noise. 12 -> "12", 12.5 -> "12.5", 10.400001 -> "10.4".
std::string FormatGeneral(float v);

}  // namespace eng
