#pragma once
// A figure in hundredths written as a person writes it: 1040 -> "10.4", 1200 -> "12", 5 -> "0.05".
#include <string>

namespace testsupport {

inline std::string Hundredths(long long h) {
    std::string out = (h < 0 ? "-" : "") + std::to_string((h < 0 ? -h : h) / 100);
    long long frac = (h < 0 ? -h : h) % 100;
    if (frac == 0) return out;
    std::string digits = std::to_string(frac / 10) + std::to_string(frac % 10);
    if (digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

}  // namespace testsupport
