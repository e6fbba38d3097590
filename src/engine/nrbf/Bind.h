#pragma once
// Binding C++ record structs to the value model. A record class names itself and lists its
// members once; that one list serves for writing, for reading and for the declared types the
// strict reader checks a file against:
//
//   enum class Side : int32_t { 左 = 0, 右 = 1 };
//   CHALKDUST_NRBF_ENUM(Side, "Side");
//
//   struct Note {
//       static constexpr const char* kRecordName = "Note";
//       std::string Writer;
//       std::shared_ptr<Reply> reply;   // objects by shared ownership: identity survives
//       bool IsReply = false;
//       template <class V> void Members(V& v) { v("Writer", Writer); v("reply", reply); v("IsReply", IsReply); }
//   };
//
// Member types: int32_t, float, bool, int64_t, double, std::string (null reads as ""),
// NullableString (keeps null), enumerations declared with CHALKDUST_NRBF_ENUM,
// std::shared_ptr<Record> (may be null; one object however often it is reached), a Record held
// by value (never null and never shared: a file that holds null there is refused),
// std::vector<X> (a List<X>), std::map<K, V> (a Dictionary<K, V>, written in key order),
// OrderedDict<K, V> (a Dictionary<K, V> that keeps the order of the file, which is the order the
// runtime enumerates), or any insertion-ordered dictionary class with `Entry`, `Add` and
// `clear` (a key met twice in a file is refused).
#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Files.h"
#include "engine/nrbf/Codec.h"

namespace eng::nrbf {

using NullableString = std::optional<std::string>;
template <class K, class V>
using OrderedDict = std::vector<std::pair<K, V>>;

// Declares the file name of an enumeration (found by argument-dependent lookup). When the
// enumeration's namespace also has `EnumName(value)`, naming its members and giving an empty
// name for any other value (the game's name tables do), the reader refuses a value that is no
// member; without it any int32 is read.
#define CHALKDUST_NRBF_ENUM(Enum, Name) \
    [[maybe_unused]] inline const char* NrbfEnumName(const Enum*) { return Name; }

template <class T>
concept RecordClass = requires(T& t) {
    { T::kRecordName } -> std::convertible_to<const char*>;
};

// The record classes derived from a record class T, which a member declared as
// std::shared_ptr<T> may hold; each is written under its own name with its own members (its own
// first, then T's, as the runtime lists them). T needs a virtual destructor. Specialise it where
// the derived classes are declared, in a header that T's own header includes at its end, so that
// every use of T sees it:
//
//   template <> struct eng::nrbf::DerivedRecords<Note> { using type = std::tuple<SignedNote>; };
template <class T>
struct DerivedRecords {
    using type = std::tuple<>;
};

template <RecordClass T>
std::shared_ptr<const ClassInfo> ClassInfoOf();

namespace detail {
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K; using Value = V; static constexpr bool kOrdered = false;
};
template <class K, class V, class A> struct IsMap<std::vector<std::pair<K, V>, A>> : std::true_type {
    using Key = K; using Value = V; static constexpr bool kOrdered = true;
};
// An insertion-ordered dictionary class of the game: Entry is its pair, Add refuses a key it holds.
template <class T>
concept AddDictionary = requires(T& t, typename T::Entry e) {
    typename T::Entry::first_type;
    typename T::Entry::second_type;
    { t.Add(e.first, e.second) } -> std::convertible_to<bool>;
    t.clear();
};
template <class T>
    requires AddDictionary<T>
struct IsMap<T> : std::true_type {
    using Key = typename T::Entry::first_type; using Value = typename T::Entry::second_type; static constexpr bool kOrdered = true;
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::bool_constant<!IsMap<std::vector<T, A>>::value> { using Element = T; };
template <class> inline constexpr bool kAlwaysFalse = false;

// Whether a value is a member of enumeration E, when E's namespace can tell (see above).
template <class E>
bool (*MemberTest())(int32_t) {
    if constexpr (requires(E e) { { EnumName(e) } -> std::convertible_to<std::string_view>; })
        return [](int32_t v) { return !std::string_view(EnumName(static_cast<E>(v))).empty(); };
    else
        return nullptr;
}
}  // namespace detail

template <class M>
TypeP MakeTypeOf();

// One Type per C++ member type (so that its names are worked out once).
template <class M>
TypeP TypeOf() {
    static TypeP made;
    if (!made) {
        TypeP t = MakeTypeOf<M>();
        if (!made) made = t;  // a record that reaches itself may have made it meanwhile
    }
    return made;
}

template <class M>
TypeP MakeTypeOf() {
    using namespace detail;
    if constexpr (std::is_same_v<M, int32_t>) return Type::Of(Prim::Int32);
    else if constexpr (std::is_same_v<M, float>) return Type::Of(Prim::Single);
    else if constexpr (std::is_same_v<M, bool>) return Type::Of(Prim::Boolean);
    else if constexpr (std::is_same_v<M, int64_t>) return Type::Of(Prim::Int64);
    else if constexpr (std::is_same_v<M, double>) return Type::Of(Prim::Double);
    else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, NullableString>) return Type::Str();
    else if constexpr (std::is_enum_v<M>) return Type::EnumOf(NrbfEnumName(static_cast<const M*>(nullptr)), MemberTest<M>());
    else if constexpr (IsSharedPtr<M>::value) return Type::ClassOf(ClassInfoOf<typename IsSharedPtr<M>::Element>());
    else if constexpr (RecordClass<M>) return Type::ClassOf(ClassInfoOf<M>());
    else if constexpr (IsVector<M>::value) return Type::ListOf(TypeOf<typename IsVector<M>::Element>());
    else if constexpr (IsMap<M>::value) return Type::DictOf(TypeOf<typename IsMap<M>::Key>(), TypeOf<typename IsMap<M>::Value>());
    else static_assert(kAlwaysFalse<M>, "this member type has no place in a save record");
}

