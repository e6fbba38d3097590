#pragma once
// Writing and reading MS-NRBF streams over the value model.
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Model.h"

namespace eng::nrbf {

// Writes the graph under `root` (an object of a game class) as a .NET binary formatter writes
// the same objects: header, the game's library, the objects in the order the formatter meets
// them, class records then ClassWithId for repeated classes, references for objects reached
// twice, the end record. Throws FormatError for a graph that does not fit its declared types.
std::string Write(const ObjectP& root);

// Limits the reader enforces before it allocates anything.
struct ReadLimits {
    size_t maxBytes = 64u << 20;        // whole stream
    int32_t maxArrayLength = 1 << 20;   // elements of one array
    int64_t maxTotalElements = 1 << 22; // elements of all arrays together
    int32_t maxMembers = 4096;          // members of one class record
    int maxDepth = 256;                 // nesting of inline records and of the decoded graph
};

// Reads a stream whose root must be an object of class `root`. Every class met is checked
// against the declared member types reached from `root`. The whole stream is decoded and
// checked before this returns; a damaged stream throws FormatError with a clear message.
ObjectP Read(std::string_view data, const std::shared_ptr<const ClassInfo>& root, const ReadLimits& limits = {});

// The class name of a stream's root object, with no library name (checks the whole stream's
// structure first, like Read).
std::string RootClassName(std::string_view data, const ReadLimits& limits = {});

// One line per record of a stream: its kind and, for class records, the class ("Class Letter").
// Used to compare the record sequence of two writers. Throws FormatError like the reader.
std::vector<std::string> RecordKinds(std::string_view data);

}  // namespace eng::nrbf
