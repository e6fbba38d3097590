#pragma once
// One name table per enumeration. The Chinese member names double as display text and as the
// values written in the data files, so the data is parsed by member name through these tables.
//
//   template <> struct EnumTable<Sex> {
//       static constexpr EnumEntry<Sex> entries[] = {{"男", Sex::男}, {"女", Sex::女}};
//   };
#include <optional>
#include <string>
#include <string_view>

namespace game {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTable;  // specialised beside each enumeration

// The member name of a value ("" when the value has no member).
template <class E>
std::string_view EnumName(E value) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.value == value) return e.name;
    return {};
}

template <class E>
std::string EnumString(E value) {
    return std::string(EnumName(value));
}

// The value of a member name; none when the text names no member (exact match).
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

template <class E>
constexpr int EnumCount() {
    return static_cast<int>(std::size(EnumTable<E>::entries));
}

}  // namespace game