namespace detail {
template <class Tuple> struct PointerTuple;
template <class... S> struct PointerTuple<std::tuple<S...>> { using type = std::tuple<S*...>; };
// DerivedRecords<T> as a tuple of null pointers, one per derived class, to walk over.
template <class T> typename PointerTuple<typename DerivedRecords<T>::type>::type DerivedPointers() { return {}; }
}  // namespace detail

template <RecordClass T>
void AddDerived(ClassInfo& info) {
    std::apply([&](auto*... d) { (info.derived.push_back(ClassInfoOf<std::remove_pointer_t<decltype(d)>>()), ...); },
               detail::DerivedPointers<T>());
}

// The description of a record class, made once from its member list.
namespace detail {
struct Collect {
    ClassInfo* c;
    template <class M> void operator()(const char* name, M&) { c->members.push_back({name, TypeOf<M>()}); }
};
}  // namespace detail

template <RecordClass T>
std::shared_ptr<const ClassInfo> ClassInfoOf() {
    static ClassInfoP info;
    if (!info) {
        info = std::make_shared<ClassInfo>();
        info->name = T::kRecordName;
        detail::Collect collect{info.get()};
        T probe{};
        probe.Members(collect);
        AddDerived<T>(*info);
    }
    return info;
}

// Record structs -> value model. One Object per shared record, however often it is reached.
class Encoder {
    struct Put {
        Encoder* e;
        Object* o;
        size_t i = 0;
        template <class M> void operator()(const char*, M& m) { o->fields[i++] = e->Encode(m); }
    };

public:
    template <RecordClass T>
    ObjectP Root(const T& root) {
        auto o = Object::NewClass(ClassInfoOf<T>());
        FillFields(const_cast<T&>(root), *o);
        return o;
    }

    template <class M>
    Value Encode(const M& m) {
        using namespace detail;
        if constexpr (std::is_same_v<M, int32_t>) return Value::Int32(m);
        else if constexpr (std::is_same_v<M, float>) return Value::Single(m);
        else if constexpr (std::is_same_v<M, bool>) return Value::Bool(m);
        else if constexpr (std::is_same_v<M, int64_t>) return Value::Int64(m);
        else if constexpr (std::is_same_v<M, double>) return Value::Double(m);
        else if constexpr (std::is_same_v<M, std::string>) return Value::Text(m);
        else if constexpr (std::is_same_v<M, NullableString>) return m ? Value::Text(*m) : Value();
        else if constexpr (std::is_enum_v<M>) return Value::Int32(static_cast<int32_t>(m));
        else if constexpr (IsSharedPtr<M>::value) {
            if (!m) return Value();
            auto it = seen_.find(m.get());
            if (it != seen_.end()) return Value::Of(it->second);
            using T = typename IsSharedPtr<M>::Element;
            ObjectP o;
            // An object of a derived class is written as that class.
            std::apply([&](auto*... d) { (void)(... || AsDerived(*m, o, d)); }, detail::DerivedPointers<T>());
            if (o) return Value::Of(o);
            o = Object::NewClass(ClassInfoOf<T>());
            seen_.emplace(m.get(), o);
            FillFields(*m, *o);
            return Value::Of(o);
        } else if constexpr (RecordClass<M>) {
            auto o = Object::NewClass(ClassInfoOf<M>());
            FillFields(const_cast<M&>(m), *o);
            return Value::Of(o);
        } else if constexpr (IsVector<M>::value) {
            auto o = Object::NewList(TypeOf<typename IsVector<M>::Element>());
            o->items.reserve(m.size());
            for (const auto& e : m) o->items.push_back(Encode(e));
            return Value::Of(o);
        } else if constexpr (IsMap<M>::value) {
            auto o = Object::NewDict(TypeOf<typename IsMap<M>::Key>(), TypeOf<typename IsMap<M>::Value>());
            for (const auto& [k, v] : m) o->entries.emplace_back(Encode(k), Encode(v));
            return Value::Of(o);
        } else {
            static_assert(kAlwaysFalse<M>, "this member type has no place in a save record");
        }
    }

private:
    std::unordered_map<const void*, ObjectP> seen_;

