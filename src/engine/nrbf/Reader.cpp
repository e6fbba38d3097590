// The reader. A save file is outside input, so it is read in two passes and nothing is trusted:
// the first pass parses every record with every length, count and id checked before use; the
// second builds the graph from the root, checking each record against the type the game
// declares for the place it is met, without recursion over the graph.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Wire.h"

namespace eng::nrbf {
namespace {

const char* RecordName(uint8_t rt) {
    switch (static_cast<RecordType>(rt)) {
        case RecordType::SerializedStreamHeader: return "SerializationHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    return nullptr;
}

// Leaves out every library name of a type name:
// "List`1[[Q, Lib, Version=1.0.0.0]], mscorlib" -> "List`1[[Q]]".
std::string Canonical(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == ',' && depth % 2 == 0) {
            if (depth == 0) break;
            int d = depth;  // skip to the bracket that closes this argument
            while (i + 1 < name.size()) {
                char n = name[i + 1];
                if (n == '[') ++d;
                if (n == ']') { if (d == depth) break; --d; }
                ++i;
            }
            continue;
        }
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ' ' && depth % 2 == 0 && !out.empty() && out.back() == ',') continue;
        out.push_back(c);
    }
    return out;
}

// Storage that never moves what it handed out: blocks of T, handed out in runs.
template <class T, size_t kBlock>
class Arena {
public:
    std::span<T> Take(size_t n) {
        if (n > left_) {
            size_t size = std::max(n, kBlock);
            blocks_.push_back(std::make_unique<T[]>(size));
            next_ = blocks_.back().get();
            left_ = size;
        }
        T* p = next_;
        next_ += n;
        left_ -= n;
        return {p, n};
    }
    T* One() { return Take(1).data(); }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    T* next_ = nullptr;
    size_t left_ = 0;
};

// Ids to records. Small ids, as writers hand them out, are looked up in vectors; others in a map.
// The vectors only grow to a few times the number of ids held, so that a handful of large ids
// cannot make them big: an id beyond them goes to the map (and stays there).
template <class T>
class IdTable {
public:
    T* Find(int32_t id) const {
        const std::vector<T*>& v = Side(id);
        size_t i = Index(id);
        if (i < v.size() && v[i]) return v[i];
        if (other_.empty()) return nullptr;
        auto it = other_.find(id);
        return it == other_.end() ? nullptr : it->second;
    }
    bool Insert(int32_t id, T* value) {  // false when the id is there already
        std::vector<T*>& v = Side(id);
        size_t i = Index(id);
        if (id != 0 && (i < v.size() || i < 2 * size_ + kSlack)) {
            if (i >= v.size()) v.resize(std::min(std::max(i + 1, v.size() * 2), 4 * size_ + 2 * kSlack), nullptr);
            if (v[i] || (!other_.empty() && other_.count(id))) return false;
            v[i] = value;
        } else if (!other_.emplace(id, value).second) {
            return false;
        }
        ++size_;
        return true;
    }
    size_t size() const { return size_; }

private:
    static constexpr size_t kSlack = 1024;
    size_t size_ = 0;
    std::vector<T*> positive_, negative_;
    std::unordered_map<int32_t, T*> other_;
    static size_t Index(int32_t id) { return id > 0 ? static_cast<size_t>(id) : static_cast<size_t>(-static_cast<int64_t>(id)); }
    const std::vector<T*>& Side(int32_t id) const { return id > 0 ? positive_ : negative_; }
    std::vector<T*>& Side(int32_t id) { return id > 0 ? positive_ : negative_; }
};

struct Meta {
    std::string canonical;  // without library names
    bool system = false;
    std::vector<std::string_view> names;  // into the stream
    std::vector<BinaryType> types;
    std::vector<Prim> prims;           // Primitive, PrimitiveArray
    std::vector<std::string_view> classes;  // Class, SystemClass: canonical type name
    // Kept by the second pass: the members a list or key-value pair of this class must have,
    // and the index of each declared member in the record, per list of declared members.
    mutable std::vector<Member> implied;
    mutable std::vector<std::pair<const void*, std::vector<size_t>>> matched;
    mutable std::string kvp;  // Dictionary: the canonical name of its key-value pairs
};

struct RawRecord;
struct RawValue {
    enum Kind : uint8_t { Null, Prim, Ref, Inline };
    Kind kind = Null;
    nrbf::Prim prim = nrbf::Prim::Int32;
    uint64_t bits = 0;          // Prim: the value; Ref: the id
    RawRecord* rec = nullptr;   // Inline: a record written in place (strings too)
};

struct RawRecord {
    enum Kind : uint8_t { Class, String, PrimArray, StringArray, ObjectArray, Binary };
    Kind kind = Class;
    int32_t id = 0;
    const Meta* meta = nullptr;  // Class
    std::string_view text;       // String: into the stream
    std::span<RawValue> values;  // Class: members in the record's order; arrays: elements
    BinaryType elemType = BinaryType::Primitive;  // Binary, PrimArray
    nrbf::Prim elemPrim = nrbf::Prim::Int32;
    std::string_view elemClass;                   // Binary: canonical element type name
    mutable uint32_t made = 0;   // second pass: 1 + index of the object made from it
};

