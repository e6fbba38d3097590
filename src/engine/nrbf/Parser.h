/*
 * Turns a byte stream into a table of raw records by id, in one forward walk that follows no
 * references. Run reads the header, then loops over top-level records; Record parses one object,
 * and its members or elements go through Slot, which calls Record again for an object written in
 * place. References stay plain ids, gathered in refs_ and looked up in byId only after the end
 * record, because an object may be referred to before it is defined. Records, values and class
 * metadata sit in arenas, so pointers between them hold while parsing goes on. The first problem
 * throws and ends the walk.
 */
#pragma once
// The reader's first pass (included by Reader.cpp only): every record of a stream parsed, with
// every length, count and id checked before use.
#include "engine/nrbf/RawRecords.h"

namespace eng::nrbf::reading {

// One Parser serves one call of Run. Both it and the stream must outlive whatever uses the
// records: strings and member names are views into the stream, and type names are views into
// canonical_.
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
        // Ids are checked now rather than in Slot because a reference may point forward. After
        // this loop, looking up the id of a Ref value in byId cannot give null.
        for (int32_t id : refs_)
            if (!byId.Find(id)) Fail("a reference to object " + std::to_string(id) + " that the file never defines");
        if (!byId.Find(rootId)) Fail("the root object " + std::to_string(rootId) + " is missing");
    }

    [[noreturn]] static void Fail(const std::string& what) { throw FormatError(what); }

private:
    const uint8_t* p_;
    const uint8_t* end_;
    // Takes its value from p_, so it must stay declared after p_: members are initialized in the
    // order of declaration.
    const uint8_t* begin_ = p_;
    ReadLimits limits_;
    std::vector<std::string>* trace_;
    Arena<RawRecord, 256> records_;
    Arena<RawValue, 1024> values_;
    Arena<Meta, 16> metas_;
    // Keyed by the id of the object whose record spelled the class out; later ClassWithId records
    // name that id.
    IdTable<const Meta> metaById_;
    std::set<int32_t> libraries_;
    std::vector<int32_t> refs_;
    std::vector<RawValue> pending_;  // elements of the arrays being read, innermost last
    std::unordered_map<std::string_view, std::string> canonical_;  // element type names as written
    int64_t elements_ = 0;

    // Works out a canonical name once per distinct spelling. The key is a view into the stream.
    // The returned view points at the string held in the map, whose nodes stay put when it grows,
    // so metadata and records can keep it without a copy.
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
    // Reads n bytes, low byte first, into the low end of 64 bits; n may be at most 8, or the shift
    // would leave the word. The upper bits stay zero: the two bytes FF FF give 65535, and reading
    // them as -1 is up to whoever knows the type.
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
            // Five groups of 7 bits cover a 32-bit length, so a sixth byte is refused. The bytes
            // AC 02 show the scheme: 0x2C from the first, whose high bit says that more follows,
            // plus 2 << 7, gives 300.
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
    // These are the types that Record can parse, and the two lists must agree: a type allowed here
    // without a case there would end in its default error.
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
        // Zero is refused, but negative ids pass: Writer gives them to enumerations and key-value
        // pairs written in place.
        if (id == 0) Fail(Where() + "an object with id 0");
        Elements(1);
        RawRecord* r = records_.One();
        r->id = id;
        if (!byId.Insert(id, r)) Fail(Where() + "object id " + std::to_string(id) + " is defined twice");
        return r;
    }

    // Callers charge a whole array or member list before taking storage for it, so the limit
    // bounds memory too. The sum is 64 bits wide and tested at each step, so 32-bit counts cannot
    // wrap it.
    void Elements(int64_t n) {
        elements_ += n;
        if (elements_ > limits_.maxTotalElements)
            Fail(Where() + "the file holds more than " + std::to_string(limits_.maxTotalElements) + " values (the limit)");
    }

    // One object record (its type byte already read).
    RawRecord* Record(uint8_t rt, int depth) {
        // Only objects written in place add depth. A reference costs none, so a long chain of
        // objects linked by references stays at depth 0. With maxDepth 2, depths 0, 1 and 2 are
        // read and 3 fails.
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
                // A member takes at least two bytes, one for the length of its name and one for
                // its type code. A count of 1000 with 1500 bytes left is thus refused before
                // anything is reserved for it.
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
                // Registered before the members are read, since one of them may hold an object of
                // the same class in place that refers back to this id.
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
                // A size of 0 would let any length through the next check and make Bytes read
                // nothing.
                if (size == 0) Fail(Where() + "arrays of this primitive type are not supported");
                // Compared in bytes, before storage is taken: 1000 values of 4 bytes need 4000
                // bytes still to come.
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
                // These two records name no element type, so the record type supplies it. For a
                // string array Slot turns away other objects written in place; for an object array
                // it also takes typed primitives.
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

    // Reads the values in the order of the layout. Primitives are bare bytes; everything else
    // begins with a record byte and goes through Slot. Storage for all members is taken first, and
    // records nested in them take runs of their own without moving it.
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
        // A library record may stand just before the value that first needs it, as Writer does
        // with enumerations, so libraries are taken in here without counting as a value.
        while (rt == static_cast<uint8_t>(RecordType::BinaryLibrary)) { Library(); rt = U8(); }
        RawValue v;
        switch (static_cast<RecordType>(rt)) {
            case RecordType::ObjectNull: if (nullRun) *nullRun = 1; return v;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                if (!nullRun) Fail(Where() + "a run of nulls outside an array");
                *nullRun = rt == static_cast<uint8_t>(RecordType::ObjectNullMultiple) ? I32() : U8();
                // ArrayElements tells a run from a plain value by run > 0. A run of 0 let through
                // here would be taken for one null element.
                if (*nullRun <= 0) Fail(Where() + "a run of " + std::to_string(*nullRun) + " nulls");
                return v;
            case RecordType::MemberReference: {
                int32_t id = I32();
                refs_.push_back(id);
                v.kind = RawValue::Ref;
                // Goes through uint32_t so that the upper half stays zero: -3 is kept as
                // 4294967293, and casting back to int32_t gives -3.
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
        // Charged in full before any element is read. A null run takes a few bytes however long it
        // is, so the bytes left say nothing about how many elements can follow.
        Elements(n);
        // The elements gather at the end of pending_ (an array written inside this one takes
        // its own out before this one goes on), then move to their place in one run.
        const size_t start = pending_.size();
        pending_.reserve(start + std::min<size_t>(static_cast<size_t>(n), Left()));
        auto count = [&] { return static_cast<int32_t>(pending_.size() - start); };
        while (count() < n) {
            int32_t run = 0;
            // Slot may read another array and grow pending_, so no pointer or iterator into it is
            // kept across this call. By its return the inner array has cut pending_ back to the
            // size it had.
            RawValue v = Slot(bt, depth, &run);
            if (run > 0) {
                // Subtracting keeps the test free of overflow. With n 10 and 7 elements in, a run
                // of 3 fits and one of 4 fails, and a run near the 32-bit maximum has no sum to
                // wrap.
                if (run > n - count())
                    Fail(Where() + "a run of " + std::to_string(run) + " nulls overruns its array");
                pending_.insert(pending_.end(), static_cast<size_t>(run), RawValue{});
            } else {
                pending_.push_back(v);
            }
        }
        r->values = values_.Take(pending_.size() - start);
        std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end(), r->values.begin());
        // Hands the tail back, so an enclosing array finds its own elements last again.
        pending_.resize(start);
    }
};

}  // namespace eng::nrbf::reading
