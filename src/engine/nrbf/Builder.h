/*
 * Turns the parser's raw records into typed objects without recursing through the graph. Get makes
 * an empty object for a record, remembers it in made_ and queues it in work_. Run then takes the
 * queue in order and has Fill check each record and convert its values, and Convert calls Get
 * again for whatever those values refer to, so the queue grows until nothing new is reached. Only
 * then are the references complete enough for RefuseCycles to walk them. A mismatch with the
 * declared types is thrown as a FormatError, and the destructor then takes the half-built graph
 * apart.
 */
#pragma once
// The reader's second pass (included by Reader.cpp only): the graph built from the root.
#include "engine/nrbf/Parser.h"

namespace eng::nrbf::reading {

// The second pass: the graph from the root, checked against the declared types.
// Where a value is read, for error messages (built only when one is needed).
struct Where {
    // With cls set, the place is a member of that class and the other two fields are ignored.
    // Otherwise it is a type followed by a word: Where{nullptr, 0, &t, " key"} gives the
    // description of t and then " key".
    const ClassInfo* cls = nullptr;
    size_t member = 0;
    const Type* of = nullptr;
    const char* text = "";
    std::string Text() const {
        if (cls) return cls->name + "." + cls->members[member].name;
        return of ? of->Describe() + text : std::string(text);
    }
};

// Holds the parser by reference and writes into its records: the made index, and the matched,
// implied and kvp caches. One set of parsed records therefore serves one Builder, since a second
// would read made indexes that belong to the first one's made_.
class Builder {
public:
    Builder(Parser& parsed, const ReadLimits& limits) : in_(parsed), limits_(limits), budget_(parsed.bytes, limits) {}

    // The root must be of exactly the class asked for. The allowance for derived classes in Get
    // does not apply here, as the names are compared before Get is called.
    ObjectP Run(const std::shared_ptr<const ClassInfo>& root) {
        made_.reserve(in_.byId.size());
        work_.reserve(in_.byId.size());
        RawRecord* r = in_.byId.Find(in_.rootId);
        if (r->kind != RawRecord::Class || r->meta->canonical != root->name)
            Fail("the root object is " + What(r) + ", not " + root->name);
        ObjectP o = Get(r, Type::ClassOf(root));
        // Fill appends to work_ through Get, so the loop goes by index and asks for the size each
        // time. An iterator would dangle when the vector grows.
        for (size_t next = 0; next < work_.size(); ++next) {
            // The pair is copied, not bound by reference, because its slot may move while Fill
            // runs.
            auto [rec, obj] = work_[next];
            Fill(rec, *obj);
        }
        // Must come after the loop: until each object is filled its references are missing, and a
        // cycle would go unnoticed.
        RefuseCycles(o);
        // Set last, so that an exception from any step above leaves it false and the destructor
        // clears the objects.
        done_ = true;
        return o;
    }