class Parser {
public:
    Parser(std::string_view data, const ReadLimits& limits, std::vector<std::string>* trace)
        : bytes(data.size()), p_(reinterpret_cast<const uint8_t*>(data.data())), end_(p_ + data.size()),
          limits_(limits), trace_(trace) {
        if (data.size() > limits.maxBytes) Fail("the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        refs_.reserve(data.size() / 16 + 16);
    }

    size_t bytes;
    int32_t rootId = 0;
    IdTable<RawRecord> byId;

    void Run() {
        if (Left() == 0) Fail("the file is empty");
        uint8_t h = U8();
        if (h != 0) Fail("not a serialized object stream (first byte " + std::to_string(h) + ")");
        rootId = I32();
        I32();  // header id
        int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        Trace(RecordType::SerializedStreamHeader, "");
        for (;;) {
            uint8_t rt = U8();
            if (rt == static_cast<uint8_t>(RecordType::MessageEnd)) { Trace(RecordType::MessageEnd, ""); break; }
            if (rt == static_cast<uint8_t>(RecordType::BinaryLibrary)) { Library(); continue; }
            if (!IsObjectRecord(rt)) Fail(Where() + "unexpected " + Describe(rt) + " between objects");
            Record(rt, 0);
        }
        if (Left() != 0) Fail("there are " + std::to_string(Left()) + " bytes after the end record");
        for (int32_t id : refs_)
            if (!byId.Find(id)) Fail("a reference to object " + std::to_string(id) + " that the file never defines");
        if (!byId.Find(rootId)) Fail("the root object " + std::to_string(rootId) + " is missing");
    }

    [[noreturn]] static void Fail(const std::string& what) { throw FormatError(what); }

private:
    const uint8_t* p_;
    const uint8_t* end_;
    const uint8_t* begin_ = p_;
    ReadLimits limits_;
    std::vector<std::string>* trace_;
    Arena<RawRecord, 256> records_;
    Arena<RawValue, 1024> values_;
    Arena<Meta, 16> metas_;
    IdTable<const Meta> metaById_;
    std::set<int32_t> libraries_;
    std::vector<int32_t> refs_;
    std::vector<RawValue> pending_;  // elements of the arrays being read, innermost last
    std::unordered_map<std::string_view, std::string> canonical_;  // element type names as written
    int64_t elements_ = 0;

    std::string_view CanonicalOf(std::string_view written) {
        auto it = canonical_.find(written);
        if (it == canonical_.end()) it = canonical_.emplace(written, Canonical(written)).first;
        return it->second;
    }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    std::string Where() const { return "at byte " + std::to_string(p_ - begin_) + ": "; }
    void Need(size_t n) {
        if (Left() < n) Fail("the file ends early (at byte " + std::to_string(p_ - begin_) + ")");
    }
    uint8_t U8() { Need(1); return *p_++; }
    int32_t I32() {
        Need(4);
        uint32_t v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
        p_ += 4;
        return static_cast<int32_t>(v);
    }
    uint64_t Bytes(int n) {
        Need(static_cast<size_t>(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(p_[i]) << (8 * i);
        p_ += n;
        return v;
    }
    std::string_view Str() {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail(Where() + "a string length is malformed");
            uint8_t b = U8();
            len |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > Left()) Fail(Where() + "a string of " + std::to_string(len) + " bytes runs past the end of the file");
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        return s;
    }
    int32_t Count(const char* what, int32_t max) {
        int32_t n = I32();
        if (n < 0) Fail(Where() + "negative " + what + " " + std::to_string(n));
        if (n > max) Fail(Where() + std::string(what) + " " + std::to_string(n) + " is larger than the limit " + std::to_string(max));
        return n;
    }
    static std::string Describe(uint8_t rt) {
        const char* n = RecordName(rt);
        return n ? std::string("record ") + n : "unknown record type " + std::to_string(rt);
    }
    void Trace(RecordType rt, std::string_view cls) {
        if (trace_) trace_->push_back(std::string(RecordName(static_cast<uint8_t>(rt))) + (cls.empty() ? "" : " " + std::string(cls)));
    }
    static bool IsObjectRecord(uint8_t rt) {
        switch (static_cast<RecordType>(rt)) {
            case RecordType::ClassWithId: case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: case RecordType::BinaryObjectString:
            case RecordType::BinaryArray: case RecordType::ArraySinglePrimitive: case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default: return false;
        }
    }

    void Library() {
        int32_t id = I32();
        Str();
        if (!libraries_.insert(id).second) Fail(Where() + "library id " + std::to_string(id) + " is defined twice");
        Trace(RecordType::BinaryLibrary, "");
    }

    RawRecord* NewRecord(int32_t id) {
        if (id == 0) Fail(Where() + "an object with id 0");
        Elements(1);
        RawRecord* r = records_.One();
        r->id = id;
        if (!byId.Insert(id, r)) Fail(Where() + "object id " + std::to_string(id) + " is defined twice");
        return r;
    }

    void Elements(int64_t n) {
        elements_ += n;
        if (elements_ > limits_.maxTotalElements)
            Fail(Where() + "the file holds more than " + std::to_string(limits_.maxTotalElements) + " values (the limit)");
    }

    // One object record (its type byte already read).
    RawRecord* Record(uint8_t rt, int depth) {
        if (depth > limits_.maxDepth) Fail(Where() + "records are nested too deeply");
        switch (static_cast<RecordType>(rt)) {
            case RecordType::ClassWithId: {
                int32_t id = I32();
                int32_t metaId = I32();
                const Meta* meta = metaById_.Find(metaId);
                if (!meta)
                    Fail(Where() + "object " + std::to_string(id) + " refers to class metadata " + std::to_string(metaId) + " that is not defined before it");
                RawRecord* r = NewRecord(id);
                r->meta = meta;
                Trace(RecordType::ClassWithId, r->meta->canonical);
                Members(r, depth);
                return r;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                bool system = rt == static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes);
                int32_t id = I32();
                Meta& m = *metas_.One();
                m.system = system;
                m.canonical = CanonicalOf(Str());
                int32_t count = Count("member count", limits_.maxMembers);
                if (static_cast<size_t>(count) * 2 > Left()) Fail(Where() + "class " + m.canonical + " claims more members than the file holds");
                m.names.reserve(static_cast<size_t>(count));
                m.types.reserve(static_cast<size_t>(count));
                for (int32_t i = 0; i < count; ++i) m.names.push_back(Str());
                for (int32_t i = 0; i < count; ++i) {
                    uint8_t bt = U8();
                    if (bt > 7) Fail(Where() + "unknown member type code " + std::to_string(bt) + " in class " + m.canonical);
                    m.types.push_back(static_cast<BinaryType>(bt));
                }
                m.prims.resize(count);
                m.classes.resize(count);
                for (int32_t i = 0; i < count; ++i) {
                    switch (m.types[i]) {
                        case BinaryType::Primitive: case BinaryType::PrimitiveArray: m.prims[i] = PrimCode(); break;
                        case BinaryType::SystemClass: m.classes[i] = CanonicalOf(Str()); break;
                        case BinaryType::Class: m.classes[i] = CanonicalOf(Str()); LibRef(); break;
                        default: break;
                    }
                }
                if (!system) LibRef();
                RawRecord* r = NewRecord(id);
                r->meta = &m;
                if (!metaById_.Insert(id, &m)) Fail(Where() + "class metadata id " + std::to_string(id) + " is defined twice");
                Trace(static_cast<RecordType>(rt), m.canonical);
                Members(r, depth);
                return r;
            }
            case RecordType::BinaryObjectString: {
                RawRecord* r = NewRecord(I32());
                r->kind = RawRecord::String;
                r->text = Str();
                Trace(RecordType::BinaryObjectString, "");
                return r;
            }
            case RecordType::ArraySinglePrimitive: {
                RawRecord* r = NewRecord(I32());
                r->kind = RawRecord::PrimArray;
                int32_t n = Count("array length", limits_.maxArrayLength);
                r->elemPrim = PrimCode();
                size_t size = static_cast<size_t>(PrimSize(r->elemPrim));
                if (size == 0) Fail(Where() + "arrays of this primitive type are not supported");
                if (static_cast<size_t>(n) * size > Left()) Fail(Where() + "an array of " + std::to_string(n) + " values runs past the end of the file");
                Elements(n);
                r->values = values_.Take(static_cast<size_t>(n));
                for (auto& v : r->values) { v.kind = RawValue::Prim; v.prim = r->elemPrim; v.bits = Bytes(static_cast<int>(size)); }
                Trace(RecordType::ArraySinglePrimitive, "");
                return r;
            }
            case RecordType::ArraySingleString:
            case RecordType::ArraySingleObject: {
                RawRecord* r = NewRecord(I32());
                bool strings = rt == static_cast<uint8_t>(RecordType::ArraySingleString);
                r->kind = strings ? RawRecord::StringArray : RawRecord::ObjectArray;
                int32_t n = Count("array length", limits_.maxArrayLength);
                Trace(static_cast<RecordType>(rt), "");
                ArrayElements(r, n, strings ? BinaryType::String : BinaryType::Object, depth);
                return r;
            }
            case RecordType::BinaryArray: {
                RawRecord* r = NewRecord(I32());
                r->kind = RawRecord::Binary;
                uint8_t shape = U8();
                if (shape != 0) Fail(Where() + "only single-dimensional arrays are supported (array shape " + std::to_string(shape) + ")");
                int32_t rank = I32();
                if (rank != 1) Fail(Where() + "an array of rank " + std::to_string(rank));
                int32_t n = Count("array length", limits_.maxArrayLength);
                uint8_t bt = U8();
                if (bt > 7) Fail(Where() + "unknown array element type code " + std::to_string(bt));
                r->elemType = static_cast<BinaryType>(bt);
                switch (r->elemType) {
                    case BinaryType::Primitive: case BinaryType::PrimitiveArray: r->elemPrim = PrimCode(); break;
                    case BinaryType::SystemClass: r->elemClass = CanonicalOf(Str()); break;
                    case BinaryType::Class: r->elemClass = CanonicalOf(Str()); LibRef(); break;
                    default: break;
                }
                Trace(RecordType::BinaryArray, r->elemClass);
                if (r->elemType == BinaryType::Primitive) {
                    size_t size = static_cast<size_t>(PrimSize(r->elemPrim));
                    if (size == 0 || static_cast<size_t>(n) * size > Left()) Fail(Where() + "a primitive array runs past the end of the file");
                    Elements(n);
                    r->values = values_.Take(static_cast<size_t>(n));
                    for (auto& v : r->values) { v.kind = RawValue::Prim; v.prim = r->elemPrim; v.bits = Bytes(static_cast<int>(size)); }
                } else {
                    ArrayElements(r, n, r->elemType, depth);
                }
                return r;
            }
            default:
                Fail(Where() + "unexpected " + Describe(rt));
        }
    }

    Prim PrimCode() {
        uint8_t c = U8();
        if (!IsKnownPrim(c)) Fail(Where() + "unsupported primitive type code " + std::to_string(c));
        return static_cast<Prim>(c);
    }
    void LibRef() {
        int32_t lib = I32();
        if (!libraries_.count(lib)) Fail(Where() + "library id " + std::to_string(lib) + " is not defined before its use");
    }

    void Members(RawRecord* r, int depth) {
        const Meta& m = *r->meta;
        Elements(static_cast<int64_t>(m.types.size()));
        r->values = values_.Take(m.types.size());
        for (size_t i = 0; i < m.types.size(); ++i) {
            if (m.types[i] == BinaryType::Primitive) {
                RawValue& v = r->values[i];
                v.kind = RawValue::Prim;
                v.prim = m.prims[i];
                int size = PrimSize(v.prim);
                if (size == 0) Fail(Where() + "members of this primitive type are not supported");
                v.bits = Bytes(size);
            } else {
                r->values[i] = Slot(m.types[i], depth, nullptr);
            }
        }
    }

    // A value that is a record: null, a reference, a string or an object written in place.
    // `nullRun` (arrays only) receives the length of a run of nulls.
    RawValue Slot(BinaryType bt, int depth, int32_t* nullRun) {
        uint8_t rt = U8();
        while (rt == static_cast<uint8_t>(RecordType::BinaryLibrary)) { Library(); rt = U8(); }
        RawValue v;
        switch (static_cast<RecordType>(rt)) {
            case RecordType::ObjectNull: if (nullRun) *nullRun = 1; return v;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                if (!nullRun) Fail(Where() + "a run of nulls outside an array");
                *nullRun = rt == static_cast<uint8_t>(RecordType::ObjectNullMultiple) ? I32() : U8();
                if (*nullRun <= 0) Fail(Where() + "a run of " + std::to_string(*nullRun) + " nulls");
                return v;
            case RecordType::MemberReference: {
                int32_t id = I32();
                refs_.push_back(id);
                v.kind = RawValue::Ref;
                v.bits = static_cast<uint32_t>(id);
                return v;
            }
            case RecordType::MemberPrimitiveTyped: {
                if (bt != BinaryType::Object) Fail(Where() + "a typed primitive where an object or string belongs");
                v.kind = RawValue::Prim;
                v.prim = PrimCode();
                int size = PrimSize(v.prim);
                if (size == 0) Fail(Where() + "unsupported primitive in an object slot");
                v.bits = Bytes(size);
                return v;
            }
            default:
                if (!IsObjectRecord(rt)) Fail(Where() + "unexpected " + Describe(rt) + " as a member value");
                if (bt == BinaryType::String && rt != static_cast<uint8_t>(RecordType::BinaryObjectString))
                    Fail(Where() + "a string member holds " + Describe(rt));
                v.kind = RawValue::Inline;
                v.rec = Record(rt, depth + 1);
                return v;
        }
    }

    void ArrayElements(RawRecord* r, int32_t n, BinaryType bt, int depth) {
        Elements(n);
        // The elements gather at the end of pending_ (an array written inside this one takes
        // its own out before this one goes on), then move to their place in one run.
        const size_t start = pending_.size();
        pending_.reserve(start + std::min<size_t>(static_cast<size_t>(n), Left()));
        auto count = [&] { return static_cast<int32_t>(pending_.size() - start); };
        while (count() < n) {
            int32_t run = 0;
            RawValue v = Slot(bt, depth, &run);
            if (run > 0) {
                if (run > n - count())
                    Fail(Where() + "a run of " + std::to_string(run) + " nulls overruns its array");
                pending_.insert(pending_.end(), static_cast<size_t>(run), RawValue{});
            } else {
                pending_.push_back(v);
            }
        }
        r->values = values_.Take(pending_.size() - start);
        std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end(), r->values.begin());
        pending_.resize(start);
    }
};

