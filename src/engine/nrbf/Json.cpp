#include "engine/nrbf/Json.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

namespace eng::nrbf {
namespace {

// ---- writing ----
void Escape(std::string& out, const std::string& s) {
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    out += b;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

void Real(std::string& out, double v, bool single) {
    if (std::isnan(v)) { out += "\"NaN\""; return; }
    if (std::isinf(v)) { out += v > 0 ? "\"Infinity\"" : "\"-Infinity\""; return; }
    char b[40];
    std::snprintf(b, sizeof b, single ? "%.9g" : "%.17g", v);
    out += b;
}

class JsonWriter {
public:
    std::string Run(const ObjectP& root) {
        Count(root);
        Obj(*root, 0);
        out_.push_back('\n');
        return out_;
    }

private:
    std::string out_;
    std::unordered_map<const Object*, int> reached_;
    std::unordered_map<const Object*, int> ids_;
    int next_ = 1;

    // How often each object is reached (iteratively: graphs may be deep).
    void Count(const ObjectP& root) {
        std::vector<const Object*> stack{root.get()};
        reached_[root.get()] = 1;
        while (!stack.empty()) {
            const Object* o = stack.back();
            stack.pop_back();
            auto visit = [&](const Value& v) {
                if (v.kind != Value::Ref) return;
                if (reached_[v.ref.get()]++ == 0) stack.push_back(v.ref.get());
            };
            for (const auto& v : o->fields) visit(v);
            for (const auto& v : o->items) visit(v);
            for (const auto& [k, v] : o->entries) { visit(k); visit(v); }
        }
    }

    void Indent(int depth) { out_.push_back('\n'); out_.append(static_cast<size_t>(depth) * 2, ' '); }

    void Val(const Value& v, int depth) {
        switch (v.kind) {
            case Value::Null: out_ += "null"; return;
            case Value::String: Escape(out_, v.s); return;
            case Value::Ref: Obj(*v.ref, depth); return;
            case Value::Prim:
                switch (v.prim) {
                    case Prim::Boolean: out_ += v.b ? "true" : "false"; return;
                    case Prim::Single: Real(out_, v.f, true); return;
                    case Prim::Double: Real(out_, v.d, false); return;
                    case Prim::UInt64: out_ += std::to_string(v.u); return;
                    default: out_ += std::to_string(v.i); return;
                }
        }
    }

    void Obj(const Object& o, int depth) {
        if (depth > 1000) throw FormatError("the graph is nested too deeply for JSON");
        auto seen = ids_.find(&o);
        if (seen != ids_.end()) { out_ += "{\"$ref\": " + std::to_string(seen->second) + "}"; return; }
        bool shared = reached_[&o] > 1;
        int id = 0;
        if (shared) ids_[&o] = id = next_++;
        switch (o.kind) {
            case Object::Class: {
                out_ += "{";
                Indent(depth + 1);
                out_ += "\"$class\": ";
                Escape(out_, o.cls->name);
                if (shared) { out_ += ","; Indent(depth + 1); out_ += "\"$id\": " + std::to_string(id); }
                for (size_t i = 0; i < o.fields.size(); ++i) {
                    out_ += ",";
                    Indent(depth + 1);
                    Escape(out_, o.cls->members[i].name);
                    out_ += ": ";
                    Val(o.fields[i], depth + 1);
                }
                Indent(depth);
                out_ += "}";
                return;
            }
            case Object::List: case Object::Array: {
                if (shared) out_ += "{\"$id\": " + std::to_string(id) + ", \"$items\": ";
                out_ += "[";
                for (size_t i = 0; i < o.items.size(); ++i) {
                    if (i) out_ += ",";
                    Indent(depth + 1);
                    Val(o.items[i], depth + 1);
                }
                if (!o.items.empty()) Indent(depth);
                out_ += "]";
                if (shared) out_ += "}";
                return;
            }
            case Object::Dictionary: {
                if (shared) out_ += "{\"$id\": " + std::to_string(id) + ", \"$items\": ";
                out_ += "[";
                for (size_t i = 0; i < o.entries.size(); ++i) {
                    if (i) out_ += ",";
                    Indent(depth + 1);
                    out_ += "[";
                    Val(o.entries[i].first, depth + 1);
                    out_ += ", ";
                    Val(o.entries[i].second, depth + 1);
                    out_ += "]";
                }
                if (!o.entries.empty()) Indent(depth);
                out_ += "]";
                if (shared) out_ += "}";
                return;
            }
        }
    }
};

// ---- reading ----
// Its move constructor and destructor are defined after the class: clang needs the pairs of
// `members` complete where it defines them, and inside the class Json is not complete yet.
struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool b = false;
    std::string text;  // Number: as written; String: the text
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;
    Json() = default;
    Json(Json&&) noexcept;
    ~Json();
    const Json* Find(const std::string& key) const;
};
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;
const Json* Json::Find(const std::string& key) const {
    for (const auto& [k, v] : members) if (k == key) return &v;
    return nullptr;
}

class JsonParser {
public:
    explicit JsonParser(const std::string& s) : s_(s) {}
    Json Run() {
        Json j = Parse(0);
        Space();
        if (i_ != s_.size()) Fail("text after the end");
        return j;
    }

private:
    const std::string& s_;
    size_t i_ = 0;

