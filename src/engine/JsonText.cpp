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

class Writer {
public:
    explicit Writer(bool replace) : handler_(replace ? Json::error_handler_t::replace : Json::error_handler_t::strict) {}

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

    void Indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }
    void Scalar(const Json& j) {
        try {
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

std::string JsonText(const Json& doc, bool replaceBadUtf8) {
    Writer w(replaceBadUtf8);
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
    }
}

}  // namespace eng