    // A graph that is not handed out is taken apart, so that objects that refer to each other
    // are freed too.
    ~Builder() {
        // After a success the caller owns the graph and made_ merely drops its shares. Otherwise
        // clearing the contents breaks the reference cycles. made_ still holds every object during
        // the loop, so clearing one does not set off a chain of nested destructors, however long
        // the path.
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
        // The table covers everything in made_ and does not grow during the walk, so the Slot
        // references taken below stay valid.
        ObjectStates state(made_);
        // next is the number of the next child to look at; height is the longest path found so far
        // from o, counting o itself as 1.
        struct Frame { const Object* o; size_t next; uint32_t height; };
        std::vector<Frame> stack{{root.get(), 0, 1}};
        state[root.get()].state = Open;
        // A limit of zero or less is raised to 1, which also keeps a negative number from turning
        // into a huge unsigned one.
        const uint32_t maxHeight = static_cast<uint32_t>(std::max(limits_.maxDepth, 1));
        // Numbers the values of an object in one run: fields, then items, then each entry's key
        // and value. With 2 fields, no items and i = 5, the rest is 3, which is odd, so the result
        // is entries[1].second. Values that are not references give null.
        auto child = [](const Object* o, size_t i) -> const Object* {
            size_t nf = o->fields.size(), ni = o->items.size();
            const Value* v = i < nf ? &o->fields[i] : i < nf + ni ? &o->items[i - nf]
                           : ((i - nf - ni) % 2 == 0 ? &o->entries[(i - nf - ni) / 2].first : &o->entries[(i - nf - ni) / 2].second);
            return v->kind == Value::Ref ? v->ref.get() : nullptr;
        };
        auto tooDeep = [&] { Fail("the objects are nested more than " + std::to_string(maxHeight) + " levels deep"); };
        while (!stack.empty()) {
            // This reference dies at the push_back below, so f must not be used after it.
            Frame& f = stack.back();
            size_t count = f.o->fields.size() + f.o->items.size() + 2 * f.o->entries.size();
            if (f.next == count) {
                // Copied out because pop_back destroys the frame, while the parent still needs the
                // number.
                uint32_t height = f.height;
                ObjectStates::Slot& done = state[f.o];
                done.state = Closed;
                done.height = height;
                stack.pop_back();
                if (stack.empty()) continue;
                // The parent's path through this child is one longer than the child's own. The
                // limit is checked here again because closed children can lengthen a path beyond
                // what the stack shows.
                stack.back().height = std::max(stack.back().height, height + 1);
                if (stack.back().height > maxHeight) tooDeep();
                continue;
            }
            const Object* c = child(f.o, f.next++);
            if (!c) continue;
            ObjectStates::Slot& st = state[c];
            // Open means the object is still on the stack, so the path from it has led back to it.
            if (st.state == Open)
                Fail("an object of " + (c->cls ? c->cls->name : c->type->Describe()) + " refers back to itself");
            // A closed object is not walked again; its stored height stands in for its whole
            // subgraph. This keeps the work in proportion to the references even when much is
            // shared. With a limit of 3, a parent whose closed child has height 3 would reach 4
            // and is refused.
            if (st.state == Closed) {
                f.height = std::max(f.height, st.height + 1);
                if (f.height > maxHeight) tooDeep();
                continue;
            }
            st.state = Open;
            // The stack holds one frame per level, so a push at maxHeight frames would open one
            // level too many. With a limit of 256, the 257th nested object is refused.
            if (stack.size() >= maxHeight) tooDeep();
            stack.push_back({c, 0, 1});
        }
    }

    struct Made { ObjectP obj; TypeP type; };
    std::vector<Made> made_;  // in the order made; a record keeps its index
    // Records still to be filled, each with its object. The plain pointers stay good because made_
    // holds a share of each object.
    std::vector<std::pair<const RawRecord*, Object*>> work_;

