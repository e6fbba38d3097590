/*
 * Turns an XML data file into checked C++ values. A loader parses the file with LoadXmlDocument,
 * picks out its elements with SelectDescendants, and wraps each in an XmlRecord that reads
 * attributes and child text through the parsers here. Reads never throw for bad data: they return
 * an empty or default value and set a flag on the record that nothing clears. The loader must
 * therefore make its reads first, and take the values only if Report then returns true.
 */
#include "core/LoadXml.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "engine/Resources.h"

namespace game {

std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::string& XmlName) {
    // Resolved here rather than through LoadText, which would report a missing asset too: a missing
    // data file is one line in the log.
    const std::string path = "XmlSetting/" + XmlName;
    // An unsafe path becomes an empty optional without reaching Resolve, so it ends in the same
    // "no such asset" line as a name that matches no file.
    auto file = eng::Resources::IsSafePath(path) ? eng::Resources::Resolve(path, {".xml", ".txt", ".json", ""}) : std::nullopt;
    if (!file) {
        eng::Log::Error("data file " + path + " could not be read: no such asset");
        return nullptr;
    }
    std::string readError;
    auto text = eng::ReadPackageFile(*file, &readError);
    if (!text) {
        eng::Log::Error("data file " + path + " could not be read: " + readError);
        return nullptr;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // pugixml never fetches external entities and expands only the predefined ones; we also keep
    // the doctype node so that a file carrying a DTD can be refused outright.
    unsigned options = pugi::parse_default | pugi::parse_doctype;
    // load_buffer parses a copy of its own, so the document stays valid after `text` is gone.
    // Naming UTF-8 turns off pugixml's guessing of the encoding.
    pugi::xml_parse_result result = doc->load_buffer(text->data(), text->size(), options, pugi::encoding_utf8);
    if (!result) {
        eng::Log::Error("data file XmlSetting/" + XmlName + " is not well-formed XML: " + result.description() +
                        " (at byte " + std::to_string(result.offset) + ")");
        return nullptr;
    }
    // The top level is enough to search, because XML allows a doctype only beside the root
    // element, never inside it.
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) {
            eng::Log::Error("data file XmlSetting/" + XmlName + " is refused: it carries a document type declaration (DTD)");
            return nullptr;
        }
    }
    return doc;
}

// A match is stored before its own children are walked, which is what gives document order. The
// walk goes on inside a match, so <A><A/></A> searched for "A" gives the outer element and then
// the inner one. `from` itself is never tested.
static void CollectDescendants(const pugi::xml_node& from, const char* name, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(c.name(), name) == 0) out.push_back(c);
        CollectDescendants(c, name, out);
    }
}

std::vector<pugi::xml_node> SelectDescendants(const pugi::xml_node& from, const char* name) {
    std::vector<pugi::xml_node> out;
    CollectDescendants(from, name, out);
    return out;
}

bool WarnIfNoRecords(const std::string& XmlName, size_t kept) {
    if (kept > 0) return true;
    eng::Log::Warning("data file XmlSetting/" + XmlName + " gives no record the game can use: it holds none, or every one was refused");
    return false;
}

static void CollectText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Comments and processing instructions add nothing, while nested elements add their text
        // in place: <N>1<b>2</b></N> reads "12".
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            CollectText(c, out);
    }
}

std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    CollectText(node, out);
    return out;
}

// The result is a view into the caller's characters, so it must not outlive them.
static std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

