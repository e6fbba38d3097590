#pragma once
// The reader's own pieces (included by Reader.cpp only): the records of a stream as the first
// pass parses them, the storage they live in and the table of their ids.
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

namespace eng::nrbf::reading {

inline const char* RecordName(uint8_t rt) {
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
inline std::string Canonical(std::string_view name) {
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

}  // namespace eng::nrbf::reading