// The second pass: the graph from the root, checked against the declared types.
// Where a value is read, for error messages (built only when one is needed).
struct Where {
    const ClassInfo* cls = nullptr;
    size_t member = 0;
    const Type* of = nullptr;
    const char* text = "";
    std::string Text() const {
        if (cls) return cls->name + "." + cls->members[member].name;
        return of ? of->Describe() + text : std::string(text);
    }
};

class Builder {
public:
    Builder(Parser& parsed, const ReadLimits& limits) : in_(parsed), limits_(limits), budget_(parsed.bytes, limits) {}

    ObjectP Run(const std::shared_ptr<const ClassInfo>& root) {
        made_.reserve(in_.byId.size());
        work_.reserve(in_.byId.size());
        RawRecord* r = in_.byId.Find(in_.rootId);
        if (r->kind != RawRecord::Class || r->meta->canonical != root->name)
            Fail("the root object is " + What(r) + ", not " + root->name);
        ObjectP o = Get(r, Type::ClassOf(root));
        for (size_t next = 0; next < work_.size(); ++next) {
            auto [rec, obj] = work_[next];
            Fill(rec, *obj);
        }
        RefuseCycles(o);
        done_ = true;
        return o;
    }

    // A graph that is not handed out is taken apart, so that objects that refer to each other
    // are freed too.
    ~Builder() {
        if (done_) return;
        for (auto& made : made_) {
            made.obj->fields.clear();
            made.obj->items.clear();
            made.obj->entries.clear();
        }
    }

private:
    Parser& in_;
    ReadLimits limits_;
    BuildBudget budget_;
    bool done_ = false;

