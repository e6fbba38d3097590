/*
 * Builds declared types and spells out their names, converts primitives between integers, reals
 * and their stored form, and creates, compares and frees graphs of values. A type's kind decides
 * both the text of its name and the default that a new object's field starts with; a class object
 * finds a field through the position of its member in the class description. Comparison walks two
 * graphs in step and remembers which objects it has paired, while destruction hands children to a
 * per-thread list instead of recursing. The last two functions replay the runtime's growth steps
 * to get the sizes a collection would have reached.
 */
#include "engine/nrbf/Model.h"

#include <cstring>
#include <set>

namespace eng::nrbf {

const char* PrimSystemName(Prim p) {
    switch (p) {
        case Prim::Boolean: return "System.Boolean";
        case Prim::Byte: return "System.Byte";
        case Prim::Char: return "System.Char";
        case Prim::Double: return "System.Double";
        case Prim::Int16: return "System.Int16";
        case Prim::Int32: return "System.Int32";
        case Prim::Int64: return "System.Int64";
        case Prim::SByte: return "System.SByte";
        case Prim::Single: return "System.Single";
        case Prim::UInt16: return "System.UInt16";
        case Prim::UInt32: return "System.UInt32";
        case Prim::UInt64: return "System.UInt64";
    }
    return "?";
}

int PrimSize(Prim p) {
    switch (p) {
        case Prim::Boolean: case Prim::Byte: case Prim::SByte: return 1;
        case Prim::Int16: case Prim::UInt16: return 2;
        case Prim::Int32: case Prim::UInt32: case Prim::Single: return 4;
        case Prim::Int64: case Prim::UInt64: case Prim::Double: return 8;
        case Prim::Char: return 0;  // a UTF-8 character of variable length; we never use it
    }
    return 0;
}

// Takes the raw byte so that a code can be checked before it is cast to Prim. Char (3) is refused
// although the enumeration has it, which leaves exactly the codes for which PrimSize gives a
// nonzero size.
bool IsKnownPrim(uint8_t c) {
    switch (c) {
        case 1: case 2: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 15: case 16: return true;
        default: return false;
    }
}

TypeP Type::Of(Prim p) { auto t = std::make_shared<Type>(); t->kind = Primitive; t->prim = p; return t; }
// One shared instance, made at the first call; the other factories make a new Type each time, so
// types are to be compared by name and not by pointer.
TypeP Type::Str() { static TypeP s = [] { auto t = std::make_shared<Type>(); t->kind = String; return t; }(); return s; }
TypeP Type::EnumOf(const std::string& name, bool (*isMember)(int32_t)) {
    auto t = std::make_shared<Type>(); t->kind = Enum; t->name = name; t->isMember = isMember; return t;
}
TypeP Type::ClassOf(std::shared_ptr<const ClassInfo> cls) {
    // The name is copied before `cls` is moved away, so `cls` must be non-null and already named
    // here; a later renaming of the class does not reach this type.
    auto t = std::make_shared<Type>(); t->kind = Class; t->name = cls->name; t->cls = std::move(cls); return t;
}
TypeP Type::ListOf(TypeP elem) { auto t = std::make_shared<Type>(); t->kind = List; t->elem = std::move(elem); return t; }
TypeP Type::ArrayOf(TypeP elem) { auto t = std::make_shared<Type>(); t->kind = Array; t->elem = std::move(elem); return t; }
TypeP Type::DictOf(TypeP key, TypeP value) {
    auto t = std::make_shared<Type>(); t->kind = Dictionary; t->key = std::move(key); t->elem = std::move(value); return t;
}

namespace {
bool IsSystem(const Type& t) {
    // An array belongs to the library of its element, whereas a list or dictionary is the
    // runtime's own whatever it holds.
    if (t.kind == Type::Array) return IsSystem(*t.elem);
    return t.kind == Type::Primitive || t.kind == Type::String || t.kind == Type::List || t.kind == Type::Dictionary;
}
std::string Name(const Type& t, bool withAssembly, bool canonical);
// Supplies the inner pair of brackets around one generic argument and recurses through Name.
// Unless the canonical form is asked for, the argument carries its library even when the outer
// name does not.
std::string Arg(const Type& t, bool canonical) {
    if (canonical) return "[" + Name(t, false, true) + "]";
    return "[" + Name(t, true, false) + "]";
}
// A list of int32 without its library becomes System.Collections.Generic.List`1[[System.Int32,
// mscorlib, ...]], and in canonical form System.Collections.Generic.List`1[[System.Int32]].
std::string Name(const Type& t, bool withAssembly, bool canonical) {
    std::string n;
    switch (t.kind) {
        case Type::Primitive: n = PrimSystemName(t.prim); break;
        case Type::String: n = "System.String"; break;
        case Type::Class: case Type::Enum: n = t.name; break;
        case Type::List: n = "System.Collections.Generic.List`1[" + Arg(*t.elem, canonical) + "]"; break;
        case Type::Dictionary:
            n = "System.Collections.Generic.Dictionary`2[" + Arg(*t.key, canonical) + "," + Arg(*t.elem, canonical) + "]";
            break;
        // The element is named without its library because the library belongs after the "[]"; it
        // is added once, below, for the whole array.
        case Type::Array: n = Name(*t.elem, false, canonical) + "[]"; break;
    }
    if (withAssembly) n += std::string(", ") + (IsSystem(t) ? kCorlibName : kLibraryName);
    return n;
}
}  // namespace

std::string Type::FullName(bool withAssembly) const { return Name(*this, withAssembly, false); }
const std::string& Type::CanonicalName() const {
    // An empty string means "not built yet". The first call fixes the text, so the type must have
    // its final contents by then; the reference returned lives as long as the Type. RecordName
    // works the same way.
    if (canonical_.empty()) canonical_ = Name(*this, false, true);
    return canonical_;
}
const std::string& Type::RecordName() const {
    if (record_.empty()) record_ = Name(*this, false, false);
    return record_;
}

std::string Type::Describe() const {
    switch (kind) {
        case Primitive:
            switch (prim) {
                case Prim::Int32: return "int32";
                case Prim::Single: return "real32";
                case Prim::Boolean: return "bool";
                case Prim::Int64: return "int64";
                case Prim::Double: return "double";
                default: return PrimSystemName(prim);
            }
        case String: return "string";
        case Class: case Enum: return name;
        case List: return "List<" + elem->Describe() + ">";
        case Dictionary: return "Dictionary<" + key->Describe() + "," + elem->Describe() + ">";
        case Array: return elem->Describe() + "[]";
    }
    return "?";
}

// Searches depth first and returns the first match. `self` is passed along because a class holds
// no pointer to itself, and each step down hands over the child's own pointer. The `derived` links
// must not form a cycle, or a name that is not found would never end the search.
std::shared_ptr<const ClassInfo> ClassInfo::Accepting(const std::shared_ptr<const ClassInfo>& self, std::string_view n) const {
    if (n == name) return self;
    for (const auto& d : derived)
        if (auto found = d->Accepting(d, n)) return found;
    return nullptr;
}

bool ClassInfo::Accepts(std::string_view n) const {
    if (n == name) return true;
    for (const auto& d : derived)
        if (d->Accepts(n)) return true;
    return false;
}

// The index also serves as the position in Object::fields, which NewClass fills in the same order.
int ClassInfo::IndexOf(const std::string& member) const {
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

Value Value::PrimFromInt(nrbf::Prim p, int64_t v) {
    Value x; x.kind = Prim; x.prim = p;
    switch (p) {
        case nrbf::Prim::Boolean: x.b = v != 0; break;
        case nrbf::Prim::Single: x.f = static_cast<float>(v); break;
        case nrbf::Prim::Double: x.d = static_cast<double>(v); break;
        // Integers are stored whole, not narrowed to the width of `p`: 300 given for a Byte stays
        // 300. For UInt64 the same bits are read back through `u`.
        default: x.i = v; break;
    }
    return x;
}

Value Value::PrimFromReal(nrbf::Prim p, double v) {
    if (p == nrbf::Prim::Single) return Single(static_cast<float>(v));
    if (p == nrbf::Prim::Double) return Double(v);
    // The fraction is cut off toward zero, 2.7 giving 2; the real must lie within the int64 range
    // for the cast to be defined.
    return PrimFromInt(p, static_cast<int64_t>(v));
}

int64_t Value::AsInt() const {
    if (kind != Prim) return 0;
    switch (prim) {
        case nrbf::Prim::Boolean: return b ? 1 : 0;
        case nrbf::Prim::Single: return static_cast<int64_t>(f);
        case nrbf::Prim::Double: return static_cast<int64_t>(d);
        default: return i;
    }
}

double Value::AsReal() const {
    if (kind != Prim) return 0;
    if (prim == nrbf::Prim::Single) return f;
    if (prim == nrbf::Prim::Double) return d;
    // Read as unsigned, since a value above the int64 maximum would come out negative through
    // AsInt.
    if (prim == nrbf::Prim::UInt64) return static_cast<double>(u);
    return static_cast<double>(AsInt());
}

namespace {
bool PrimEqual(const Value& a, const Value& b) {
    if (a.prim != b.prim) return false;
    switch (a.prim) {
        case Prim::Boolean: return a.b == b.b;
        // Reals are compared by their bits: a NaN equals a NaN of the same bits, while 0.0 and
        // -0.0 differ.
        case Prim::Single: return std::memcmp(&a.f, &b.f, sizeof(float)) == 0;
        case Prim::Double: return std::memcmp(&a.d, &b.d, sizeof(double)) == 0;
        default: return a.i == b.i;
    }
}

// Compares two graphs: same shape, same values, and the same sharing (a pair of objects met
// once is assumed equal while it is being compared, which also ends cycles).
struct Comparer {
    std::map<const Object*, const Object*> pairs;
    bool Eq(const Value& a, const Value& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Value::Null: return true;
            case Value::Prim: return PrimEqual(a, b);
            case Value::String: return a.s == b.s;
            case Value::Ref: return Eq(*a.ref, *b.ref);
        }
        return false;
    }
    bool Eq(const Object& a, const Object& b) {
        auto it = pairs.find(&a);
        // An object of the first graph met again must face the same partner as before. The pair is
        // recorded before the contents are compared, so a cycle comes back to this line and stops.
        if (it != pairs.end()) return it->second == &b;
        pairs[&a] = &b;
        if (a.kind != b.kind) return false;
        if (a.kind == Object::Class) {
            if (!a.cls || !b.cls || a.cls->name != b.cls->name || a.fields.size() != b.fields.size()) return false;
        } else if (a.type->CanonicalName() != b.type->CanonicalName()) {
            return false;
        }
        // Capacity, version and hash size take no part, so graphs differing in these alone are
        // equal. Dictionary entries are compared in stored order.
        if (a.fields.size() != b.fields.size() || a.items.size() != b.items.size() || a.entries.size() != b.entries.size())
            return false;
        for (size_t i = 0; i < a.fields.size(); ++i) if (!Eq(a.fields[i], b.fields[i])) return false;
        for (size_t i = 0; i < a.items.size(); ++i) if (!Eq(a.items[i], b.items[i])) return false;
        for (size_t i = 0; i < a.entries.size(); ++i)
            if (!Eq(a.entries[i].first, b.entries[i].first) || !Eq(a.entries[i].second, b.entries[i].second)) return false;
        return true;
    }
};
}  // namespace

// A new Comparer for each call, so pairs from one comparison cannot affect the next.
bool operator==(const Value& a, const Value& b) { return Comparer{}.Eq(a, b); }

Value DefaultValue(const Type& t) {
    switch (t.kind) {
        case Type::Primitive: return Value::PrimFromInt(t.prim, 0);
        // An enumeration starts at 0 without asking isMember whether 0 is one of its members.
        case Type::Enum: return Value::Int32(0);
        default: return Value();
    }
}

namespace {
// The objects let go of by the destructor running on this thread, when one is running.
thread_local std::vector<ObjectP>* tLetGo = nullptr;

void LetGoOfChildren(Object& o, std::vector<ObjectP>& out) {
    // Moving the reference out leaves the value empty, so that destroying the member vectors
    // afterwards releases nothing and does not recurse.
    auto take = [&](Value& v) { if (v.ref) out.push_back(std::move(v.ref)); };
    for (Value& v : o.fields) take(v);
    for (Value& v : o.items) take(v);
    for (auto& [k, v] : o.entries) { take(k); take(v); }
}
}  // namespace

// The outermost destructor keeps a list of the objects let go of and drops them one at a time;
// an object freed meanwhile only adds its own to that list. A chain of any length is freed in
// one loop, and an object held from elsewhere just loses one owner.
Object::~Object() {
    if (tLetGo) {
        LetGoOfChildren(*this, *tLetGo);
        return;
    }
    std::vector<ObjectP> letGo;
    LetGoOfChildren(*this, letGo);
    if (letGo.empty()) return;
    tLetGo = &letGo;
    while (!letGo.empty()) {
        // Taken off the list before it is released: the release may run another destructor that
        // appends to `letGo` and moves its storage.
        ObjectP o = std::move(letGo.back());
        letGo.pop_back();
        o.reset();
    }
    // Must be cleared before `letGo` goes out of scope, or the next destructor on this thread
    // would append to a dead list.
    tLetGo = nullptr;
}

ObjectP Object::NewClass(std::shared_ptr<const ClassInfo> cls) {
    auto o = std::make_shared<Object>();
    o->kind = Class;
    for (const auto& m : cls->members) o->fields.push_back(DefaultValue(*m.type));
    o->cls = std::move(cls);
    return o;
}
ObjectP Object::NewList(TypeP elem) { auto o = std::make_shared<Object>(); o->kind = List; o->type = Type::ListOf(std::move(elem)); return o; }
ObjectP Object::NewArray(TypeP elem) { auto o = std::make_shared<Object>(); o->kind = Array; o->type = Type::ArrayOf(std::move(elem)); return o; }
ObjectP Object::NewDict(TypeP key, TypeP value) {
    auto o = std::make_shared<Object>(); o->kind = Dictionary; o->type = Type::DictOf(std::move(key), std::move(value)); return o;
}

Value& Object::Field(const std::string& member) {
    // An object without a class, such as a list, takes the same path as an unknown member and
    // throws.
    int i = cls ? cls->IndexOf(member) : -1;
    if (i < 0) throw std::out_of_range("no member " + member);
    return fields[static_cast<size_t>(i)];
}
const Value& Object::Field(const std::string& member) const { return const_cast<Object*>(this)->Field(member); }

// Doubles from 4 until the items fit: 4 items give 4, 5 give 8, 9 give 16.
int32_t DefaultListCapacity(int32_t size) {
    if (size <= 0) return 0;
    int64_t c = 4;
    while (c < size) c *= 2;
    return static_cast<int32_t>(c);
}

int32_t DefaultHashSize(int32_t count) {
    // The runtime starts with 3 buckets at the first insertion and, whenever the entries are
    // full, grows to the smallest prime of its table that is at least twice the count.
    static const int32_t primes[] = {3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353,
                                     431, 521, 631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861,
                                     5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023, 25229, 30293, 36353, 43627,
                                     52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371,
                                     324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263};
    if (count <= 0) return 0;
    auto prime = [&](int64_t min) -> int64_t {
        for (int32_t p : primes) if (p >= min) return p;
        // Setting the lowest bit starts the search at an odd number, so trying odd divisors is
        // enough.
        for (int64_t c = min | 1;; c += 2) {  // beyond the table: the next odd prime
            bool isPrime = true;
            for (int64_t d = 3; d * d <= c; d += 2) if (c % d == 0) { isPrime = false; break; }
            if (isPrime) return c;
        }
    };
    // Growth happens when one more entry than `size` arrives, so 3 entries keep 3 buckets, 4 lead
    // to 7 (the first prime from 6 up) and 8 to 17 (from 14 up). The steps must be replayed in
    // turn, as the result depends on the sizes passed through.
    int64_t size = 3;
    while (size < count) size = prime(2 * size);
    return static_cast<int32_t>(size);
}

}  // namespace eng::nrbf
