// The writer. It follows the formatter's own order: objects are written in the order they are
// first met (a queue), nested objects become references, strings and enumerations are written
// inline. Ids come from one counter that every object lookup advances, met before or not;
// inline values (enumerations, key-value pairs) take the negated count.
// Strings have no identity in our model, so each is written where it is met (the formatter
// writes a string object reached twice once, and the reader takes both forms).
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Wire.h"

namespace eng::nrbf {
namespace {

// One record still to be written, with its id already handed out. A list or dictionary takes more
// than one entry: its own record first, then the array of its elements or pairs, queued while that
// record is written. Which of obj and type is set depends on kind. obj is a bare pointer, so the
// graph must stay alive and unchanged until Run returns.
struct Pending {
    enum Kind { Obj, Items, EmptyItems, Comparer, Pairs };
    Kind kind;
    const Object* obj = nullptr;  // Obj, Items, Pairs
    TypeP type;                   // EmptyItems: element type; Comparer: key type
    int32_t id = 0;
};

std::string KvpName(const Type& dict) {
    return "System.Collections.Generic.KeyValuePair`2[[" + dict.key->FullName(true) + "],[" + dict.elem->FullName(true) +
           "]]";
}

std::string ComparerName(const Type& key) {
    if (key.kind == Type::Enum)
        return "System.Collections.Generic.EnumEqualityComparer`1[[" + key.FullName(true) + "]]";
    if (key.kind == Type::Class) return "System.Collections.Generic.ObjectEqualityComparer`1[[" + key.FullName(true) + "]]";
    return "System.Collections.Generic.GenericEqualityComparer`1[[" + key.FullName(true) + "]]";
}

// Holds the output and all numbering for one file, so it is good for a single Run. The ids are
// part of the output: moving, adding or dropping a step that advances counter_ changes the ids
// handed out after it.
class Writer {
public:
    std::string Run(const ObjectP& root) {
        if (!root || root->kind != Object::Class || !root->cls) throw FormatError("the root must be an object of a class");
        out_.reserve(16384);
        ids_.reserve(1024);
        int32_t rootId = counter_++;
        ids_[{root.get(), 0}] = rootId;
        // The root counts as just looked up. If the first lookup is of the root itself, it gets
        // the root's id back and does not advance the counter.
        last_ = {root.get(), 0};
        lastId_ = rootId;
        out_.push_back(0);
        PutI32(out_, rootId);
        PutI32(out_, -1);
        PutI32(out_, 1);
        PutI32(out_, 0);
        queue_.push_back({Pending::Obj, root.get(), nullptr, rootId});
        // First in, first out, so records follow in the order their objects were met. Writing one
        // entry may queue more, and p is a copy because pop_front destroys the original. A deep
        // chain of objects lengthens the queue, not the call stack.
        while (!queue_.empty()) {
            Pending p = queue_.front();
            queue_.pop_front();
            WritePending(p);
        }
        out_.push_back(static_cast<char>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    std::string out_;
    int32_t counter_ = 1;
    int32_t libId_ = 0;
    struct PairHash {
        size_t operator()(const std::pair<const void*, int>& k) const {
            return std::hash<const void*>()(k.first) * 31u + static_cast<size_t>(k.second);
        }
    };
    // The number beside the pointer tells apart the records made from one object: 0 is the object
    // itself, 1 the element array of a list, 2 the pair array of a dictionary. Those arrays have
    // no Object of their own to be known by.
    std::unordered_map<std::pair<const void*, int>, int32_t, PairHash> ids_;
    // Has to be a map whose nodes stay put, because last_ keeps the address of a key in it.
    std::map<std::string, int32_t> named_;     // shared empty arrays and comparers
    std::unordered_map<const void*, int32_t> metadata_;  // class layout -> id of its first object
    std::set<std::string> keys_;
    std::deque<Pending> queue_;
    // Per dictionary type: the name of its key-value pairs and their layout key, worked out once.
    std::unordered_map<const Type*, std::pair<std::string, const void*>> pairNames_;

    const std::pair<std::string, const void*>& PairNames(const Type& t) {
        auto it = pairNames_.find(&t);
        if (it == pairNames_.end()) it = pairNames_.emplace(&t, std::make_pair(KvpName(t), Key("kvp:" + t.CanonicalName()))).first;
        return it->second;
    }

    // The first call appends a whole library record to the output and takes a number from the
    // counter. It must therefore come before the type byte of the record that needs it. As the
    // root is a class object with id 1, the library gets id 2.
    int32_t Lib() {
        if (libId_ == 0) {
            libId_ = counter_++;
            out_.push_back(static_cast<char>(RecordType::BinaryLibrary));
            PutI32(out_, libId_);
            eng::nrbf::PutString(out_, kLibraryName);
        }
        return libId_;
    }

    // Looks an object up as the formatter does: the counter moves on either way, except when it
    // is the very object looked up last (the formatter answers that one from its last lookup).
    using Identity = std::pair<const void*, int>;
    // For example, A is new and takes 5, then B takes 6. A again gets 5 back, yet the counter goes
    // from 7 to 8, so the next new object is 8. Had A been asked for twice in a row, the second
    // time would have used no number.
    int32_t Lookup(Identity key, Pending p) {
        if (key == last_) return lastId_;
        int32_t n = counter_++;
        auto [it, isNew] = ids_.emplace(key, n);
        // Only a first meeting queues a record, which is what brings a graph with cycles to an
        // end.
        if (isNew) { p.id = n; queue_.push_back(p); }
        last_ = key;
        return lastId_ = it->second;
    }
    // The same rule for things known by name. In last_ the address of the stored key with -1
    // beside it stands for the thing, so it cannot be confused with an object's record, whose
    // number is 0 or more.
    int32_t LookupNamed(const std::string& key, Pending p) {
        auto known = named_.find(key);
        if (known != named_.end() && last_ == Identity{&known->first, -1}) return lastId_;
        int32_t n = counter_++;
        auto [it, isNew] = named_.emplace(key, n);
        if (isNew) { p.id = n; queue_.push_back(p); }
        last_ = {&it->first, -1};
        return lastId_ = it->second;
    }
    // The object looked up last: the root at first, nothing after a string (each string is new).
    Identity last_{nullptr, -2};
    int32_t lastId_ = 0;

    struct TypeInfo {
        BinaryType bt;
        Prim prim = Prim::Int32;
        std::string name;
    };
    static TypeInfo InfoOf(const Type& t) {
        switch (t.kind) {
            case Type::Primitive: return {BinaryType::Primitive, t.prim, {}};
            case Type::String: return {BinaryType::String, Prim::Int32, {}};
            case Type::Class: case Type::Enum: return {BinaryType::Class, Prim::Int32, t.name};
            case Type::List: case Type::Dictionary: return {BinaryType::SystemClass, Prim::Int32, t.RecordName()};
            case Type::Array:
                // Arrays of primitives and of strings have type codes of their own and need no
                // name. For other arrays the element decides: one of a class or enumeration makes
                // it Class, which brings in the library id, and one of a list, dictionary or array
                // makes it SystemClass.
                if (t.elem->kind == Type::Primitive) return {BinaryType::PrimitiveArray, t.elem->prim, {}};
                if (t.elem->kind == Type::String) return {BinaryType::StringArray, Prim::Int32, {}};
                if (t.elem->kind == Type::Class || t.elem->kind == Type::Enum)
                    return {BinaryType::Class, Prim::Int32, t.RecordName()};
                return {BinaryType::SystemClass, Prim::Int32, t.RecordName()};
        }
        return {BinaryType::Primitive, Prim::Int32, {}};
    }
    // Writes the details behind a type code in the form Parser reads back. For Class, Lib must
    // have been called before the record began, so that here it merely returns the id; a first
    // call at this point would put a library record in the middle of this one.
    void PutTypeExtra(const TypeInfo& ti) {
        switch (ti.bt) {
            case BinaryType::Primitive: case BinaryType::PrimitiveArray: out_.push_back(static_cast<char>(ti.prim)); break;
            case BinaryType::SystemClass: eng::nrbf::PutString(out_, ti.name); break;
            case BinaryType::Class: eng::nrbf::PutString(out_, ti.name); PutI32(out_, Lib()); break;
            default: break;
        }
    }

    struct Layout {
        std::string name;
        bool system;
        std::vector<std::string> names;
        std::vector<TypeInfo> types;
    };
    // A stable key for a class layout that is not a ClassInfo: its interned name.
    const void* Key(const std::string& name) { return &*keys_.insert(name).first; }

    // A class record, or ClassWithId when the same class was written before. `key` names the
    // layout; `make` describes it the first time only.
    template <class Make>
    void ClassRecord(int32_t id, const void* key, Make make) {
        // The first object of a class spells out the layout, and its id then stands for that
        // layout. If object 3 came first, a second object 8 is written as ClassWithId, 8, 3. The
        // member values follow in both cases and are the caller's task.
        auto it = metadata_.find(key);
        if (it != metadata_.end()) {
            out_.push_back(static_cast<char>(RecordType::ClassWithId));
            PutI32(out_, id);
            PutI32(out_, it->second);
            return;
        }
        metadata_.emplace(key, id);
        Layout l = make();
        bool needsLib = !l.system;
        for (const auto& t : l.types) needsLib = needsLib || t.bt == BinaryType::Class;
        // Settled before the type byte goes out, since Lib may write a record of its own. A system
        // class can need it too: a list of class objects has an _items member of type Class.
        int32_t lib = needsLib ? Lib() : 0;
        out_.push_back(static_cast<char>(l.system ? RecordType::SystemClassWithMembersAndTypes
                                                  : RecordType::ClassWithMembersAndTypes));
        PutI32(out_, id);
        eng::nrbf::PutString(out_, l.name);
        PutI32(out_, static_cast<int32_t>(l.names.size()));
        for (const auto& n : l.names) eng::nrbf::PutString(out_, n);
        for (const auto& t : l.types) out_.push_back(static_cast<char>(t.bt));
        for (const auto& t : l.types) PutTypeExtra(t);
        if (!l.system) PutI32(out_, lib);
    }

    // Where a value is written, for error messages (built only when one is needed).
    struct Where {
        const ClassInfo* cls;
        size_t member;
        const char* text = nullptr;
        std::string Text() const { return cls ? cls->name + "." + cls->members[member].name : text; }
    };

    void PutPrim(const Value& v, Prim p, const Where& where) {
        // Nothing is converted. An Int32 value for an Int64 member is refused, as the bytes
        // written must have the size that the layout announced.
        if (v.kind != Value::Prim || v.prim != p)
            throw FormatError(where.Text() + ": expected a " + Type::Of(p)->Describe() + " value");
        switch (p) {
            case Prim::Boolean: out_.push_back(v.b ? 1 : 0); break;
            case Prim::Byte: case Prim::SByte: out_.push_back(static_cast<char>(v.i)); break;
            case Prim::Int16: case Prim::UInt16: { uint16_t x = static_cast<uint16_t>(v.i); out_.append(reinterpret_cast<char*>(&x), 2); break; }
            case Prim::Int32: case Prim::UInt32: PutI32(out_, static_cast<int32_t>(v.i)); break;
            case Prim::Single: { uint32_t x; std::memcpy(&x, &v.f, 4); PutI32(out_, static_cast<int32_t>(x)); break; }
            case Prim::Int64: case Prim::UInt64: { uint64_t x = v.u; out_.append(reinterpret_cast<char*>(&x), 8); break; }
            case Prim::Double: { uint64_t x; std::memcpy(&x, &v.d, 8); out_.append(reinterpret_cast<char*>(&x), 8); break; }
            case Prim::Char: throw FormatError("char values are not supported");
        }
    }

    void PutEnum(const Type& t, const Value& v, const Where& where) {
        if (v.kind != Value::Prim || v.prim != Prim::Int32)
            throw FormatError(where.Text() + ": expected a value of " + t.name);
        // An enumeration is a small class record with one Int32 member, written in place. With the
        // counter at 7 its id is -7 and the counter moves to 8. It does not enter ids_, and last_
        // stays as it was.
        int32_t id = -(counter_++);
        ClassRecord(id, &t.name, [&] { return Layout{t.name, false, {"value__"}, {{BinaryType::Primitive, Prim::Int32, {}}}}; });
        PutI32(out_, static_cast<int32_t>(v.i));
    }

    void PutStr(const Value& v) {
        out_.push_back(static_cast<char>(RecordType::BinaryObjectString));
        PutI32(out_, counter_++);
        // A string uses up a number and breaks a row of equal lookups: a new object A, a string,
        // then A again cost three numbers, though A keeps its id.
        last_ = {nullptr, -2};
        eng::nrbf::PutString(out_, v.s);
    }

    // One member value (never null runs: members are written one by one).
    void PutValue(const Type& t, const Value& v, const Where& where) {
        if (t.kind == Type::Primitive) return PutPrim(v, t.prim, where);
        if (t.kind == Type::Enum) return PutEnum(t, v, where);
        if (v.kind == Value::Null) { out_.push_back(static_cast<char>(RecordType::ObjectNull)); return; }
        if (t.kind == Type::String) {
            if (v.kind != Value::String) throw FormatError(where.Text() + ": expected a string");
            return PutStr(v);
        }
        if (v.kind != Value::Ref) throw FormatError(where.Text() + ": expected " + t.Describe());
        CheckObject(t, *v.ref, where);
        out_.push_back(static_cast<char>(RecordType::MemberReference));
        PutI32(out_, Lookup({v.ref.get(), 0}, {Pending::Obj, v.ref.get(), nullptr, 0}));
    }

    static void CheckObject(const Type& t, const Object& o, const Where& where) {
        bool ok = false;
        switch (t.kind) {
            case Type::Class: ok = o.kind == Object::Class && o.cls && t.cls && t.cls->Accepts(o.cls->name); break;
            case Type::List: ok = o.kind == Object::List; break;
            case Type::Dictionary: ok = o.kind == Object::Dictionary; break;
            case Type::Array: ok = o.kind == Object::Array; break;
            default: break;
        }
        // Class objects are judged by Accepts. For the others the kind is not enough, since a list
        // of integers and a list of strings are both List, so their canonical names must match as
        // well.
        if (ok && t.kind != Type::Class) ok = o.type && o.type->CanonicalName() == t.CanonicalName();
        if (!ok) throw FormatError(where.Text() + ": the object is not a " + t.Describe());
    }

    void PutNullRun(int32_t n) {
        // Takes the shortest form: 1 null is one byte, 2 to 255 take two bytes, 256 or more take
        // five. n must be at least 1, because Parser refuses a run of 0.
        if (n == 1) {
            out_.push_back(static_cast<char>(RecordType::ObjectNull));
        } else if (n < 256) {
            out_.push_back(static_cast<char>(RecordType::ObjectNullMultiple256));
            out_.push_back(static_cast<char>(n));
        } else {
            out_.push_back(static_cast<char>(RecordType::ObjectNullMultiple));
            PutI32(out_, n);
        }
    }

    // An array record of `length` elements: `items` first, then nulls.
    void ArrayRecord(int32_t id, const Type& elem, const std::vector<Value>& items, int32_t length) {
        if (elem.kind == Type::Primitive) {
            out_.push_back(static_cast<char>(RecordType::ArraySinglePrimitive));
            PutI32(out_, id);
            PutI32(out_, length);
            out_.push_back(static_cast<char>(elem.prim));
            for (const auto& v : items) PutPrim(v, elem.prim, Where{nullptr, 0, "array element"});
            // Primitive elements have no null form, so room beyond the items is filled with
            // default values: a list of 3 integers with capacity 4 writes its 3 values and one
            // default.
            Value zero = DefaultValue(elem);
            for (int32_t i = static_cast<int32_t>(items.size()); i < length; ++i) PutPrim(zero, elem.prim, Where{nullptr, 0, "array element"});
            return;
        }
        if (elem.kind == Type::String) {
            out_.push_back(static_cast<char>(RecordType::ArraySingleString));
            PutI32(out_, id);
            PutI32(out_, length);
        } else {
            TypeInfo ti = InfoOf(elem);
            if (ti.bt == BinaryType::Class) Lib();
            out_.push_back(static_cast<char>(RecordType::BinaryArray));
            PutI32(out_, id);
            out_.push_back(0);  // single-dimensional
            PutI32(out_, 1);
            PutI32(out_, length);
            out_.push_back(static_cast<char>(ti.bt));
            PutTypeExtra(ti);
        }
        // Nulls are only counted here, and go out as one run when a value follows or the array
        // ends. For an array of class objects, the items null, null, X with a length of 6 give a
        // run of 2, X, and a run of 3 for the unused room.
        int32_t nulls = 0;
        for (const auto& v : items) {
            if (v.kind == Value::Null && elem.kind != Type::Enum) { ++nulls; continue; }
            if (nulls) { PutNullRun(nulls); nulls = 0; }
            PutValue(elem, v, Where{nullptr, 0, "array element"});
        }
        nulls += length - static_cast<int32_t>(items.size());
        if (nulls) PutNullRun(nulls);
    }

    void WritePending(const Pending& p) {
        switch (p.kind) {
            case Pending::Obj: return WriteObject(p.id, *p.obj);
            case Pending::Items: {
                const Object& list = *p.obj;
                ArrayRecord(p.id, *list.type->elem, list.items, ListCapacity(list));
                return;
            }
            case Pending::EmptyItems: return ArrayRecord(p.id, *p.type, {}, 0);
            case Pending::Comparer: {
                std::string name = ComparerName(*p.type);
                return ClassRecord(p.id, Key(name), [&] { return Layout{name, true, {}, {}}; });
            }
            case Pending::Pairs: return WritePairs(p.id, *p.obj);
        }
    }

    static int32_t ListCapacity(const Object& list) {
        int32_t size = static_cast<int32_t>(list.items.size());
        // A negative capacity means that none is set, and the default for the size is used.
        int32_t cap = list.capacity >= 0 ? list.capacity : DefaultListCapacity(size);
        if (cap < size) throw FormatError("a list's capacity is below its size");
        return cap;
    }

    void WriteObject(int32_t id, const Object& o) {
        switch (o.kind) {
            case Object::Class: {
                const ClassInfo& c = *o.cls;
                if (o.fields.size() != c.members.size())
                    throw FormatError("object of " + c.name + " has " + std::to_string(o.fields.size()) + " values for " +
                                      std::to_string(c.members.size()) + " members");
                ClassRecord(id, &c, [&] {
                    Layout l{c.name, false, {}, {}};
                    for (const auto& m : c.members) { l.names.push_back(m.name); l.types.push_back(InfoOf(*m.type)); }
                    return l;
                });
                for (size_t i = 0; i < c.members.size(); ++i) PutValue(*c.members[i].type, o.fields[i], {&c, i});
                return;
            }
            case Object::List: {
                const Type& elem = *o.type->elem;
                ClassRecord(id, Key(o.type->CanonicalName()), [&] {
                    TypeP arrayType = Type::ArrayOf(o.type->elem);
                    return Layout{o.type->RecordName(), true, {"_items", "_size", "_version"},
                                  {InfoOf(*arrayType), {BinaryType::Primitive, Prim::Int32, {}}, {BinaryType::Primitive, Prim::Int32, {}}}};
                });
                // Capacity, not size, decides what _items points at. With capacity 0 it is the one
                // empty array shared by lists of this element type; otherwise it is an array of
                // the list's own, written later from the queue. A list with no items but a
                // capacity of 4 thus gets an array of length 4.
                int32_t cap = ListCapacity(o);
                out_.push_back(static_cast<char>(RecordType::MemberReference));
                if (cap == 0)  // every empty list of one element type shares the runtime's empty array
                    PutI32(out_, LookupNamed(elem.CanonicalName() + "[]", {Pending::EmptyItems, nullptr, o.type->elem, 0}));
                else
                    PutI32(out_, Lookup({&o, 1}, {Pending::Items, &o, nullptr, 0}));
                int32_t size = static_cast<int32_t>(o.items.size());
                PutI32(out_, size);
                PutI32(out_, o.version >= 0 ? o.version : size);
                return;
            }
            case Object::Dictionary: {
                const Type& t = *o.type;
                int32_t count = static_cast<int32_t>(o.entries.size());
                int32_t hash = o.hashSize >= 0 ? o.hashSize : DefaultHashSize(count);
                // Without buckets there is no KeyValuePairs member, so the record has three
                // members instead of four. A dictionary with a hash size above 0 but no entries
                // still has the fourth, pointing at an array of length 0.
                bool pairs = hash > 0;
                if (!pairs && count > 0) throw FormatError("a dictionary with entries needs buckets");
                // The two shapes need separate keys. With a shared key, a ClassWithId record could
                // point at a layout with the wrong number of members.
                ClassRecord(id, Key(t.CanonicalName() + (pairs ? "#4" : "#3")), [&] {
                    Layout l{t.RecordName(), true, {"Version", "Comparer", "HashSize"},
                             {{BinaryType::Primitive, Prim::Int32, {}},
                              {BinaryType::SystemClass, Prim::Int32, ComparerName(*t.key)},
                              {BinaryType::Primitive, Prim::Int32, {}}}};
                    if (pairs) {
                        l.names.push_back("KeyValuePairs");
                        l.types.push_back({BinaryType::SystemClass, Prim::Int32, PairNames(t).first + "[]"});
                    }
                    return l;
                });
                PutI32(out_, o.version >= 0 ? o.version : count);
                out_.push_back(static_cast<char>(RecordType::MemberReference));
                PutI32(out_, LookupNamed("cmp:" + t.key->CanonicalName(), {Pending::Comparer, nullptr, t.key, 0}));
                PutI32(out_, hash);
                if (pairs) {
                    out_.push_back(static_cast<char>(RecordType::MemberReference));
                    PutI32(out_, Lookup({&o, 2}, {Pending::Pairs, &o, nullptr, 0}));
                }
                return;
            }
            case Object::Array:
                return ArrayRecord(id, *o.type->elem, o.items, static_cast<int32_t>(o.items.size()));
        }
    }

    void WritePairs(int32_t id, const Object& dict) {
        const Type& t = *dict.type;
        const auto& names = PairNames(t);  // not a structured binding: the lambda below captures it
        const std::string& kvp = names.first;
        const void* key = names.second;
        out_.push_back(static_cast<char>(RecordType::BinaryArray));
        PutI32(out_, id);
        out_.push_back(0);
        PutI32(out_, 1);
        PutI32(out_, static_cast<int32_t>(dict.entries.size()));
        out_.push_back(static_cast<char>(BinaryType::SystemClass));
        eng::nrbf::PutString(out_, kvp);
        // Pairs are written in place with negated ids and never enter ids_. With the counter at 9
        // the first pair is -9, a string key takes 10, and an object value met for the first time
        // takes 11.
        for (const auto& [k, v] : dict.entries) {
            if (k.kind == Value::Null) throw FormatError("a dictionary key is null");
            ClassRecord(-(counter_++), key, [&] { return Layout{kvp, true, {"key", "value"}, {InfoOf(*t.key), InfoOf(*t.elem)}}; });
            PutValue(*t.key, k, {nullptr, 0, "dictionary key"});
            PutValue(*t.elem, v, {nullptr, 0, "dictionary value"});
        }
    }
};

}  // namespace

// Makes a new Writer per call, so numbering starts at 1 again. A failure throws, and no partial
// output is returned.
std::string Write(const ObjectP& root) { return Writer().Run(root); }

}  // namespace eng::nrbf
