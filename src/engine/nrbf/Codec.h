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
    int64_t maxTotalElements = 1 << 22; // records, member values and array elements together
    int32_t maxMembers = 4096;          // members of one class record
    int maxDepth = 256;                 // nesting of inline records and of the decoded graph
    // What a read may build from the stream: each member value, list item, dictionary key and
    // value, and each 64 bytes of text, counted every time it is used (a list, an array or a
    // string that many places refer to counts at each of them). At most minBuilt plus
    // builtPerByte per byte of the stream, and never more than maxBuilt.
    int64_t builtPerByte = 8;
    int64_t minBuilt = 1 << 16;
    int64_t maxBuilt = 1 << 22;
};

// The count of what one read has built, against the limit for its stream; refuses the stream
// with FormatError once the limit is passed.
class BuildBudget {
public:
    BuildBudget(size_t streamBytes, const ReadLimits& limits);
    void Spend(size_t values) {
        left_ -= static_cast<int64_t>(values);
        if (left_ < 0) Exceeded();
    }
    void Text(size_t bytes) { if (bytes >= kTextBytes) Spend(bytes / kTextBytes); }

private:
    static constexpr size_t kTextBytes = 64;
    int64_t limit_;
    int64_t left_;
    [[noreturn]] void Exceeded() const;
};

// Reads a stream whose root must be an object of class `root`. Every class met is checked
// against the declared member types reached from `root`. The whole stream is decoded and
// checked before this returns; a damaged stream throws FormatError with a clear message.
// Running out of memory on the way is reported as a FormatError too.
ObjectP Read(std::string_view data, const std::shared_ptr<const ClassInfo>& root, const ReadLimits& limits = {});

// The class name of a stream's root object, with no library name (checks the whole stream's
// structure first, like Read).
std::string RootClassName(std::string_view data, const ReadLimits& limits = {});

// One line per record of a stream: its kind and, for class records, the class ("Class Letter").
// Used to compare the record sequence of two writers. Throws FormatError like the reader.
std::vector<std::string> RecordKinds(std::string_view data);

}  // namespace eng::nrbf
