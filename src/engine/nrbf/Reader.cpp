// The reader. A save file is outside input, so it is read in two passes and nothing is trusted:
// the first pass parses every record with every length, count and id checked before use; the
// second builds the graph from the root, checking each record against the type the game
// declares for the place it is met, without recursion over the graph.
#include <new>

#include "engine/nrbf/Builder.h"
#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Parser.h"

namespace eng::nrbf {

using namespace reading;

BuildBudget::BuildBudget(size_t streamBytes, const ReadLimits& limits) {
    int64_t perByte = std::max<int64_t>(limits.builtPerByte, 0);
    int64_t bytes = static_cast<int64_t>(std::min<size_t>(streamBytes, static_cast<size_t>(INT64_MAX / (perByte + 1))));
    limit_ = std::min(limits.maxBuilt, limits.minBuilt + perByte * bytes);
    left_ = limit_;
}

void BuildBudget::Exceeded() const {
    throw FormatError("the file would make more than " + std::to_string(limit_) +
                      " values, too many for its size (parts used in many places count at each)");
}

namespace {
// A stream that asks for more memory than there is is refused like a damaged one.
template <class F>
auto Guarded(F read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw FormatError("not enough memory to read the file");
    }
}
}  // namespace

ObjectP Read(std::string_view data, const std::shared_ptr<const ClassInfo>& root, const ReadLimits& limits) {
    return Guarded([&] {
        Parser p(data, limits, nullptr);
        p.Run();
        return Builder(p, limits).Run(root);
    });
}

std::string RootClassName(std::string_view data, const ReadLimits& limits) {
    return Guarded([&] {
        Parser p(data, limits, nullptr);
        p.Run();
        RawRecord* r = p.byId.Find(p.rootId);
        if (r->kind != RawRecord::Class) throw FormatError("the root is not an object of a class");
        return std::string(r->meta->canonical);
    });
}

std::vector<std::string> RecordKinds(std::string_view data) {
    return Guarded([&] {
        std::vector<std::string> trace;
        Parser p(data, ReadLimits{}, &trace);
        p.Run();
        return trace;
    });
}

}  // namespace eng::nrbf