    // The game holds its records by shared ownership, so an object that reaches itself could
    // never be freed: such a file is refused. So is a graph with a path longer than the depth
    // limit, which whatever walks the graph object by object would follow call by call.
    // Depth-first, without recursion; each object's height (the longest path from it) is known
    // once it is closed.
    void RefuseCycles(const ObjectP& root) {
        ObjectStates state(made_);
        struct Frame { const Object* o; size_t next; uint32_t height; };
        std::vector<Frame> stack{{root.get(), 0, 1}};
        state[root.get()].state = Open;
        const uint32_t maxHeight = static_cast<uint32_t>(std::max(limits_.maxDepth, 1));
        auto child = [](const Object* o, size_t i) -> const Object* {
            size_t nf = o->fields.size(), ni = o->items.size();
            const Value* v = i < nf ? &o->fields[i] : i < nf + ni ? &o->items[i - nf]
                           : ((i - nf - ni) % 2 == 0 ? &o->entries[(i - nf - ni) / 2].first : &o->entries[(i - nf - ni) / 2].second);
            return v->kind == Value::Ref ? v->ref.get() : nullptr;
        };
        auto tooDeep = [&] { Fail("the objects are nested more than " + std::to_string(maxHeight) + " levels deep"); };
        while (!stack.empty()) {
            Frame& f = stack.back();
            size_t count = f.o->fields.size() + f.o->items.size() + 2 * f.o->entries.size();
            if (f.next == count) {
                uint32_t height = f.height;
                ObjectStates::Slot& done = state[f.o];
                done.state = Closed;
                done.height = height;
                stack.pop_back();
                if (stack.empty()) continue;
                stack.back().height = std::max(stack.back().height, height + 1);
                if (stack.back().height > maxHeight) tooDeep();
                continue;
            }
            const Object* c = child(f.o, f.next++);
            if (!c) continue;
            ObjectStates::Slot& st = state[c];
            if (st.state == Open)
                Fail("an object of " + (c->cls ? c->cls->name : c->type->Describe()) + " refers back to itself");
            if (st.state == Closed) {
                f.height = std::max(f.height, st.height + 1);
                if (f.height > maxHeight) tooDeep();
                continue;
            }
            st.state = Open;
            if (stack.size() >= maxHeight) tooDeep();
            stack.push_back({c, 0, 1});
        }
    }