    template <class T>
    void FillFields(T& rec, Object& o) {
        Put put{this, &o};
        rec.Members(put);
    }

    template <class T, class S>
    bool AsDerived(const T& rec, ObjectP& o, S*) {
        auto* s = dynamic_cast<const S*>(&rec);
        if (!s) return false;
        o = Object::NewClass(ClassInfoOf<S>());
        seen_.emplace(&rec, o);
        FillFields(const_cast<S&>(*s), *o);
        return true;
    }
};

// Value model -> record structs. Objects met twice become one shared record.
class Decoder {
    struct Get {
        Decoder* d;
        const Object* o;
        size_t i = 0;
        template <class M> void operator()(const char*, M& m) { d->Decode(o->fields[i++], m); }
    };

public:
    // `budget` counts what is built: a list or record held by value is built again wherever the
    // file refers to it, so a small graph could otherwise make a great many records.
    explicit Decoder(int maxDepth = 256, BuildBudget budget = BuildBudget(0, ReadLimits{}))
        : maxDepth_(maxDepth), budget_(budget) {
        seen_.reserve(256);
    }

    template <RecordClass T>
    void Root(const Object& o, T& out) { FillRecord(o, out); }

    template <class M>
    void Decode(const Value& v, M& m) {
        using namespace detail;
        if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, NullableString>) {
            if (v.kind != Value::String) { m = M(); return; }
            budget_.Text(v.s.size());
            m = v.s;
        }
        else if constexpr (std::is_same_v<M, bool>) m = v.AsInt() != 0;
        else if constexpr (std::is_same_v<M, float>) m = v.kind == Value::Prim && v.prim == Prim::Single ? v.f : static_cast<float>(v.AsReal());
        else if constexpr (std::is_same_v<M, double>) m = v.AsReal();
        else if constexpr (std::is_integral_v<M>) m = static_cast<M>(v.AsInt());
        else if constexpr (std::is_enum_v<M>) m = static_cast<M>(v.AsInt());
        else if constexpr (IsSharedPtr<M>::value) {
            using T = typename IsSharedPtr<M>::Element;
            if (v.kind != Value::Ref) { m.reset(); return; }
            const Object* o = v.ref.get();
            if (o->kind != Object::Class || !o->cls || !ClassInfoOf<T>()->Accepts(o->cls->name))
                throw FormatError(std::string("expected an object of ") + T::kRecordName);
            auto it = seen_.find(o);
            if (it != seen_.end()) {
                // Records are held by shared ownership, so an object that reaches itself could
                // never be freed: such a graph is refused (the game's records have no cycles).
                if (std::find(filling_.begin(), filling_.end(), o) != filling_.end())
                    throw FormatError(std::string("an object of ") + T::kRecordName + " refers back to itself");
                m = std::static_pointer_cast<T>(it->second);
                return;
            }
            filling_.push_back(o);
            bool derived = false;
            std::apply([&](auto*... d) { derived = (... || AsDerived(*o, m, d)); }, detail::DerivedPointers<T>());
            if (!derived) {
                auto rec = std::make_shared<T>();
                seen_.emplace(o, std::shared_ptr<void>(rec));
                m = rec;
                FillRecord(*o, *rec);
            }
            filling_.pop_back();
        } else if constexpr (RecordClass<M>) {
            if (v.kind != Value::Ref) throw FormatError(std::string("a null where an object of ") + M::kRecordName + " is needed");
            const Object* o = v.ref.get();
            if (o->kind != Object::Class || !o->cls || o->cls->name != M::kRecordName)
                throw FormatError(std::string("expected an object of ") + M::kRecordName);
            m = M{};
            FillRecord(*o, m);
        } else if constexpr (IsVector<M>::value) {
            m.clear();
            if (v.kind != Value::Ref) return;
            if (v.ref->kind != Object::List && v.ref->kind != Object::Array) throw FormatError("expected a list");
            budget_.Spend(v.ref->items.size());
            m.resize(v.ref->items.size());
            for (size_t i = 0; i < m.size(); ++i) {
                typename IsVector<M>::Element e{};
                Decode(v.ref->items[i], e);
                m[i] = std::move(e);
            }
        } else if constexpr (IsMap<M>::value) {
            m.clear();
            if (v.kind != Value::Ref) return;
            if (v.ref->kind != Object::Dictionary) throw FormatError("expected a dictionary");
            budget_.Spend(2 * v.ref->entries.size());
            for (const auto& [kv, vv] : v.ref->entries) {
                typename IsMap<M>::Key k{};
                typename IsMap<M>::Value x{};
                Decode(kv, k);
                Decode(vv, x);
                if constexpr (AddDictionary<M>) {
                    if (!m.Add(k, std::move(x))) throw FormatError("a dictionary holds one key twice");
                } else if constexpr (IsMap<M>::kOrdered) m.emplace_back(std::move(k), std::move(x));
                else m.emplace(std::move(k), std::move(x));
            }
        } else {
            static_assert(kAlwaysFalse<M>, "this member type has no place in a save record");
        }
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<void>> seen_;
    std::vector<const Object*> filling_;  // the shared records being filled, outermost first
    int depth_ = 0;
    int maxDepth_;
    BuildBudget budget_;

