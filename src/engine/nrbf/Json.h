#pragma once
// A save graph as JSON, for looking into a save and for making one by hand.
//
// A class object is {"$class": "Name", member: value, ...}; an object reached twice carries
// "$id": n where it is first shown and is {"$ref": n} everywhere after. A list is an array (or
// {"$id": n, "$items": [...]} when shared), a dictionary an array of [key, value] pairs,
// enumerations their numbers, reals numbers (or "NaN", "Infinity", "-Infinity").
#include <string>

#include "engine/nrbf/Model.h"

namespace eng::nrbf {

std::string ToJson(const ObjectP& root);

// Builds the graph a JSON text describes, checked against the declared types under `root`.
// Throws FormatError with the place of the fault.
ObjectP FromJson(const std::string& json, const std::shared_ptr<const ClassInfo>& root);

// The "$class" of a JSON text's root object.
std::string JsonRootClass(const std::string& json);

}  // namespace eng::nrbf