    struct Made { ObjectP obj; TypeP type; };
    std::vector<Made> made_;  // in the order made; a record keeps its index
    std::vector<std::pair<const RawRecord*, Object*>> work_;

    // A state per object made, found by address (open addressing over a table twice the size).
    enum : uint8_t { Open = 1, Closed = 2 };
    class ObjectStates {
    public:
        struct Slot { const Object* o = nullptr; uint8_t state = 0; uint32_t height = 0; };
        explicit ObjectStates(const std::vector<Made>& made) {
            size_t cap = 16;
            while (cap < made.size() * 2) cap *= 2;
            slots_.assign(cap, Slot{});
            for (const Made& m : made) Place(m.obj.get());
        }
        Slot& operator[](const Object* o) { return Place(o); }

    private:
        std::vector<Slot> slots_;
        Slot& Place(const Object* o) {
            size_t mask = slots_.size() - 1;
            size_t i = (reinterpret_cast<uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
            while (slots_[i].o && slots_[i].o != o) i = (i + 1) & mask;
            slots_[i].o = o;
            return slots_[i];
        }
    };

    [[noreturn]] static void Fail(const std::string& what) { throw FormatError(what); }
    [[noreturn]] static void NotFinite(const Where& w, double v) {
        Fail(w.Text() + ": " + (std::isnan(v) ? "a real that is not a number" : "an infinite real"));
    }

    static std::string What(const RawRecord* r) {
        switch (r->kind) {
            case RawRecord::Class: return "an object of " + r->meta->canonical;
            case RawRecord::String: return "a string";
            default: return "an array";
        }
    }

    const RawRecord* Deref(const RawValue& v) {
        if (v.kind == RawValue::Inline) return v.rec;
        return in_.byId.Find(static_cast<int32_t>(static_cast<uint32_t>(v.bits)));
    }

