#pragma once
// A secret setting (a key, a salt, a password). It prints as "***" wherever it is written out, so
// it never reaches a log line by accident; only `Reveal()` gives the value, for the request that
// needs it.
#include <ostream>
#include <string>

namespace eng {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    const std::string& Reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    std::string ToString() const { return "***"; }
    friend std::ostream& operator<<(std::ostream& os, const Secret&) { return os << "***"; }
    friend std::string operator+(const std::string& s, const Secret&) { return s + "***"; }
    friend std::string operator+(const Secret&, const std::string& s) { return "***" + s; }

private:
    std::string value_;
};

}  // namespace eng
