#pragma once
// The value model of our MS-NRBF serializer: declared types, class descriptions and a graph of
// values. The writer turns a graph into the bytes a .NET binary formatter writes for the same
// objects; the reader turns such bytes back into a graph.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::nrbf {

// The game's own library, as recorded in every stream we write.
inline constexpr const char* kLibraryName = "Chalkdust, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kCorlibName = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Primitive type codes as the format numbers them.
enum class Prim : uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};
const char* PrimSystemName(Prim p);  // "System.Int32"...
int PrimSize(Prim p);                // bytes on the wire; 0 for an unknown code
bool IsKnownPrim(uint8_t code);

struct ClassInfo;
struct Type;
using TypeP = std::shared_ptr<const Type>;

// A declared type: what a member, a list element or a dictionary key holds.
struct Type {
    enum Kind { Primitive, String, Class, Enum, List, Dictionary, Array };
    Kind kind = Primitive;
    Prim prim = Prim::Int32;                 // Primitive
    std::string name;                        // Class, Enum: plain name in the game's library
    std::shared_ptr<const ClassInfo> cls;    // Class (may be filled in after the Type is made)
    TypeP elem;                              // List, Array: element; Dictionary: value
    TypeP key;                               // Dictionary: key
    // Enum: whether a value is one of its members (none: any int32 is taken).
    bool (*isMember)(int32_t) = nullptr;

    static TypeP Of(Prim p);
    static TypeP Str();
    static TypeP EnumOf(const std::string& name, bool (*isMember)(int32_t) = nullptr);
    static TypeP ClassOf(std::shared_ptr<const ClassInfo> cls);
    static TypeP ListOf(TypeP elem);
    static TypeP ArrayOf(TypeP elem);
    static TypeP DictOf(TypeP key, TypeP value);

    bool IsReference() const { return kind == Class || kind == List || kind == Dictionary || kind == Array; }
    // The type's full name, as a class record or a generic argument names it:
    // withAssembly adds ", <library>" (generic arguments always carry theirs).
    std::string FullName(bool withAssembly) const;
    // The same name with every library name left out: what two streams must agree on.
    const std::string& CanonicalName() const;
    const std::string& RecordName() const;  // FullName(false), kept

private:
    mutable std::string canonical_, record_;

public:
    std::string Describe() const;  // for error messages: "int32", "List<Letter>"...
};

struct Member {
    std::string name;
    TypeP type;
};

// One record class of the game: its name and its members in order.
struct ClassInfo {
    std::string name;
    std::vector<Member> members;
    // Classes derived from this one: a member declared as this class may hold an object of any
    // of them, written under its own class name with its own members.
    std::vector<std::shared_ptr<const ClassInfo>> derived;
    int IndexOf(const std::string& member) const;
    // The class named `name` when it is this one or derives from it (directly or further down);
    // nullptr otherwise. `self` is this class's own pointer.
    std::shared_ptr<const ClassInfo> Accepting(const std::shared_ptr<const ClassInfo>& self, std::string_view name) const;
    bool Accepts(std::string_view name) const;
};
using ClassInfoP = std::shared_ptr<ClassInfo>;

struct Object;
using ObjectP = std::shared_ptr<Object>;

// One value: null, a primitive (enums are their int32), a string or a reference to an object.
struct Value {
    enum Kind { Null, Prim, String, Ref };
    Kind kind = Null;
    nrbf::Prim prim = nrbf::Prim::Int32;
    union {
        int64_t i;
        uint64_t u;
        double d;
        float f;
        bool b;
    };
    std::string s;
    ObjectP ref;

    Value() : i(0) {}
    static Value Int32(int32_t v) { Value x; x.kind = Prim; x.prim = nrbf::Prim::Int32; x.i = v; return x; }
    static Value Int64(int64_t v) { Value x; x.kind = Prim; x.prim = nrbf::Prim::Int64; x.i = v; return x; }
    static Value Single(float v) { Value x; x.kind = Prim; x.prim = nrbf::Prim::Single; x.i = 0; x.f = v; return x; }
    static Value Double(double v) { Value x; x.kind = Prim; x.prim = nrbf::Prim::Double; x.d = v; return x; }
    static Value Bool(bool v) { Value x; x.kind = Prim; x.prim = nrbf::Prim::Boolean; x.i = 0; x.b = v; return x; }
    static Value Text(std::string v) { Value x; x.kind = String; x.s = std::move(v); return x; }
    static Value Of(ObjectP o) { Value x; if (o) { x.kind = Ref; x.ref = std::move(o); } return x; }
    // A primitive of any kind from its integer or real value (what the JSON side gives).
    static Value PrimFromInt(nrbf::Prim p, int64_t v);
    static Value PrimFromReal(nrbf::Prim p, double v);
    int64_t AsInt() const;     // integer primitives and bool
    double AsReal() const;     // any primitive
    bool IsNull() const { return kind == Null; }
};
bool operator==(const Value& a, const Value& b);  // deep for objects (graph shape, not ids)

// An object of the graph. Objects reached from two places are one Object.
struct Object {
    enum Kind { Class, List, Dictionary, Array };
    Kind kind = Class;
    std::shared_ptr<const ClassInfo> cls;  // Class
    TypeP type;                            // List, Dictionary, Array: the whole type
    std::vector<Value> fields;             // Class: one per member, in member order
    std::vector<Value> items;              // List (its first _size items), Array
    std::vector<std::pair<Value, Value>> entries;  // Dictionary, in stored order
    // What the runtime keeps beside the data. -1 means "as a list or dictionary filled one
    // item at a time would have it"; the reader fills in what the file held.
    int32_t capacity = -1;  // List: length of _items
    int32_t version = -1;   // List: _version; Dictionary: Version
    int32_t hashSize = -1;  // Dictionary: HashSize

    // Frees what only this object holds without a call per level, however deep the graph.
    ~Object();

    static ObjectP NewClass(std::shared_ptr<const ClassInfo> cls);  // fields default to zero/null
    static ObjectP NewList(TypeP elem);
    static ObjectP NewArray(TypeP elem);
    static ObjectP NewDict(TypeP key, TypeP value);
    Value& Field(const std::string& member);  // throws std::out_of_range for an unknown name
    const Value& Field(const std::string& member) const;
};

// A default value of a declared type: 0, false, null.
Value DefaultValue(const Type& t);

// A damaged or foreign stream, or a graph that cannot be written.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a list of `size` items filled one Add at a time holds: its array length and version.
int32_t DefaultListCapacity(int32_t size);
// The bucket count of a dictionary of `count` entries filled one insertion at a time.
int32_t DefaultHashSize(int32_t count);

}  // namespace eng::nrbf