    // A state per object made, found by address (open addressing over a table twice the size).
    enum : uint8_t { Open = 1, Closed = 2 };
    // Built once for a fixed set of objects. Lookups are only made for objects from made_, so the
    // table needs neither removal nor growth.
    class ObjectStates {
    public:
        struct Slot { const Object* o = nullptr; uint8_t state = 0; uint32_t height = 0; };
        explicit ObjectStates(const std::vector<Made>& made) {
            // The size stays a power of two so that a mask can replace the remainder, and at least
            // half the slots stay empty so that a probe ends. For 20 objects it goes 16, 32, 64,
            // the first size not below 40.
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
            // Drops the lowest address bits, which alignment leaves alike, and takes the index
            // from higher bits of the product. The shift binds tighter than the mask, so the mask
            // is applied last.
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

    // meta is read for class records only; whatever is neither a class nor a string is called an
    // array.
    static std::string What(const RawRecord* r) {
        switch (r->kind) {
            case RawRecord::Class: return "an object of " + r->meta->canonical;
            case RawRecord::String: return "a string";
            default: return "an array";
        }
    }

    // Callers must rule out Null and Prim first, since anything not inline is taken as a reference
    // whose low 32 bits are the id. Going through uint32_t brings back negative ids: 0xFFFFFFFD
    // becomes -3.
    const RawRecord* Deref(const RawValue& v) {
        if (v.kind == RawValue::Inline) return v.rec;
        return in_.byId.Find(static_cast<int32_t>(static_cast<uint32_t>(v.bits)));
    }

    // The object for a record, made once: a record reached again is the same object.
    ObjectP Get(const RawRecord* r, const TypeP& t) {
        // made is the index in made_ plus one, so that 0 can mean not made yet.
        if (r->made) {
            const Made& m = made_[r->made - 1];
            // The cheap pointer test comes first; two separate Type objects with the same
            // canonical name still agree. The type compared is the declared one from the first
            // use, not the class the object turned out to have.
            if (m.type != t && m.type->CanonicalName() != t->CanonicalName())
                Fail("object " + std::to_string(r->id) + " is used both as " + m.type->Describe() + " and as " + t->Describe());
            return m.obj;
        }
        auto o = std::make_shared<Object>();
        switch (t->kind) {
            case Type::Class:
                o->kind = Object::Class;
                // Starts with the declared class. If Accepting finds no derived class for the
                // recorded name, this stays, and Fill refuses the object when it compares the
                // names.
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
        // Registered while still empty, so a record that refers to itself, directly or through
        // others, finds this object instead of making another without end.
        made_.push_back(Made{o, t});
        // Taken after the push, so the first object gets 1 and is found again at made_[0].
        r->made = static_cast<uint32_t>(made_.size());
        work_.emplace_back(r, o.get());
        return o;
    }

    // Does a member's recorded type agree with the declared one?
    static bool TypeMatches(BinaryType bt, Prim prim, std::string_view cls, const Type& t) {
        // Each kind of declared type has one recorded form. A class or enum goes by its name as a
        // Class, while a list or dictionary goes by its canonical name as a SystemClass.
        switch (t.kind) {
            case Type::Primitive: return bt == BinaryType::Primitive && prim == t.prim;
            case Type::String: return bt == BinaryType::String;
            case Type::Class: case Type::Enum: return bt == BinaryType::Class && cls == t.name;
            case Type::List: case Type::Dictionary: return bt == BinaryType::SystemClass && cls == t.CanonicalName();
            case Type::Array:
                // The element decides an array's form: primitives and strings have binary types of
                // their own, classes and enums are recorded as a Class, and arrays of anything
                // else, such as lists, as a SystemClass.
                if (t.elem->kind == Type::Primitive) return bt == BinaryType::PrimitiveArray && prim == t.elem->prim;
                if (t.elem->kind == Type::String) return bt == BinaryType::StringArray;
                if (t.elem->kind == Type::Class || t.elem->kind == Type::Enum) return bt == BinaryType::Class && cls == t.CanonicalName();
                return bt == BinaryType::SystemClass && cls == t.CanonicalName();
        }
        return false;
    }

    static bool IsArrayOf(std::string_view name, std::string_view elem) {
        // Compares in place, without building a string. The length test comes first and keeps both
        // substr calls in range: for "Foo" only a name of 5 characters goes on.
        return name.size() == elem.size() + 2 && name.substr(0, elem.size()) == elem && name.substr(elem.size()) == "[]";
    }

    // For error messages only. prim matters just for the primitive forms and cls just for the
    // class forms.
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
        // The address of the list is the key, so a list must stay where it is for as long as the
        // Meta is used. Members of a ClassInfo and the implied list kept in the Meta are passed
        // for this reason, not temporary copies.
        const void* key = &declared;
        for (const auto& [k, at] : r->meta->matched)
            if (k == key) return at;
        std::vector<size_t> at = MatchNew(r, declared, cls);
        // The result refers into this cache, and adding another list for the same Meta may move
        // it. Fill is done with one result before it asks for the next.
        r->meta->matched.emplace_back(key, std::move(at));
        return r->meta->matched.back().second;
    }

    // Maps declared order to recorded order, as a stream may list members in any order. With a, b
    // declared and b, a recorded the result is {1, 0}.
    std::vector<size_t> MatchNew(const RawRecord* r, const std::vector<Member>& declared, const std::string& cls) {
        const Meta& m = *r->meta;
        // SIZE_MAX marks a member not yet seen; the same mark serves to find duplicates in the
        // loop and missing members after it.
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

    // The declared type drives the conversion and the raw value must fit it. Objects are only
    // looked up or queued here, not filled, which is what keeps the depth of calls constant.
    Value Convert(const RawValue& v, const TypeP& t, const Where& w) {
        switch (t->kind) {
            case Type::Primitive: {
                // The primitive kinds must be equal; an Int16 is not widened to a declared Int32.
                if (v.kind != RawValue::Prim || v.prim != t->prim) Fail(w.Text() + ": expected " + t->Describe());
                Value x;
                x.kind = Value::Prim;
                x.prim = t->prim;
                switch (t->prim) {
                    case Prim::Boolean: x.b = v.bits != 0; break;
                    case Prim::Single: {
                        // The low 32 bits are the bit pattern of the single, so they are copied as
                        // bytes rather than converted as a number.
                        uint32_t b = static_cast<uint32_t>(v.bits);
                        std::memcpy(&x.f, &b, 4);
                        if (!std::isfinite(x.f)) NotFinite(w, x.f);
                        break;
                    }
                    case Prim::Double:
                        std::memcpy(&x.d, &v.bits, 8);
                        if (!std::isfinite(x.d)) NotFinite(w, x.d);
                        break;
                    // Narrow signed kinds are extended from their low bits: 0xFF becomes -1 as an
                    // SByte but stays 255 as a Byte, which takes the default branch.
                    case Prim::SByte: x.i = static_cast<int8_t>(v.bits); break;
                    case Prim::Int16: x.i = static_cast<int16_t>(v.bits); break;
                    case Prim::Int32: x.i = static_cast<int32_t>(static_cast<uint32_t>(v.bits)); break;
                    default: x.u = v.bits; break;
                }
                return x;
            }
            case Type::Enum: {
                // An enum value is an object of its own class written in place, so a null or a
                // reference by id is refused too.
                if (v.kind != RawValue::Inline || v.rec->kind != RawRecord::Class) Fail(w.Text() + ": expected a value of " + t->name);
                const RawRecord* r = v.rec;
                const Meta& m = *r->meta;
                if (m.canonical != t->name) Fail(w.Text() + ": expected a value of " + t->name + ", found " + m.canonical);
                // The count is tested first, which makes index 0 valid for the tests after it and
                // for values[0] below.
                if (m.names.size() != 1 || m.names[0] != "value__" || m.types[0] != BinaryType::Primitive || m.prims[0] != Prim::Int32)
                    Fail(w.Text() + ": the enumeration " + t->name + " is not an int32 value__");
                int32_t value = static_cast<int32_t>(static_cast<uint32_t>(r->values[0].bits));
                // Where the type has no isMember check, any int32 is accepted. The value is kept
                // as a plain Int32.
                if (t->isMember && !t->isMember(value)) Fail(w.Text() + ": " + std::to_string(value) + " is not a value of " + t->name);
                return Value::Int32(value);
            }
            case Type::String: {
                if (v.kind == RawValue::Null) return Value();
                if (v.kind == RawValue::Prim) Fail(w.Text() + ": expected a string");
                const RawRecord* r = Deref(v);
                if (r->kind != RawRecord::String) Fail(w.Text() + ": expected a string, found " + What(r));
                // Charged before the copy is made, and at each use, since each use makes its own
                // copy. 200 bytes cost 3 units and anything under 64 costs none.
                budget_.Text(r->text.size());
                return Value::Text(std::string(r->text));
            }
            default: {
                if (v.kind == RawValue::Null) return Value();
                if (v.kind == RawValue::Prim) Fail(w.Text() + ": expected " + t->Describe() + ", found a primitive");
                // The object may still be empty at this point; its turn in work_ comes later.
                return Value::Of(Get(Deref(v), t));
            }
        }
    }

    // Finds the record behind v and checks that its elements are of the declared type. The
    // elements themselves are left for the caller to convert.
    const RawRecord* ArrayOf(const RawValue& v, const TypeP& elem, const std::string& where) {
        // Lets through only the two kinds that Deref can follow.
        if (v.kind != RawValue::Ref && v.kind != RawValue::Inline) Fail(where + ": the item array is missing");
        const RawRecord* r = Deref(v);
        bool ok = false;
        switch (elem->kind) {
            case Type::Primitive:
                // An array of primitives or strings has two record forms, its own compact one and
                // the general Binary one. Arrays of classes, enums and generic types are accepted
                // only as Binary.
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
        // The type of _items depends on the element type, so it is left null here and set by Fill
        // in a copy.
        static const std::vector<Member> m{{"_items", nullptr}, {"_size", Type::Of(Prim::Int32)}, {"_version", Type::Of(Prim::Int32)}};
        return m;
    }

    // Does no check of its own; the caller must already have matched member j as an Int32.
    int32_t IntMember(const RawRecord* r, size_t j) { return static_cast<int32_t>(static_cast<uint32_t>(r->values[j].bits)); }

    void Fill(const RawRecord* r, Object& o) {
        // Only an array may come from a record that is not a class. This also makes r->meta usable
        // in the three branches that read it.
        if (r->kind != RawRecord::Class && o.kind != Object::Array) Fail("expected an object where the file holds " + What(r));
        switch (o.kind) {
            case Object::Class: {
                const ClassInfo& c = *o.cls;
                if (r->meta->canonical != c.name) Fail("expected an object of " + c.name + ", found " + What(r));
                if (r->meta->system) Fail("class " + c.name + " is recorded as a system class");
                const auto& at = MatchMembers(r, c.members, c.name);
                // Charged before the resize, so a stream over its budget is refused before the
                // memory is taken.
                budget_.Spend(c.members.size());
                o.fields.resize(c.members.size());
                // Fields end up in declared order whatever the recorded order was, because at[i]
                // picks the recorded value.
                for (size_t i = 0; i < c.members.size(); ++i)
                    o.fields[i] = Convert(r->values[at[i]], c.members[i].type, Where{&c, i});
                return;
            }
            case Object::List: {
                std::string name = o.type->CanonicalName();
                if (r->meta->canonical != name) Fail("expected " + o.type->Describe() + ", found " + What(r));
                // Filled once per Meta and then left alone, as MatchMembers uses its address as
                // the key.
                auto& members = r->meta->implied;
                if (members.empty()) {
                    members = ListMembers();
                    members[0].type = Type::ArrayOf(o.type->elem);
                }
                const auto& at = MatchMembers(r, members, o.type->Describe());
                int32_t size = IntMember(r, at[1]);
                o.version = IntMember(r, at[2]);
                const RawValue& items = r->values[at[0]];
                // A list without an item array is accepted only when its size is 0.
                if (items.kind == RawValue::Null) {
                    if (size != 0) Fail(o.type->Describe() + ": " + std::to_string(size) + " items but no item array");
                    o.capacity = 0;
                    return;
                }
                const RawRecord* a = ArrayOf(items, o.type->elem, "list");
                // The negative test must come first, as the cast would make a negative size huge.
                // An array longer than the size is normal: 4 slots with a size of 3 give 3 items
                // and a capacity of 4, and the last slot is not converted.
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
                // Built once per Meta, since both the array check and the check of each pair
                // compare against it.
                if (m.kvp.empty())
                    m.kvp = "System.Collections.Generic.KeyValuePair`2[[" + t.key->CanonicalName() + "],[" + t.elem->CanonicalName() + "]]";
                const std::string& kvp = m.kvp;
                // Matched here and not by MatchMembers, because KeyValuePairs may be absent and
                // Comparer may have any type that is not primitive. The positions in at follow
                // names: 0 is Version, 3 is KeyValuePairs.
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
                // The comparer must be there, but its value is not read.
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
                // The views point into the keys kept in o.entries, so those strings must not move
                // while the set is in use.
                std::unordered_set<std::string_view> seenText;
                std::unordered_set<int64_t> seenInt;
                // A key and a value are counted for each pair, so 3 pairs cost 6.
                budget_.Spend(2 * a->values.size());
                // Needed for more than speed: if entries grew during the loop, its strings would
                // move and the views in seenText would dangle.
                o.entries.reserve(a->values.size());
                for (const RawValue& e : a->values) {
                    if (e.kind == RawValue::Null || e.kind == RawValue::Prim) Fail(t.Describe() + ": a key-value pair is missing");
                    const RawRecord* p = Deref(e);
                    if (p->kind != RawRecord::Class || p->meta->canonical != kvp) Fail(t.Describe() + ": expected a key-value pair, found " + What(p));
                    // Pairs are read straight from their records and do not become objects through
                    // Get. Their two members are matched through a list cached in their own Meta.
                    auto& kv = p->meta->implied;
                    if (kv.empty()) kv = {{"key", t.key}, {"value", t.elem}};
                    const auto& idx = MatchMembers(p, kv, "KeyValuePair");
                    Value k = Convert(p->values[idx[0]], t.key, Where{nullptr, 0, &t, " key"});
                    if (k.IsNull()) Fail(t.Describe() + ": a null key");
                    // Keys are told apart by kind and value; a text key is seen where it is kept.
                    bool text = k.kind == Value::String;
                    // A text key is only looked up here, because k is about to be moved; its view
                    // is added once the key has its final place. An integer key is tested and
                    // added in one step.
                    if (text ? seenText.count(k.s) != 0 : !seenInt.insert(k.AsInt()).second) Fail(t.Describe() + ": a key is there twice");
                    Value v = Convert(p->values[idx[1]], t.elem, Where{nullptr, 0, &t, " value"});
                    o.entries.emplace_back(std::move(k), std::move(v));
                    if (text) seenText.insert(o.entries.back().first.s);
                }
                return;
            }
            case Object::Array: {
                // Wraps the record as an inline value so that ArrayOf can check it like any other.
                // The const_cast only satisfies the type of rec; ArrayOf does not change the
                // record.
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

}  // namespace eng::nrbf::reading