    // The object for a record, made once: a record reached again is the same object.
    ObjectP Get(const RawRecord* r, const TypeP& t) {
        if (r->made) {
            const Made& m = made_[r->made - 1];
            if (m.type != t && m.type->CanonicalName() != t->CanonicalName())
                Fail("object " + std::to_string(r->id) + " is used both as " + m.type->Describe() + " and as " + t->Describe());
            return m.obj;
        }
        auto o = std::make_shared<Object>();
        switch (t->kind) {
            case Type::Class:
                o->kind = Object::Class;
                o->cls = t->cls;
                // A member declared as a class may hold an object of a class derived from it.
                if (t->cls && r->kind == RawRecord::Class && r->meta->canonical != t->cls->name)
                    if (auto derived = t->cls->Accepting(t->cls, r->meta->canonical)) o->cls = derived;
                break;
            case Type::List: o->kind = Object::List; o->type = t; break;
            case Type::Dictionary: o->kind = Object::Dictionary; o->type = t; break;
            case Type::Array: o->kind = Object::Array; o->type = t; break;
            default: Fail("internal: not an object type");
        }
        if (t->kind == Type::Class && !t->cls) Fail("internal: class " + t->name + " has no description");
        made_.push_back(Made{o, t});
        r->made = static_cast<uint32_t>(made_.size());
        work_.emplace_back(r, o.get());
        return o;
    }

    // Does a member's recorded type agree with the declared one?
    static bool TypeMatches(BinaryType bt, Prim prim, std::string_view cls, const Type& t) {
        switch (t.kind) {
            case Type::Primitive: return bt == BinaryType::Primitive && prim == t.prim;
            case Type::String: return bt == BinaryType::String;
            case Type::Class: case Type::Enum: return bt == BinaryType::Class && cls == t.name;
            case Type::List: case Type::Dictionary: return bt == BinaryType::SystemClass && cls == t.CanonicalName();
            case Type::Array:
                if (t.elem->kind == Type::Primitive) return bt == BinaryType::PrimitiveArray && prim == t.elem->prim;
                if (t.elem->kind == Type::String) return bt == BinaryType::StringArray;
                if (t.elem->kind == Type::Class || t.elem->kind == Type::Enum) return bt == BinaryType::Class && cls == t.CanonicalName();
                return bt == BinaryType::SystemClass && cls == t.CanonicalName();
        }
        return false;
    }

    static bool IsArrayOf(std::string_view name, std::string_view elem) {
        return name.size() == elem.size() + 2 && name.substr(0, elem.size()) == elem && name.substr(elem.size()) == "[]";
    }

    static std::string TypeText(BinaryType bt, Prim prim, std::string_view cls) {
        switch (bt) {
            case BinaryType::Primitive: return Type::Of(prim)->Describe();
            case BinaryType::String: return "string";
            case BinaryType::Object: return "object";
            case BinaryType::SystemClass: case BinaryType::Class: return std::string(cls);
            case BinaryType::ObjectArray: return "object[]";
            case BinaryType::StringArray: return "string[]";
            case BinaryType::PrimitiveArray: return Type::Of(prim)->Describe() + "[]";
        }
        return "?";
    }

    // Index of each declared member in the record; all must be there, and nothing else.
    // Worked out once per class record and list of declared members.
    const std::vector<size_t>& MatchMembers(const RawRecord* r, const std::vector<Member>& declared, const std::string& cls) {
        const void* key = &declared;
        for (const auto& [k, at] : r->meta->matched)
            if (k == key) return at;
        std::vector<size_t> at = MatchNew(r, declared, cls);
        r->meta->matched.emplace_back(key, std::move(at));
        return r->meta->matched.back().second;
    }

    std::vector<size_t> MatchNew(const RawRecord* r, const std::vector<Member>& declared, const std::string& cls) {
        const Meta& m = *r->meta;
        std::vector<size_t> at(declared.size(), SIZE_MAX);
        for (size_t j = 0; j < m.names.size(); ++j) {
            size_t i = 0;
            while (i < declared.size() && declared[i].name != m.names[j]) ++i;
            if (i == declared.size()) Fail("class " + cls + " has no member " + std::string(m.names[j]));
            if (at[i] != SIZE_MAX) Fail("class " + cls + ": member " + std::string(m.names[j]) + " is written twice");
            if (!TypeMatches(m.types[j], m.prims[j], m.classes[j], *declared[i].type))
                Fail("class " + cls + ": member " + std::string(m.names[j]) + " is written as " + TypeText(m.types[j], m.prims[j], m.classes[j]) +
                     ", expected " + declared[i].type->Describe());
            at[i] = j;
        }
        for (size_t i = 0; i < declared.size(); ++i)
            if (at[i] == SIZE_MAX) Fail("class " + cls + ": member " + declared[i].name + " is missing");
        return at;
    }