    [[noreturn]] void Fail(const std::string& what) {
        size_t line = 1;
        for (size_t k = 0; k < i_ && k < s_.size(); ++k) line += s_[k] == '\n';
        throw FormatError("JSON line " + std::to_string(line) + ": " + what);
    }
    void Space() { while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_; }
    bool Eat(char c) { Space(); if (i_ < s_.size() && s_[i_] == c) { ++i_; return true; } return false; }
    void Expect(char c) { if (!Eat(c)) Fail(std::string("expected '") + c + "'"); }

    static void Utf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) { out.push_back(static_cast<char>(0xc0 | cp >> 6)); out.push_back(static_cast<char>(0x80 | (cp & 0x3f))); }
        else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | cp >> 12)); out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | cp >> 18)); out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3f))); out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    uint32_t Hex4() {
        if (i_ + 4 > s_.size()) Fail("a short \\u escape");
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else Fail("a bad \\u escape");
        }
        return v;
    }
    std::string Str() {
        Expect('"');
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) Fail("a string does not end");
            char c = s_[i_++];
            if (c == '"') return out;
            if (c != '\\') { out.push_back(c); continue; }
            if (i_ >= s_.size()) Fail("a string does not end");
            char e = s_[i_++];
            switch (e) {
                case '"': case '\\': case '/': out.push_back(e); break;
                case 'n': out.push_back('\n'); break;
                case 't': out.push_back('\t'); break;
                case 'r': out.push_back('\r'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'u': {
                    uint32_t cp = Hex4();
                    if (cp >= 0xd800 && cp < 0xdc00 && i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
                        i_ += 2;
                        uint32_t lo = Hex4();
                        if (lo < 0xdc00 || lo > 0xdfff) Fail("a broken surrogate pair");
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
                    }
                    Utf8(out, cp);
                    break;
                }
                default: Fail("an unknown escape");
            }
        }
    }
    Json Parse(int depth) {
        if (depth > 1000) Fail("nested too deeply");
        Space();
        if (i_ >= s_.size()) Fail("unexpected end");
        Json j;
        char c = s_[i_];
        if (c == '{') {
            ++i_;
            j.kind = Json::Object;
            if (Eat('}')) return j;
            do {
                Space();
                std::string k = Str();
                Expect(':');
                j.members.emplace_back(std::move(k), Parse(depth + 1));
            } while (Eat(','));
            Expect('}');
        } else if (c == '[') {
            ++i_;
            j.kind = Json::Array;
            if (Eat(']')) return j;
            do j.items.push_back(Parse(depth + 1)); while (Eat(','));
            Expect(']');
        } else if (c == '"') {
            j.kind = Json::String;
            j.text = Str();
        } else if (s_.compare(i_, 4, "true") == 0) { i_ += 4; j.kind = Json::Bool; j.b = true; }
        else if (s_.compare(i_, 5, "false") == 0) { i_ += 5; j.kind = Json::Bool; }
        else if (s_.compare(i_, 4, "null") == 0) { i_ += 4; }
        else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t start = i_++;
            while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e' ||
                                      s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-'))
                ++i_;
            j.kind = Json::Number;
            j.text = s_.substr(start, i_ - start);
        } else {
            Fail(std::string("unexpected '") + c + "'");
        }
        return j;
    }
};

class GraphBuilder {
public:
    ObjectP Run(const Json& j, const std::shared_ptr<const ClassInfo>& root) {
        Value v = Build(j, Type::ClassOf(root), "root", 0);
        if (v.kind != Value::Ref) throw FormatError("the root must be an object of " + root->name);
        return v.ref;
    }

private:
    std::map<long long, ObjectP> ids_;

    [[noreturn]] static void Fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

    static int64_t Integer(const Json& j, const std::string& where, int64_t lo, int64_t hi) {
        if (j.kind != Json::Number) Fail(where, "expected a number");
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(j.text.c_str(), &end, 10);
        if (*end || errno) Fail(where, "expected a whole number, found " + j.text);
        if (v < lo || v > hi) Fail(where, j.text + " is out of range");
        return v;
    }
    static double RealOf(const Json& j, const std::string& where) {
        if (j.kind == Json::String) {
            if (j.text == "NaN") return NAN;
            if (j.text == "Infinity") return INFINITY;
            if (j.text == "-Infinity") return -INFINITY;
        }
        if (j.kind != Json::Number) Fail(where, "expected a number");
        char* end = nullptr;
        double v = std::strtod(j.text.c_str(), &end);
        if (*end) Fail(where, "expected a number, found " + j.text);
        return v;
    }

