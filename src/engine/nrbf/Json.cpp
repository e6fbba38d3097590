/*
 * Turns an object graph into JSON and back. Writing takes two passes: the first counts how often
 * each object is reached, the second prints, giving an "$id" only to objects reached more than
 * once and a "$ref" at each later place. Reading follows the declared types from the root and
 * enters each "$id" before building the contents, so a "$ref" can point to anything begun earlier
 * in the text. Problems in either direction surface as FormatError, including those the JSON layer
 * reports as JsonError.
 */
#include "engine/nrbf/Json.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace eng::nrbf {
namespace {

// ---- writing ----
// Reals print in the forms the format has always used: nine significant digits for a single and
// seventeen for a double, which read back to the same bits; the non-finite ones as strings. A
// negative zero is "-0.0": "-0" reads back as the integer zero and would lose its sign.
Json Real(double v, bool single) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0 && std::signbit(v)) return JsonNumberText("-0.0");
    // The longest result of %.17g, with sign, point and a three-digit exponent, is 24 characters,
    // so 40 is enough.
    char b[40];
    std::snprintf(b, sizeof b, single ? "%.9g" : "%.17g", v);
    return JsonNumberText(b);
}

// Count has to finish before Obj starts, because the first printing of an object must already know
// whether a later reference will need its id. The counts and ids belong to one graph, so each Run
// needs a new writer.
class JsonWriter {
public:
    Json Run(const ObjectP& root) {
        Count(root);
        return Obj(*root, 0);
    }

private:
    std::unordered_map<const Object*, int> reached_;
    // Holds only shared objects that have been begun, so finding an object here means that a
    // "$ref" is due.
    std::unordered_map<const Object*, int> ids_;
    int next_ = 1;

    // How often each object is reached (iteratively: graphs may be deep).
    void Count(const ObjectP& root) {
        std::vector<const Object*> stack{root.get()};
        // The root starts at 1 as if something referred to it; a reference back to it makes 2, and
        // it then gets an id.
        reached_[root.get()] = 1;
        while (!stack.empty()) {
            const Object* o = stack.back();
            stack.pop_back();
            auto visit = [&](const Value& v) {
                if (v.kind != Value::Ref) return;
                // A new entry starts at 0, so an object is pushed on its first visit only. Later
                // visits just add to the count, which also ends the loop on a cyclic graph.
                if (reached_[v.ref.get()]++ == 0) stack.push_back(v.ref.get());
            };
            for (const auto& v : o->fields) visit(v);
            for (const auto& v : o->items) visit(v);
            for (const auto& [k, v] : o->entries) { visit(k); visit(v); }
        }
    }

    Json Val(const Value& v, int depth) {
        switch (v.kind) {
            case Value::Null: return nullptr;
            case Value::String: return v.s;
            case Value::Ref: return Obj(*v.ref, depth);
            case Value::Prim:
                switch (v.prim) {
                    case Prim::Boolean: return v.b;
                    case Prim::Single: return Real(v.f, true);
                    case Prim::Double: return Real(v.d, false);
                    // The one integer kind read from the unsigned field, as its upper half does
                    // not fit a signed 64-bit number.
                    case Prim::UInt64: return v.u;
                    default: return v.i;
                }
        }
        return nullptr;
    }

    Json Obj(const Object& o, int depth) {
        // Obj and Val call each other once per level, so this bounds the use of the call stack.
        if (depth > 1000) throw FormatError("the graph is nested too deeply for JSON");
        auto seen = ids_.find(&o);
        if (seen != ids_.end()) return Json{{"$ref", seen->second}};
        bool shared = reached_[&o] > 1;
        int id = 0;
        // Entered before the contents are printed, so an object that contains itself comes out as
        // a "$ref" instead of recursing. A list held by two fields prints as {"$id": 1, "$items":
        // [...]} and then as {"$ref": 1}.
        if (shared) ids_[&o] = id = next_++;
        Json items = Json::array();
        switch (o.kind) {
            case Object::Class: {
                Json j = Json::object();
                j["$class"] = o.cls->name;
                if (shared) j["$id"] = id;
                for (size_t i = 0; i < o.fields.size(); ++i) j[o.cls->members[i].name] = Val(o.fields[i], depth + 1);
                return j;
            }
            case Object::List: case Object::Array:
                for (const auto& v : o.items) items.push_back(Val(v, depth + 1));
                break;
            case Object::Dictionary:
                for (const auto& [k, v] : o.entries) {
                    Json pair = Json::array();
                    pair.push_back(Val(k, depth + 1));
                    pair.push_back(Val(v, depth + 1));
                    items.push_back(std::move(pair));
                }
                break;
        }
        // A list, array or dictionary that is reached once needs no id and is printed as a bare
        // array.
        if (!shared) return items;
        Json j = Json::object();
        j["$id"] = id;
        j["$items"] = std::move(items);
        return j;
    }
};

