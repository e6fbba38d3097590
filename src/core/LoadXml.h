#pragma once
// The shared reading of the game's data files (XmlSetting/<name>.xml).
//
// Records are selected with "descendant::<Name>" in document order; keys are attributes (a missing
// attribute reads ""); values are the whole text of a named child element. Numbers: decimal int32,
// float32 with ".", booleans True/False in any case, enumerations by their Chinese member names.
//
// A loader walks its records with XmlRecord: every failed read (a record without its name too)
// marks the record, and the loader
// skips a marked record after Report() has logged the file, the record and the value. One bad
// record never takes the rest of its table with it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/EnumTable.h"
#include "core/SaveRanges.h"

namespace game {

// Loads and parses "XmlSetting/<XmlName>". A missing or broken file (or one that carries a
// document type declaration: we never read DTDs or expand entities) logs one line and gives none.
std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::string& XmlName);

// Every element of that name below `from`, at any depth, in document order.
std::vector<pugi::xml_node> SelectDescendants(const pugi::xml_node& from, const char* name);
// Ends a loader's reading of a file that parsed: a file that gave none of its records (only its
// root, or every record refused) is told once, naming the file, so that an emptied table is never
// taken silently for a small one. Returns whether any record was kept.
bool WarnIfNoRecords(const std::string& XmlName, size_t kept);
// The whole text content of an element (the text of inner markup included).
std::string InnerText(const pugi::xml_node& node);

// Parsers of the shared rules; none when the text does not parse, or (numbers) when it lies
// beyond XmlRecord::kDataNumberLimit either way.
std::optional<int> ParseXmlInt(std::string_view text);
std::optional<float> ParseXmlFloat(std::string_view text);
std::optional<bool> ParseXmlBool(std::string_view text);

class XmlRecord {
public:
    static constexpr int kDataNumberLimit = kDataNumberTop;
    // `file` and `label` name the record in messages, e.g. ("StudentQualitySetting", "StudentQuality").
    XmlRecord(std::string file, std::string label, pugi::xml_node node);

    const pugi::xml_node& node() const { return node_; }
    // Adds the value of a key to the record's name in messages (e.g. QualityName="开朗").
    void Identify(const std::string& key, const std::string& value);

    std::string Attr(const char* name) const;
    // The record's name, a key other tables and the game look it up by: read as an attribute and
    // added to the record's name in messages. Missing or empty, it marks the record.
    std::string Name(const char* name);
    int AttrInt(const char* name, int lo = 0, int hi = kDataNumberLimit);
    template <class E>
    E AttrEnum(const char* name) {
        std::string text = Attr(name);
        if (auto v = ParseEnum<E>(text)) return *v;
        Fail(std::string("attribute ") + name, text, "is not a member name");
        return E{};
    }

    // Child text: a missing child element is a fault of the data. A number must lie within its
    // range (by default 0 to kDataNumberLimit: prices, costs, levels and amounts are never below
    // 0; a table whose numbers may be negative says so): a value outside marks the record.
    std::string Text(const char* child);
    int Int(const char* child, int lo = 0, int hi = kDataNumberLimit);
    float Float(const char* child, float lo = 0, float hi = kDataNumberLimit);
    bool Bool(const char* child);
    template <class E>
    E Enum(const char* child) {
        std::string text = Text(child);
        if (!ok_) return E{};
        if (auto v = ParseEnum<E>(text)) return *v;
        Fail(std::string("element ") + child, text, "is not a member name");
        return E{};
    }

    // Marks the record for a rule of its own table that a value breaks (the first fault counts).
    void Refuse(const std::string& what, const std::string& value, const std::string& why) { Fail(what, value, why); }

    bool Ok() const { return ok_; }
    // Marks the record for a fault the loader finds itself (a value that breaks a rule of its table).
    void Reject(const std::string& what, const std::string& value, const std::string& why) { Fail(what, value, why); }
    // Logs the first fault of the record (file, record, value); returns Ok().
    bool Report() const;
    const std::string& Error() const { return error_; }

private:
    void Fail(const std::string& what, const std::string& value, const std::string& why);
    std::string file_, label_;
    pugi::xml_node node_;
    bool ok_ = true;
    std::string error_;
};

}  // namespace game