    Value Convert(const RawValue& v, const TypeP& t, const Where& w) {
        switch (t->kind) {
            case Type::Primitive: {
                if (v.kind != RawValue::Prim || v.prim != t->prim) Fail(w.Text() + ": expected " + t->Describe());
                Value x;
                x.kind = Value::Prim;
                x.prim = t->prim;
                switch (t->prim) {
                    case Prim::Boolean: x.b = v.bits != 0; break;
                    case Prim::Single: {
                        uint32_t b = static_cast<uint32_t>(v.bits);
                        std::memcpy(&x.f, &b, 4);
                        if (!std::isfinite(x.f)) NotFinite(w, x.f);
                        break;
                    }
                    case Prim::Double:
                        std::memcpy(&x.d, &v.bits, 8);
                        if (!std::isfinite(x.d)) NotFinite(w, x.d);
                        break;
                    case Prim::SByte: x.i = static_cast<int8_t>(v.bits); break;
                    case Prim::Int16: x.i = static_cast<int16_t>(v.bits); break;
                    case Prim::Int32: x.i = static_cast<int32_t>(static_cast<uint32_t>(v.bits)); break;
                    default: x.u = v.bits; break;
                }
                return x;
            }
            case Type::Enum: {
                if (v.kind != RawValue::Inline || v.rec->kind != RawRecord::Class) Fail(w.Text() + ": expected a value of " + t->name);
                const RawRecord* r = v.rec;
                const Meta& m = *r->meta;
                if (m.canonical != t->name) Fail(w.Text() + ": expected a value of " + t->name + ", found " + m.canonical);
                if (m.names.size() != 1 || m.names[0] != "value__" || m.types[0] != BinaryType::Primitive || m.prims[0] != Prim::Int32)
                    Fail(w.Text() + ": the enumeration " + t->name + " is not an int32 value__");
                int32_t value = static_cast<int32_t>(static_cast<uint32_t>(r->values[0].bits));
                if (t->isMember && !t->isMember(value)) Fail(w.Text() + ": " + std::to_string(value) + " is not a value of " + t->name);
                return Value::Int32(value);
            }
            case Type::String: {
                if (v.kind == RawValue::Null) return Value();
                if (v.kind == RawValue::Prim) Fail(w.Text() + ": expected a string");
                const RawRecord* r = Deref(v);
                if (r->kind != RawRecord::String) Fail(w.Text() + ": expected a string, found " + What(r));
                budget_.Text(r->text.size());
                return Value::Text(std::string(r->text));
            }
            default: {
                if (v.kind == RawValue::Null) return Value();
                if (v.kind == RawValue::Prim) Fail(w.Text() + ": expected " + t->Describe() + ", found a primitive");
                return Value::Of(Get(Deref(v), t));
            }
        }
    }

    const RawRecord* ArrayOf(const RawValue& v, const TypeP& elem, const std::string& where) {
        if (v.kind != RawValue::Ref && v.kind != RawValue::Inline) Fail(where + ": the item array is missing");
        const RawRecord* r = Deref(v);
        bool ok = false;
        switch (elem->kind) {
            case Type::Primitive:
                ok = (r->kind == RawRecord::PrimArray || (r->kind == RawRecord::Binary && r->elemType == BinaryType::Primitive)) &&
                     r->elemPrim == elem->prim;
                break;
            case Type::String:
                ok = r->kind == RawRecord::StringArray || (r->kind == RawRecord::Binary && r->elemType == BinaryType::String);
                break;
            case Type::Class: case Type::Enum:
                ok = r->kind == RawRecord::Binary && r->elemType == BinaryType::Class && r->elemClass == elem->name;
                break;
            default:
                ok = r->kind == RawRecord::Binary && r->elemType == BinaryType::SystemClass && r->elemClass == elem->CanonicalName();
                break;
        }
        if (!ok) Fail(where + ": expected an array of " + elem->Describe() + ", found " + What(r) +
                      (r->kind == RawRecord::Binary ? " of " + std::string(r->elemClass) : std::string()));
        return r;
    }


    static const std::vector<Member>& ListMembers() {
        static const std::vector<Member> m{{"_items", nullptr}, {"_size", Type::Of(Prim::Int32)}, {"_version", Type::Of(Prim::Int32)}};
        return m;
    }

    int32_t IntMember(const RawRecord* r, size_t j) { return static_cast<int32_t>(static_cast<uint32_t>(r->values[j].bits)); }

