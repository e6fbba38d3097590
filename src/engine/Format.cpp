#include "engine/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {
namespace {
// The fewest significant digits (at most 7) that come within a few units of the float's last
// place: the noise of float arithmetic (260 / 2500 * 100 = 10.400001, 100 - 91.25 = 8.749998) is
// not a figure a person writes, but every digit the value really has is kept (123456.7).
int SignificantDigits(double d) {
    char buf[64];
    const double tolerance = std::fabs(d) * 4.8e-7;  // four units in the last place of a float
    int digits = 1;
    for (; digits < 7; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, d);
        if (std::fabs(std::strtod(buf, nullptr) - d) <= tolerance) break;
    }
    return digits;
}

// Rounds the decimal text of v (its significant digits, noise left out) to `decimals` places, half
// away from zero. Working on the decimal digits (not the binary value) makes 12.25f give 12.3 and
// 8.749998f (8.75 worked out in floats) give 8.8, as a player expects.
std::string RoundDecimal(float v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    const int significant = SignificantDigits(static_cast<double>(v));
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, static_cast<double>(v));  // d.ddde±XX
    std::string s(buf);
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    std::string digits;
    digits += s[0];
    if (significant > 1) digits += s.substr(2, static_cast<size_t>(significant - 1));
    int exp = std::atoi(s.c_str() + s.find('e') + 1);
    // value = 0.digits * 10^(exp+1); number of integer digits = exp + 1
    int intDigits = exp + 1;
    // Build a fixed representation with plenty of fraction digits.
    std::string intPart, fracPart;
    if (intDigits <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<size_t>(-intDigits), '0') + digits;
    } else if (intDigits >= static_cast<int>(digits.size())) {
        intPart = digits + std::string(static_cast<size_t>(intDigits - static_cast<int>(digits.size())), '0');
    } else {
        intPart = digits.substr(0, static_cast<size_t>(intDigits));
        fracPart = digits.substr(static_cast<size_t>(intDigits));
    }
    while (static_cast<int>(fracPart.size()) <= decimals) fracPart += '0';
    bool roundUp = fracPart[static_cast<size_t>(decimals)] >= '5';
    std::string kept = intPart + fracPart.substr(0, static_cast<size_t>(decimals));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    size_t split = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, split);
    if (decimals > 0) out += "." + kept.substr(split);
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (neg && !allZero) out.insert(out.begin(), '-');
    return out;
}
}  // namespace

std::string FormatInt(long long v) { return std::to_string(v); }

std::string FormatOneDecimal(float v) { return RoundDecimal(v, 1); }

std::string FormatUpToOneDecimal(float v) {
    std::string s = RoundDecimal(v, 1);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string FormatTwoDecimals(float v) { return RoundDecimal(v, 2); }

std::string FormatGeneral(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    const double d = static_cast<double>(v);
    std::snprintf(buf, sizeof buf, "%.*g", SignificantDigits(d), d);
    std::string s(buf);
    // Exponent forms are written out for the magnitudes the game uses.
    if (s.find('e') != std::string::npos && std::fabs(v) < 1e15f && std::fabs(v) >= 1e-5f) {
        std::snprintf(buf, sizeof buf, "%.7f", std::strtod(s.c_str(), nullptr));
        s = buf;
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace eng
