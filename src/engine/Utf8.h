#pragma once
// UTF-8 helpers: the game's texts are Chinese, so lengths and typewriter counts go by code point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

// Decodes the code point at byte offset `i` and advances `i`; invalid bytes decode as U+FFFD.
char32_t Next(std::string_view s, size_t& i);
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);
size_t Length(std::string_view s);
// The first `count` code points of s.
std::string Prefix(std::string_view s, size_t count);
// Code points [start, start + count).
std::string Substr(std::string_view s, size_t start, size_t count = std::string::npos);
// Splits on a separator string ("；", "：", "，"...). Empty fields are kept.
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
std::string Trim(std::string_view s);  // ASCII white space only
bool IsHan(char32_t cp);

}  // namespace eng::utf8