    void Fill(const RawRecord* r, Object& o) {
        if (r->kind != RawRecord::Class && o.kind != Object::Array) Fail("expected an object where the file holds " + What(r));
        switch (o.kind) {
            case Object::Class: {
                const ClassInfo& c = *o.cls;
                if (r->meta->canonical != c.name) Fail("expected an object of " + c.name + ", found " + What(r));
                if (r->meta->system) Fail("class " + c.name + " is recorded as a system class");
                const auto& at = MatchMembers(r, c.members, c.name);
                budget_.Spend(c.members.size());
                o.fields.resize(c.members.size());
                for (size_t i = 0; i < c.members.size(); ++i)
                    o.fields[i] = Convert(r->values[at[i]], c.members[i].type, Where{&c, i});
                return;
            }
            case Object::List: {
                std::string name = o.type->CanonicalName();
                if (r->meta->canonical != name) Fail("expected " + o.type->Describe() + ", found " + What(r));
                auto& members = r->meta->implied;
                if (members.empty()) {
                    members = ListMembers();
                    members[0].type = Type::ArrayOf(o.type->elem);
                }
                const auto& at = MatchMembers(r, members, o.type->Describe());
                int32_t size = IntMember(r, at[1]);
                o.version = IntMember(r, at[2]);
                const RawValue& items = r->values[at[0]];
                if (items.kind == RawValue::Null) {
                    if (size != 0) Fail(o.type->Describe() + ": " + std::to_string(size) + " items but no item array");
                    o.capacity = 0;
                    return;
                }
                const RawRecord* a = ArrayOf(items, o.type->elem, "list");
                if (size < 0 || static_cast<size_t>(size) > a->values.size())
                    Fail(o.type->Describe() + ": size " + std::to_string(size) + " does not fit its item array of " + std::to_string(a->values.size()));
                o.capacity = static_cast<int32_t>(a->values.size());
                budget_.Spend(static_cast<size_t>(size));  // each list of a shared item array counts
                o.items.reserve(static_cast<size_t>(size));
                Where w{nullptr, 0, o.type.get(), " item"};
                for (int32_t i = 0; i < size; ++i) o.items.push_back(Convert(a->values[static_cast<size_t>(i)], o.type->elem, w));
                return;
            }
            case Object::Dictionary: {
                const Type& t = *o.type;
                if (r->meta->canonical != t.CanonicalName()) Fail("expected " + t.Describe() + ", found " + What(r));
                const Meta& m = *r->meta;
                if (m.kvp.empty())
                    m.kvp = "System.Collections.Generic.KeyValuePair`2[[" + t.key->CanonicalName() + "],[" + t.elem->CanonicalName() + "]]";
                const std::string& kvp = m.kvp;
                std::vector<size_t> at(4, SIZE_MAX);
                const char* names[] = {"Version", "Comparer", "HashSize", "KeyValuePairs"};
                for (size_t j = 0; j < m.names.size(); ++j) {
                    size_t i = 0;
                    while (i < 4 && m.names[j] != names[i]) ++i;
                    if (i == 4) Fail(t.Describe() + " has an unknown member " + std::string(m.names[j]));
                    if (at[i] != SIZE_MAX) Fail(t.Describe() + ": member " + std::string(m.names[j]) + " is written twice");
                    at[i] = j;
                }
                for (size_t i : {0, 2})
                    if (at[i] == SIZE_MAX || m.types[at[i]] != BinaryType::Primitive || m.prims[at[i]] != Prim::Int32)
                        Fail(t.Describe() + ": member " + names[i] + " is missing or not an int32");
                if (at[1] == SIZE_MAX) Fail(t.Describe() + ": member Comparer is missing");
                if (m.types[at[1]] == BinaryType::Primitive) Fail(t.Describe() + ": the comparer is a primitive");
                o.version = IntMember(r, at[0]);
                o.hashSize = IntMember(r, at[2]);
                if (o.hashSize < 0) Fail(t.Describe() + ": negative hash size");
                if (at[3] == SIZE_MAX) return;  // never held an entry
                if (m.types[at[3]] != BinaryType::SystemClass || !IsArrayOf(m.classes[at[3]], kvp))
                    Fail(t.Describe() + ": KeyValuePairs is not an array of " + kvp);
                const RawValue& pv = r->values[at[3]];
                if (pv.kind == RawValue::Null) return;
                if (pv.kind == RawValue::Prim) Fail(t.Describe() + ": KeyValuePairs is a primitive");
                const RawRecord* a = Deref(pv);
                if (a->kind != RawRecord::Binary || a->elemType != BinaryType::SystemClass || a->elemClass != kvp)
                    Fail(t.Describe() + ": KeyValuePairs is " + What(a) + ", not an array of key-value pairs");
                std::unordered_set<std::string_view> seenText;
                std::unordered_set<int64_t> seenInt;
                budget_.Spend(2 * a->values.size());
                o.entries.reserve(a->values.size());
                for (const RawValue& e : a->values) {
                    if (e.kind == RawValue::Null || e.kind == RawValue::Prim) Fail(t.Describe() + ": a key-value pair is missing");
                    const RawRecord* p = Deref(e);
                    if (p->kind != RawRecord::Class || p->meta->canonical != kvp) Fail(t.Describe() + ": expected a key-value pair, found " + What(p));
                    auto& kv = p->meta->implied;
                    if (kv.empty()) kv = {{"key", t.key}, {"value", t.elem}};
                    const auto& idx = MatchMembers(p, kv, "KeyValuePair");
                    Value k = Convert(p->values[idx[0]], t.key, Where{nullptr, 0, &t, " key"});
                    if (k.IsNull()) Fail(t.Describe() + ": a null key");
                    // Keys are told apart by kind and value; a text key is seen where it is kept.
                    bool text = k.kind == Value::String;
                    if (text ? seenText.count(k.s) != 0 : !seenInt.insert(k.AsInt()).second) Fail(t.Describe() + ": a key is there twice");
                    Value v = Convert(p->values[idx[1]], t.elem, Where{nullptr, 0, &t, " value"});
                    o.entries.emplace_back(std::move(k), std::move(v));
                    if (text) seenText.insert(o.entries.back().first.s);
                }
                return;
            }
            case Object::Array: {
                RawValue self;
                self.kind = RawValue::Inline;
                self.rec = const_cast<RawRecord*>(r);
                const RawRecord* a = ArrayOf(self, o.type->elem, "array");
                Where w{nullptr, 0, o.type.get(), " element"};
                budget_.Spend(a->values.size());
                o.items.reserve(a->values.size());
                for (const RawValue& e : a->values) o.items.push_back(Convert(e, o.type->elem, w));
                return;
            }
        }
    }
};

}  // namespace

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