namespace {
// The plain parses, before the data's range applies.
std::optional<int> ParseInt32(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars takes a leading minus but refuses a plus, so the plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed. "2147483648" sets ec because it overflows an int, while "12a" parses
    // as 12 without an error and is caught only because p stops short of the end.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat32(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // Plain decimal numbers only: no hexadecimal, infinities or NaN in the data.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The character filter lets "1.5.2" through; from_chars stops after "1.5", and the end check
    // turns it down.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

// A number of the data lies within XmlRecord::kDataNumberLimit either way: larger ones would
// overflow the sums and products the game makes of them.
std::optional<int> ParseXmlInt(std::string_view text) {
    auto v = ParseInt32(text);
    if (v && (*v < -XmlRecord::kDataNumberLimit || *v > XmlRecord::kDataNumberLimit)) return std::nullopt;
    return v;
}

std::optional<float> ParseXmlFloat(std::string_view text) {
    auto v = ParseFloat32(text);
    // Written as a negated "inside" test so that a NaN, which fails every comparison, would be
    // refused too.
    if (v && !(*v >= -XmlRecord::kDataNumberLimit && *v <= XmlRecord::kDataNumberLimit)) return std::nullopt;
    return v;
}

std::optional<bool> ParseXmlBool(std::string_view text) {
    std::string_view s = Trim(text);
    auto same = [&](const char* word) {
        size_t n = std::strlen(word);
        if (s.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            char c = s[i];
            // Only the text is lowered, so the words passed to `same` must be lower case already.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    // Text such as "1" or "" gives none, which callers can tell apart from a real false.
    return std::nullopt;
}

XmlRecord::XmlRecord(std::string file, std::string label, pugi::xml_node node)
    : file_(std::move(file)), label_(std::move(label)), node_(node) {
    // The offset tells records of the same label apart even before a key has been added.
    label_ += " at byte " + std::to_string(node.offset_debug());
}

void XmlRecord::Identify(const std::string& key, const std::string& value) {
    label_ += " " + key + "=\"" + value + "\"";
}

std::string XmlRecord::Attr(const char* name) const { return node_.attribute(name).as_string(""); }

std::string XmlRecord::Name(const char* name) {
    // The attribute handle is kept because a missing and an empty attribute both read "", and only
    // the handle tells which message fits.
    pugi::xml_attribute attribute = node_.attribute(name);
    std::string value = attribute.as_string("");
    Identify(name, value);
    if (!attribute) Fail(std::string("attribute ") + name, value, "is missing");
    else if (value.empty()) Fail(std::string("attribute ") + name, value, "is empty");
    return value;
}

namespace {
std::string RangeText(double lo, double hi) {
    auto n = [](double v) {
        std::string t = std::to_string(v);
        // to_string prints six decimals, so 100 becomes "100.000000". Stripping zeros stops at the
        // point, leaving "100.", and the next line drops the point; the zeros of the whole part
        // survive.
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    return "is outside " + n(lo) + " to " + n(hi);
}
}  // namespace

int XmlRecord::AttrInt(const char* name, int lo, int hi) {
    std::string text = Attr(name);
    // ParseInt32 rather than ParseXmlInt, so that a number beyond the limit is reported as out of
    // range and not as no number at all.
    if (auto v = ParseInt32(text)) {
        if (*v >= lo && *v <= hi) return *v;
        Fail(std::string("attribute ") + name, text, RangeText(lo, hi));
        return 0;
    }
    Fail(std::string("attribute ") + name, text, "is not a whole number");
    return 0;
}

std::string XmlRecord::Text(const char* child) {
    pugi::xml_node c = node_.child(child);
    if (!c) {
        Fail(std::string("element ") + child, "", "is missing");
        return {};
    }
    return InnerText(c);
}

int XmlRecord::Int(const char* child, int lo, int hi) {
    std::string text = Text(child);
    // True after a missing child and after any earlier fault, so once a record is marked its
    // remaining number reads just give 0.
    if (!ok_) return 0;
    if (auto v = ParseInt32(text)) {
        if (*v >= lo && *v <= hi) return *v;
        Fail(std::string("element ") + child, text, RangeText(lo, hi));
        return 0;
    }
    Fail(std::string("element ") + child, text, "is not a whole number");
    return 0;
}

float XmlRecord::Float(const char* child, float lo, float hi) {
    std::string text = Text(child);
    if (!ok_) return 0;
    if (auto v = ParseFloat32(text)) {
        if (std::isfinite(*v) && *v >= lo && *v <= hi) return *v;
        Fail(std::string("element ") + child, text, RangeText(lo, hi));
        return 0;
    }
    Fail(std::string("element ") + child, text, "is not a number");
    return 0;
}

bool XmlRecord::Bool(const char* child) {
    std::string text = Text(child);
    if (!ok_) return false;
    if (auto v = ParseXmlBool(text)) return *v;
    Fail(std::string("element ") + child, text, "is not True or False");
    return false;
}

void XmlRecord::Fail(const std::string& what, const std::string& value, const std::string& why) {
    if (!ok_) return;  // the first fault names the record
    ok_ = false;
    error_ = what + " \"" + value + "\" " + why;
}

// Call it after the reads, since keys added by Identify or Name become part of the logged label.
// Each call on a marked record logs again.
bool XmlRecord::Report() const {
    if (!ok_) eng::Log::Error("data file XmlSetting/" + file_ + ": record " + label_ + " skipped: " + error_);
    return ok_;
}

}  // namespace game
