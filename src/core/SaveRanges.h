#pragma once
// The ranges a number of the game can reach in play. A loaded save or statistics file with a
// number outside them is refused (naming the field), and the sums that grow in play stop at them
// instead of wrapping round.
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>
#include <memory>
#include <optional>
#include <set>

namespace game {

inline constexpr int kMoneyLimit = 100'000'000;      // money and fame
inline constexpr int kCountLimit = 1'000'000'000;    // lifetime statistics totals
inline constexpr int kAnyNumberLimit = 100'000'000;  // any other saved number, either sign
inline constexpr int kDayLimit = 1'000'000;          // absolute days and years

// a + b, held within [lo, hi].
inline int SaturatingAdd(int a, int b, int lo, int hi) {
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(s < lo ? lo : s > hi ? hi : s);
}

// Walks every number of a record (through its members, lists and shared records) and keeps the
// first one outside its range as a message naming the field ("Money 2147483600 is outside 0 to
// 100000000"). Ints and floats with no range of their own must lie within kAnyNumberLimit either
// way, and a float must be a number.
class RangeCheck {
public:
    const std::string& fault() const { return fault_; }
    bool ok() const { return fault_.empty(); }

    void Int(const std::string& field, long long v, long long lo, long long hi) {
        if (fault_.empty() && (v < lo || v > hi))
            fault_ = field + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    void Real(const std::string& field, double v, double lo, double hi) {
        if (!fault_.empty()) return;
        if (!std::isfinite(v))
            fault_ = field + " is not a number";
        else if (v < lo || v > hi)
            fault_ = field + " " + std::to_string(v) + " is outside " + std::to_string(static_cast<long long>(lo)) + " to " +
                     std::to_string(static_cast<long long>(hi));
    }

    template <class T>
    void Walk(const std::string& path, T& record) {
        Visitor v{this, path};
        record.Members(v);
    }

private:
    struct Visitor {
        RangeCheck* check;
        std::string path;
        template <class M>
        void operator()(const char* name, M& m) {
            check->Value(path.empty() ? std::string(name) : path + "." + name, m);
        }
    };

    template <class M>
    void Value(const std::string& field, M& m) {
        if (!fault_.empty()) return;
        if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M>) {
        } else if constexpr (std::is_integral_v<M>) {
            Int(field, m, -kAnyNumberLimit, kAnyNumberLimit);
        } else if constexpr (std::is_floating_point_v<M>) {
            Real(field, m, -kAnyNumberLimit, kAnyNumberLimit);
        } else if constexpr (requires { m.Members(std::declval<Visitor&>()); }) {
            Walk(field, m);
        } else if constexpr (requires { m.get(); m.reset(); }) {
            if (m && seen_.insert(static_cast<const void*>(m.get())).second) Value(field, *m);  // a shared record once
        } else if constexpr (requires { m.size(); m.begin(); typename M::value_type; } && !std::is_same_v<M, std::string>) {
            size_t i = 0;
            for (auto&& item : m) Value(field + "[" + std::to_string(++i) + "]", item);
        }
    }

    std::string fault_;
    std::set<const void*> seen_;
};

}  // namespace game
