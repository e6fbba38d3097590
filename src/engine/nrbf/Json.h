#pragma once
// A save graph as JSON, for looking into a save and for making one by hand.
//
// A class object is {"$class": "Name", member: value, ...}; an object reached twice carries
// "$id": n where it is first shown and is {"$ref": n} everywhere after. A list is an array (or
// {"$id": n, "$items": [...]} when shared), a dictionary an array of [key, value] pairs,
// enumerations their numbers, reals numbers (or "NaN", "Infinity", "-Infinity"): a single with
// nine significant digits, a double with seventeen.
#include <string>

#include "engine/JsonText.h"
#include "engine/nrbf/Model.h"

namespace eng::nrbf {

// A string that is not UTF-8 (the game loads such saves) throws FormatError, unless
// `escapeBadUtf8`, which writes each bad byte as the text "\xNN" and a backslash as two.
std::string ToJson(const ObjectP& root, bool escapeBadUtf8 = false);

// Reads a JSON text; a malformed one throws FormatError with its line and column.
Json ParseSaveJson(const std::string& json);

// Builds the graph a JSON text describes, checked against the declared types under `root`.
// Throws FormatError with the place of the fault. `escaped`: the strings are written as ToJson
// writes them with `escapeBadUtf8` ("\xNN" a byte, "\\" a backslash), so that the graph comes
// back as it was dumped.
ObjectP FromJson(const Json& json, const std::shared_ptr<const ClassInfo>& root, bool escaped = false);
ObjectP FromJson(const std::string& json, const std::shared_ptr<const ClassInfo>& root, bool escaped = false);

// The "$class" of a JSON document's root object.
std::string JsonRootClass(const Json& json);
std::string JsonRootClass(const std::string& json);

}  // namespace eng::nrbf