// ---- reading ----
class GraphBuilder {
public:
    explicit GraphBuilder(bool escaped) : escaped_(escaped) {}
    ObjectP Run(const Json& j, const std::shared_ptr<const ClassInfo>& root) {
        Value v = Build(j, Type::ClassOf(root), "root", 0);
        // Build accepts null for a class type, so a null root has to be refused here.
        if (v.kind != Value::Ref) throw FormatError("the root must be an object of " + root->name);
        return v.ref;
    }

private:
    bool escaped_ = false;
    // Objects by their "$id", for the whole document; an entry may still be incomplete when a
    // "$ref" finds it.
    std::map<int64_t, ObjectP> ids_;

    [[noreturn]] static void Fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

    static int64_t Integer(const Json& j, const std::string& where, int64_t lo, int64_t hi) {
        if (!j.is_number()) Fail(where, "expected a number");
        // Refused by form and not by value, so 3.0 fails where 3 passes.
        if (j.is_number_float()) Fail(where, "expected a whole number, found " + j.dump());
        // Must come before the signed conversion: 9223372036854775808 would turn into a negative
        // number there and pass the range test of an Int64.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Fail(where, j.dump() + " is out of range");
        int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(where, j.dump() + " is out of range");
        return v;
    }
    static double RealOf(const Json& j, const std::string& where) {
        // Takes the three strings that Real writes; any other string falls through to the error
        // below. Whole numbers are accepted as reals.
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") return NAN;
            if (s == "Infinity") return INFINITY;
            if (s == "-Infinity") return -INFINITY;
        }
        if (!j.is_number()) Fail(where, "expected a number");
        return j.get<double>();
    }

    // {"$ref": n}, or a definition that may carry "$id".
    bool Ref(const Json& j, const TypeP& t, const std::string& where, Value* out) {
        // False means that j is not a reference and the caller should build it; a bad reference
        // throws.
        if (!j.is_object()) return false;
        auto r = j.find("$ref");
        if (r == j.end()) return false;
        if (j.size() != 1) Fail(where, "a $ref with other members");
        auto it = ids_.find(Integer(*r, where, INT32_MIN, INT32_MAX));
        if (it == ids_.end()) Fail(where, "$ref " + r->dump() + " is not defined before it");
        const Object& o = *it->second;
        // For a class type, an object of an accepted derived class will do. The other kinds need
        // the same canonical name, and o.type is tested first because it may be null.
        bool ok = t->kind == Type::Class ? (o.kind == Object::Class && t->cls->Accepts(o.cls->name))
                                         : (o.type && o.type->CanonicalName() == t->CanonicalName());
        if (!ok) Fail(where, "$ref " + r->dump() + " is not a " + t->Describe());
        *out = Value::Of(it->second);
        return true;
    }
    void Define(const Json& j, const ObjectP& o, const std::string& where) {
        auto id = j.find("$id");
        if (id == j.end()) return;
        // emplace leaves an existing entry alone and reports it, which is how a repeated id is
        // caught.
        if (!ids_.emplace(Integer(*id, where, INT32_MIN, INT32_MAX), o).second) Fail(where, "$id " + id->dump() + " is defined twice");
    }

    Value Build(const Json& j, const TypeP& t, const std::string& where, int depth) {
        if (depth > 1000) Fail(where, "nested too deeply");
        switch (t->kind) {
            case Type::Primitive:
                switch (t->prim) {
                    case Prim::Boolean:
                        if (!j.is_boolean()) Fail(where, "expected true or false");
                        return Value::Bool(j.get<bool>());
                    case Prim::Single: return Value::Single(static_cast<float>(RealOf(j, where)));
                    case Prim::Double: return Value::Double(RealOf(j, where));
                    case Prim::Int32: return Value::Int32(static_cast<int32_t>(Integer(j, where, INT32_MIN, INT32_MAX)));
                    case Prim::Int64: return Value::Int64(Integer(j, where, INT64_MIN, INT64_MAX));
                    case Prim::Byte: return Value::PrimFromInt(t->prim, Integer(j, where, 0, 255));
                    case Prim::SByte: return Value::PrimFromInt(t->prim, Integer(j, where, -128, 127));
                    case Prim::Int16: return Value::PrimFromInt(t->prim, Integer(j, where, INT16_MIN, INT16_MAX));
                    case Prim::UInt16: return Value::PrimFromInt(t->prim, Integer(j, where, 0, UINT16_MAX));
                    case Prim::UInt32: return Value::PrimFromInt(t->prim, Integer(j, where, 0, UINT32_MAX));
                    default: Fail(where, "this primitive type cannot be made from JSON");
                }
            case Type::Enum: return Value::Int32(static_cast<int32_t>(Integer(j, where, INT32_MIN, INT32_MAX)));
            case Type::String:
                if (j.is_null()) return Value();
                if (!j.is_string()) Fail(where, "expected a string");
                // With escaped_ set, the text went through the escaping for bad UTF-8, which has
                // to be undone here.
                return Value::Text(escaped_ ? UnescapeBadUtf8(j.get<std::string>()) : j.get<std::string>());
            default: break;
        }
        if (j.is_null()) return Value();
        Value ref;
        // Tried before the kinds are told apart, as a reference may stand for a class object,
        // list, array or dictionary alike.
        if (Ref(j, t, where, &ref)) return ref;
        if (t->kind == Type::Class) {
            if (!j.is_object()) Fail(where, "expected an object of " + t->name);
            auto cls = j.find("$class");
            std::shared_ptr<const ClassInfo> c = t->cls;
            // "$class" may be left out, and then the declared class is used. If present it must
            // name that class or one it accepts.
            if (cls != j.end()) {
                if (!cls->is_string()) Fail(where, "expected an object of " + t->name);
                c = t->cls->Accepting(t->cls, cls->get_ref<const std::string&>());
                if (!c) Fail(where, "expected an object of " + t->name);
            }
            auto o = Object::NewClass(c);
            // Comes before the members are built, so that one of them may refer back to this
            // object.
            Define(j, o, where);
            // Records which members were given, since a field left at its default could not be
            // told from one given as null.
            std::set<std::string> done;
            for (const auto& [k, v] : j.items()) {
                if (k == "$class" || k == "$id") continue;
                int i = c->IndexOf(k);
                if (i < 0) Fail(where, c->name + " has no member " + k);
                done.insert(k);
                o->fields[static_cast<size_t>(i)] = Build(v, c->members[static_cast<size_t>(i)].type, where + "." + k, depth + 1);
            }
            for (const auto& m : c->members)
                if (!done.count(m.name)) Fail(where, c->name + ": member " + m.name + " is missing");
            return Value::Of(o);
        }
        // lists, arrays, dictionaries: an array, or {"$id": n, "$items": [...]}
        const Json* items = &j;
        ObjectP o = std::make_shared<Object>();
        o->kind = t->kind == Type::List ? Object::List : t->kind == Type::Array ? Object::Array : Object::Dictionary;
        o->type = t;
        if (j.is_object()) {
            auto found = j.find("$items");
            if (found == j.end()) Fail(where, "expected an array");
            // Points into j, so the array is not copied.
            items = &*found;
            // As with classes, the id is entered before the items, which may refer to their own
            // container.
            Define(j, o, where);
        }
        if (!items->is_array()) Fail(where, "expected an array");
        for (size_t i = 0; i < items->size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const Json& e = (*items)[i];
            if (o->kind == Object::Dictionary) {
                if (!e.is_array() || e.size() != 2) Fail(at, "expected a [key, value] pair");
                Value k = Build(e[0], t->key, at, depth + 1);
                if (k.IsNull()) Fail(at, "a null key");
                // Compares with each earlier key, so the time grows with the square of the number
                // of entries.
                for (const auto& [old, v] : o->entries)
                    if (old == k) Fail(at, "a key is there twice");
                o->entries.emplace_back(std::move(k), Build(e[1], t->elem, at, depth + 1));
            } else {
                o->items.push_back(Build(e, t->elem, at, depth + 1));
            }
        }
        return Value::Of(o);
    }
};

}  // namespace