    // {"$ref": n}, or a definition that may carry "$id".
    bool Ref(const Json& j, const TypeP& t, const std::string& where, Value* out) {
        if (j.kind != Json::Object) return false;
        const Json* r = j.Find("$ref");
        if (!r) return false;
        if (j.members.size() != 1) Fail(where, "a $ref with other members");
        auto it = ids_.find(Integer(*r, where, INT32_MIN, INT32_MAX));
        if (it == ids_.end()) Fail(where, "$ref " + r->text + " is not defined before it");
        const Object& o = *it->second;
        bool ok = t->kind == Type::Class ? (o.kind == Object::Class && o.cls->name == t->name)
                                         : (o.type && o.type->CanonicalName() == t->CanonicalName());
        if (!ok) Fail(where, "$ref " + r->text + " is not a " + t->Describe());
        *out = Value::Of(it->second);
        return true;
    }
    void Define(const Json& j, const ObjectP& o, const std::string& where) {
        const Json* id = j.Find("$id");
        if (!id) return;
        if (!ids_.emplace(Integer(*id, where, INT32_MIN, INT32_MAX), o).second) Fail(where, "$id " + id->text + " is defined twice");
    }

    Value Build(const Json& j, const TypeP& t, const std::string& where, int depth) {
        if (depth > 1000) Fail(where, "nested too deeply");
        switch (t->kind) {
            case Type::Primitive:
                switch (t->prim) {
                    case Prim::Boolean:
                        if (j.kind != Json::Bool) Fail(where, "expected true or false");
                        return Value::Bool(j.b);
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
                if (j.kind == Json::Null) return Value();
                if (j.kind != Json::String) Fail(where, "expected a string");
                return Value::Text(j.text);
            default: break;
        }
        if (j.kind == Json::Null) return Value();
        Value ref;
        if (Ref(j, t, where, &ref)) return ref;
        if (t->kind == Type::Class) {
            if (j.kind != Json::Object) Fail(where, "expected an object of " + t->name);
            const Json* cls = j.Find("$class");
            if (cls && (cls->kind != Json::String || cls->text != t->name)) Fail(where, "expected an object of " + t->name);
            auto o = Object::NewClass(t->cls);
            Define(j, o, where);
            std::set<std::string> done;
            for (const auto& [k, v] : j.members) {
                if (k == "$class" || k == "$id") continue;
                int i = t->cls->IndexOf(k);
                if (i < 0) Fail(where, t->name + " has no member " + k);
                if (!done.insert(k).second) Fail(where, "member " + k + " is given twice");
                o->fields[static_cast<size_t>(i)] = Build(v, t->cls->members[static_cast<size_t>(i)].type, where + "." + k, depth + 1);
            }
            for (const auto& m : t->cls->members)
                if (!done.count(m.name)) Fail(where, t->name + ": member " + m.name + " is missing");
            return Value::Of(o);
        }
        // lists, arrays, dictionaries: an array, or {"$id": n, "$items": [...]}
        const Json* items = &j;
        ObjectP o = std::make_shared<Object>();
        o->kind = t->kind == Type::List ? Object::List : t->kind == Type::Array ? Object::Array : Object::Dictionary;
        o->type = t;
        if (j.kind == Json::Object) {
            items = j.Find("$items");
            if (!items) Fail(where, "expected an array");
            Define(j, o, where);
        }
        if (items->kind != Json::Array) Fail(where, "expected an array");
        for (size_t i = 0; i < items->items.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const Json& e = items->items[i];
            if (o->kind == Object::Dictionary) {
                if (e.kind != Json::Array || e.items.size() != 2) Fail(at, "expected a [key, value] pair");
                Value k = Build(e.items[0], t->key, at, depth + 1);
                if (k.IsNull()) Fail(at, "a null key");
                for (const auto& [old, v] : o->entries)
                    if (old == k) Fail(at, "a key is there twice");
                o->entries.emplace_back(std::move(k), Build(e.items[1], t->elem, at, depth + 1));
            } else {
                o->items.push_back(Build(e, t->elem, at, depth + 1));
            }
        }
        return Value::Of(o);
    }
};

}  // namespace

std::string ToJson(const ObjectP& root) { return JsonWriter().Run(root); }

ObjectP FromJson(const std::string& json, const std::shared_ptr<const ClassInfo>& root) {
    Json j = JsonParser(json).Run();
    return GraphBuilder().Run(j, root);
}

std::string JsonRootClass(const std::string& json) {
    Json j = JsonParser(json).Run();
    const Json* c = j.kind == Json::Object ? j.Find("$class") : nullptr;
    if (!c || c->kind != Json::String) throw FormatError("the JSON root has no \"$class\"");
    return c->text;
}

}  // namespace eng::nrbf
