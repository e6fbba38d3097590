#pragma once
// Game saves crafted to make a careless reader build far more than the file holds, recurse as
// deep as the file likes, or take values that no save of the game can hold. Each is made here,
// at the size asked for, rather than kept as a file: the damaged-input tests read them small,
// the save tool test reads them at full size under a memory limit, and the fuzz target writes
// them as seeds.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/GameSaver.h"
#include "engine/nrbf/Bind.h"
#include "engine/nrbf/Wire.h"

namespace crafted {

using namespace eng::nrbf;

// A cap on the address space cannot be tested under the address sanitizer, which reserves far
// more than any cap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif

inline std::string I32(int32_t v) {
    std::string s;
    PutI32(s, v);
    return s;
}

// A new object of a class or list type as the game declares it.
inline ObjectP New(const TypeP& t) { return t->kind == Type::List ? Object::NewList(t->elem) : Object::NewClass(t->cls); }
inline const TypeP& MemberType(const ClassInfo& c, const char* member) { return c.members[static_cast<size_t>(c.IndexOf(member))].type; }

// Today's letters hold one letter whose reply's option leads to the next letter, `letters` deep
// (four objects a letter: letter, reply, its option list, the option).
inline std::string DeepLetterChain(int letters) {
    ObjectP root = Encoder().Root(game::GameSaver{});
    const auto letterInfo = ClassInfoOf<game::Letter>();
    const auto replyInfo = ClassInfoOf<game::Reply>();
    const auto optionInfo = ClassInfoOf<game::ReplyOption>();
    ObjectP first = Object::NewClass(letterInfo), letter = first;
    for (int i = 1; i < letters; ++i) {
        ObjectP reply = Object::NewClass(replyInfo);
        ObjectP options = New(MemberType(*replyInfo, "ReplyOptions"));
        ObjectP option = Object::NewClass(optionInfo);
        ObjectP next = Object::NewClass(letterInfo);
        option->Field("letter") = Value::Of(next);
        options->items.push_back(Value::Of(option));
        reply->Field("ReplyOptions") = Value::Of(options);
        letter->Field("reply") = Value::Of(reply);
        letter = next;
    }
    root->Field("TodayLetterList").ref->items.push_back(Value::Of(first));
    return Write(root);
}

// `events` morning events whose text lists are written as lists of their own, each then made to
// take its `items` items from the one item array of the last list.
inline std::string ListsSharingOneItemArray(int events, int items) {
    ObjectP root = Encoder().Root(game::GameSaver{});
    const auto saverInfo = ClassInfoOf<game::StudentMorningEventAndStudentSaver>();
    const auto eventInfo = ClassInfoOf<game::StudentMorningEvent>();
    const TypeP& textsType = MemberType(*eventInfo, "Contents");
    auto& savers = root->Field("studentMorningEventAndStudentSaverList").ref->items;
    for (int i = 0; i <= events; ++i) {
        ObjectP event = Object::NewClass(eventInfo);
        ObjectP texts = New(textsType);
        texts->items.resize(i == events ? static_cast<size_t>(items) : 1);  // nulls: a few bytes however many
        event->Field("Contents") = Value::Of(texts);
        ObjectP saver = Object::NewClass(saverInfo);
        saver->Field("LateEvent") = Value::Of(event);
        savers.push_back(Value::Of(saver));
    }
    std::string bytes = Write(root);
    // The list class is described at its first list; every later list is a ClassWithId naming
    // that description, then _items (a reference), _size and _version.
    std::string name;
    PutString(name, textsType->RecordName());
    size_t at = bytes.find(name);
    while (at != std::string::npos && (at < 5 || bytes[at - 5] != static_cast<char>(RecordType::SystemClassWithMembersAndTypes)))
        at = bytes.find(name, at + 1);
    if (at == std::string::npos) return bytes;
    const std::string listClass = bytes.substr(at - 4, 4);
    // The item array of the last list: ArraySingleString, its id, its length.
    int32_t capacity = DefaultListCapacity(items);
    size_t arrayAt = bytes.rfind(I32(capacity));
    while (arrayAt != std::string::npos && (arrayAt < 5 || bytes[arrayAt - 5] != static_cast<char>(RecordType::ArraySingleString)))
        arrayAt = arrayAt == 0 ? std::string::npos : bytes.rfind(I32(capacity), arrayAt - 1);
    if (arrayAt == std::string::npos) return bytes;
    const std::string bigArray = bytes.substr(arrayAt - 4, 4);
    for (size_t p = bytes.find(listClass); p != std::string::npos; p = bytes.find(listClass, p + 1)) {
        if (p < 5 || bytes[p - 5] != static_cast<char>(RecordType::ClassWithId) || p + 17 > bytes.size() ||
            bytes[p + 4] != static_cast<char>(RecordType::MemberReference))
            continue;
        bytes.replace(p + 5, 4, bigArray);
        bytes.replace(p + 9, 4, I32(items));
    }
    return bytes;
}

// One text list of `items` items that `events` morning events all refer to: the graph holds it
// once, but each event of the game keeps a copy of its own.
inline std::string OneListForManyEvents(int events, int items) {
    ObjectP root = Encoder().Root(game::GameSaver{});
    const auto saverInfo = ClassInfoOf<game::StudentMorningEventAndStudentSaver>();
    const auto eventInfo = ClassInfoOf<game::StudentMorningEvent>();
    ObjectP texts = New(MemberType(*eventInfo, "Contents"));
    texts->items.resize(static_cast<size_t>(items));
    auto& savers = root->Field("studentMorningEventAndStudentSaverList").ref->items;
    for (int i = 0; i < events; ++i) {
        ObjectP event = Object::NewClass(eventInfo);
        event->Field("Contents") = Value::Of(texts);
        ObjectP saver = Object::NewClass(saverInfo);
        saver->Field("LateEvent") = Value::Of(event);
        savers.push_back(Value::Of(saver));
    }
    return Write(root);
}

// The start of a stream with the game's library (id 2) and a root object 1 of class GameSaver
// with `members` bool members: the root's values follow.
inline std::string BoolClassHead(int32_t members) {
    std::string s;
    s.push_back(static_cast<char>(RecordType::SerializedStreamHeader));
    s += I32(1) + I32(-1) + I32(1) + I32(0);
    s.push_back(static_cast<char>(RecordType::BinaryLibrary));
    s += I32(2);
    PutString(s, kLibraryName);
    s.push_back(static_cast<char>(RecordType::ClassWithMembersAndTypes));
    s += I32(1);
    PutString(s, "GameSaver");
    s += I32(members);
    for (int32_t i = 0; i < members; ++i) PutString(s, "m" + std::to_string(i));
    s.append(static_cast<size_t>(members), static_cast<char>(BinaryType::Primitive));
    s.append(static_cast<size_t>(members), static_cast<char>(Prim::Boolean));
    s += I32(2);
    return s;
}

// Objects of `members` bool members, `objects` of them: a byte a value, with no list or array.
inline std::string ManyMemberValues(int32_t members, int32_t objects) {
    std::string s = BoolClassHead(members);
    s.reserve(s.size() + static_cast<size_t>(objects) * static_cast<size_t>(members + 9) + 1);
    s.append(static_cast<size_t>(members), '\0');
    for (int32_t i = 0; i < objects; ++i) {
        s.push_back(static_cast<char>(RecordType::ClassWithId));
        s += I32(2 + i) + I32(1);
        s.append(static_cast<size_t>(members), '\1');
    }
    s.push_back(static_cast<char>(RecordType::MessageEnd));
    return s;
}

// A text of `padding` bytes, then strings and class descriptions under ids at both ends of their
// range; the root is a GameSaver without its members.
inline std::string LargeIds(size_t padding) {
    std::string s = BoolClassHead(0);
    s.push_back(static_cast<char>(RecordType::BinaryObjectString));
    s += I32(3);
    PutString(s, std::string(padding, 'x'));
    const int32_t near = static_cast<int32_t>(std::min<size_t>(padding / 4, 0x7ffffff0));
    for (int32_t id : {near, -near, 0x7fffffff, -0x7fffffff - 1}) {
        s.push_back(static_cast<char>(RecordType::BinaryObjectString));
        s += I32(id);
        PutString(s, "id");
        s.push_back(static_cast<char>(RecordType::ClassWithMembersAndTypes));
        s += I32(id - (id > 0 ? 1 : -1));
        PutString(s, "Far");
        s += I32(0) + I32(2);
    }
    s.push_back(static_cast<char>(RecordType::MessageEnd));
    return s;
}

// A save with one student in class, changed by `change` to hold a value no save of the game holds.
template <class F>
std::string OneStudentWith(F change) {
    ObjectP root = Encoder().Root(game::GameSaver{});
    Value student = Encoder().Encode(std::make_shared<game::StudentInfo>());
    change(*student.ref);
    root->Field("CurrentTeachingStudentList").ref->items.push_back(student);
    return Write(root);
}

// Every shape with the reader's message for it. `large` makes them as big as the shapes that
// first showed the faults (megabytes); otherwise they are kept as small as still shows them.
struct Shape {
    const char* name;
    std::string bytes;
    const char* message;
};
inline std::vector<Shape> Shapes(bool large) {
    std::vector<Shape> out;
    out.push_back({"deep-letter-chain", DeepLetterChain(large ? 50000 : 70), "nested more than 256 levels deep"});
    out.push_back({"lists-sharing-one-item-array", ListsSharingOneItemArray(large ? 2000 : 40, 50000), "would make more than"});
    out.push_back({"many-member-values", ManyMemberValues(4096, large ? 15500 : 1100), "values (the limit)"});
    out.push_back({"large-ids", LargeIds(large ? (60u << 20) : 4096), "class GameSaver: member saverPoint is missing"});
    out.push_back({"sex-that-is-no-member", OneStudentWith([](Object& s) { s.Field("sex") = Value::Int32(7); }),
                   "StudentInfo.sex: 7 is not a value of Sex"});
    out.push_back({"mood-not-a-number", OneStudentWith([](Object& s) {
                       s.Field("studentValue").ref->Field("心情") = Value::Single(std::numeric_limits<float>::quiet_NaN());
                   }),
                   "StudentValue.心情: a real that is not a number"});
    out.push_back({"infinite-knowledge", OneStudentWith([](Object& s) {
                       s.Field("studentValue").ref->Field("知识") = Value::Single(-std::numeric_limits<float>::infinity());
                   }),
                   "StudentValue.知识: an infinite real"});
    return out;
}

}  // namespace crafted