std::string ToJson(const ObjectP& root, bool escapeBadUtf8) {
    try {
        // The conversion to text is inside the try because it can throw JsonError itself, for
        // instance when bad UTF-8 is to be refused.
        return JsonText(JsonWriter().Run(root), escapeBadUtf8 ? BadUtf8::Escape : BadUtf8::Refuse);
    } catch (const JsonError& e) {
        throw FormatError(e.what());
    }
}

Json ParseSaveJson(const std::string& json) {
    try {
        return ParseJson(json);
    } catch (const JsonError& e) {
        throw FormatError(std::string("JSON ") + e.what());
    }
}

// A new GraphBuilder for each call keeps the ids of one document out of the next.
ObjectP FromJson(const Json& json, const std::shared_ptr<const ClassInfo>& root, bool escaped) {
    return GraphBuilder(escaped).Run(json, root);
}

ObjectP FromJson(const std::string& json, const std::shared_ptr<const ClassInfo>& root, bool escaped) {
    return FromJson(ParseSaveJson(json), root, escaped);
}

std::string JsonRootClass(const Json& json) {
    // A root that is not an object takes the same path as one without "$class" and gets the same
    // error.
    auto c = json.is_object() ? json.find("$class") : json.end();
    if (c == json.end() || !c->is_string()) throw FormatError("the JSON root has no \"$class\"");
    return c->get<std::string>();
}

std::string JsonRootClass(const std::string& json) { return JsonRootClass(ParseSaveJson(json)); }

}  // namespace eng::nrbf