    // An object of a class derived from T, made as that class and held as a T.
    template <class T, class S>
    bool AsDerived(const Object& o, std::shared_ptr<T>& m, S*) {
        if (o.cls->name != S::kRecordName) return false;
        auto rec = std::make_shared<S>();
        std::shared_ptr<T> base = rec;
        seen_.emplace(&o, std::shared_ptr<void>(base));
        m = base;
        FillRecord(o, *rec);
        return true;
    }

    template <class T>
    void FillRecord(const Object& o, T& rec) {
        if (++depth_ > maxDepth_) throw FormatError("the saved objects are nested too deeply");
        const auto& members = ClassInfoOf<T>()->members;
        if (o.fields.size() != members.size()) throw FormatError(std::string("wrong member count for ") + T::kRecordName);
        budget_.Spend(members.size());
        Get get{this, &o};
        rec.Members(get);
        --depth_;
    }
};

// Whole records to bytes and back. ReadRecord decodes and checks everything before it returns
// the new record; on a damaged stream, or when memory runs out on the way, it throws
// FormatError and nothing is made.
template <RecordClass T>
std::string WriteRecord(const T& root) {
    return Write(Encoder().Root(root));
}

template <RecordClass T>
std::shared_ptr<T> ReadRecord(std::string_view data, const ReadLimits& limits = {}) {
    ObjectP graph = Read(data, ClassInfoOf<T>(), limits);
    try {
        auto out = std::make_shared<T>();
        Decoder(limits.maxDepth, BuildBudget(data.size(), limits)).Root(*graph, *out);
        return out;
    } catch (const std::bad_alloc&) {
        throw FormatError("not enough memory to read the file");
    }
}

// The same through a file of the data folder ("/record.save"), written with the atomic
// replace: a failed write leaves the last good file. Both return false / nullptr and set
// *error on failure; a missing file reads as nullptr with *error "missing". A file larger than
// `maxBytes` is refused before it is read.
bool WriteDataFile(const std::string& name, const std::string& bytes, std::string* error,
                   const BeforeReplace& beforeReplace = {});
std::optional<std::string> ReadDataFile(const std::string& name, std::string* error, size_t maxBytes = ReadLimits{}.maxBytes);
// The same for any path: the size is checked before a byte is read.
std::optional<std::string> ReadStreamFile(const std::string& path, std::string* error, size_t maxBytes = ReadLimits{}.maxBytes);
// A watcher told of every data file WriteDataFile has written (its name and bytes), in order;
// the harness keeps copies of the saves through it. An empty function removes it.
using DataFileWatcher = std::function<void(const std::string& name, const std::string& bytes)>;
void WatchDataFileWrites(DataFileWatcher watcher);

template <RecordClass T>
bool SaveRecordFile(const std::string& name, const T& root, std::string* error = nullptr, const BeforeReplace& beforeReplace = {}) {
    std::string bytes;
    try {
        bytes = WriteRecord(root);
    } catch (const FormatError& e) {
        if (error) *error = e.what();
        return false;
    }
    return WriteDataFile(name, bytes, error, beforeReplace);
}

template <RecordClass T>
std::shared_ptr<T> LoadRecordFile(const std::string& name, std::string* error = nullptr) {
    try {
        auto bytes = ReadDataFile(name, error);
        if (!bytes) return nullptr;
        return ReadRecord<T>(*bytes);
    } catch (const FormatError& e) {
        if (error) *error = name + ": " + e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = name + ": not enough memory to read the file";
    }
    return nullptr;
}

}  // namespace eng::nrbf
