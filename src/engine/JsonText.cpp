#include "engine/JsonText.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {
namespace {

// A number's own text travels in the document as a binary value of this subtype: parsing never
// makes binary values, so nothing else in a document can be taken for one.
constexpr std::uint64_t kNumberText = 0x4e;

// A string that would not write, and where it stands (a JSON pointer, built while unwinding).
struct BadString {
    std::string path;
    std::string what;
};

std::string PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out.push_back(c);
    }
    return out;
}

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates, nothing
// past U+10FFFF), or 0 when the byte there begins none.
size_t Utf8SequenceAt(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned c = byte(i);
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// The string with every byte that begins no UTF-8 sequence written as the four characters "\xNN",
// and a backslash of its own as two (so that a string really holding "\xNN" reads back as itself).
std::string EscapeBadUtf8(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        size_t n = Utf8SequenceAt(s, i);
        if (n == 0) {
            unsigned char b = static_cast<unsigned char>(s[i++]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
}

}  // namespace

std::string UnescapeBadUtf8(const std::string& s) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && digit(s[i + 2]) >= 0 && digit(s[i + 3]) >= 0) {
            out += static_cast<char>(digit(s[i + 2]) * 16 + digit(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

namespace {

class Writer {
public:
    explicit Writer(BadUtf8 mode)
        : handler_(mode == BadUtf8::Replace ? Json::error_handler_t::replace : Json::error_handler_t::strict),
          escape_(mode == BadUtf8::Escape) {}

    void Value(const Json& j, int depth) {
        switch (j.type()) {
            case Json::value_t::object: {
                if (j.empty()) { out_ += "{}"; return; }
                out_ += "{\n";
                size_t left = j.size();
                for (const auto& [key, value] : j.items()) {
                    Indent(depth + 1);
                    try {
                        Scalar(Json(key));
                        out_ += ": ";
                        Value(value, depth + 1);
                    } catch (BadString& bad) {
                        bad.path = "/" + PointerToken(key) + bad.path;
                        throw;
                    }
                    out_ += --left ? ",\n" : "\n";
                }
                Indent(depth);
                out_ += "}";
                return;
            }
            case Json::value_t::array: {
                if (j.empty()) { out_ += "[]"; return; }
                out_ += "[\n";
                for (size_t i = 0; i < j.size(); ++i) {
                    Indent(depth + 1);
                    try {
                        Value(j[i], depth + 1);
                    } catch (BadString& bad) {
                        bad.path = "/" + std::to_string(i) + bad.path;
                        throw;
                    }
                    out_ += i + 1 < j.size() ? ",\n" : "\n";
                }
                Indent(depth);
                out_ += "]";
                return;
            }
            case Json::value_t::binary: {
                const auto& bytes = j.get_binary();
                if (!bytes.has_subtype() || bytes.subtype() != kNumberText) throw JsonError("a binary value has no JSON text");
                out_.append(bytes.begin(), bytes.end());
                return;
            }
            default: Scalar(j); return;
        }
    }
    std::string Take() { return std::move(out_) + "\n"; }

private:
    std::string out_;
    Json::error_handler_t handler_;
    bool escape_ = false;

    void Indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }
    void Scalar(const Json& j) {
        try {
            if (escape_ && j.is_string()) {
                out_ += Json(EscapeBadUtf8(j.get_ref<const std::string&>())).dump(-1, ' ', false, handler_);
                return;
            }
            out_ += j.dump(-1, ' ', false, handler_);
        } catch (const Json::type_error& e) {
            throw BadString{"", e.what()};
        }
    }
};

// Where byte `offset` of `text` stands: its line, and its column in characters.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xc0) != 0x80) {  // not a UTF-8 continuation byte
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its own heading and place: "syntax error while parsing ...".
std::string Detail(const std::string& what) {
    size_t at = what.find("parse error");
    if (at != std::string::npos) at = what.find(": ", at);
    if (at != std::string::npos) return what.substr(at + 2);
    at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

Json JsonNumberText(const std::string& text) {
    return Json::binary(Json::binary_t::container_type(text.begin(), text.end()), kNumberText);
}

std::string JsonText(const Json& doc, bool replaceBadUtf8) { return JsonText(doc, replaceBadUtf8 ? BadUtf8::Replace : BadUtf8::Refuse); }

std::string JsonText(const Json& doc, BadUtf8 mode) {
    Writer w(mode);
    try {
        w.Value(doc, 0);
    } catch (const BadString& bad) {
        throw JsonError("the string at " + (bad.path.empty() ? std::string("the root") : bad.path) +
                        " cannot be written as JSON: " + Detail(bad.what));
    }
    return w.Take();
}

Json ParseJson(const std::string& text) {
    // The members named so far in each object being read, innermost last.
    std::vector<std::unordered_set<std::string>> open;
    auto check = [&open](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: open.emplace_back(); break;
            case Json::parse_event_t::object_end: open.pop_back(); break;
            case Json::parse_event_t::key: {
                const auto& name = parsed.get_ref<const std::string&>();
                if (!open.back().insert(name).second) throw JsonError("member \"" + name + "\" is given twice in one object");
                break;
            }
            default: break;
        }
        return true;
    };
    try {
        return Json::parse(text, check);
    } catch (const Json::parse_error& e) {
        auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + Detail(e.what()));
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e999") carries no place of its own: the place is
        // that of its text, found from the message ("number overflow parsing '1e999'").
        std::string what = Detail(e.what());
        size_t at = std::string::npos, q = what.find('\'');
        if (q != std::string::npos && what.find('\'', q + 1) != std::string::npos)
            at = text.find(what.substr(q + 1, what.find('\'', q + 1) - q - 1));
        if (at == std::string::npos) throw JsonError(what);
        auto [line, column] = LineAndColumn(text, at);
        throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
    }
}

}  // namespace eng
