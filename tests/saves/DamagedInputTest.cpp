// Damaged and foreign streams: each is refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include "engine/nrbf/Bind.h"
#include "engine/nrbf/Wire.h"
#include "saves/CraftedSaves.h"

#include <sys/resource.h>

#include <fstream>
#include <map>

using namespace eng::nrbf;

namespace {

struct Item {
    static constexpr const char* kRecordName = "Item";
    int32_t N = 0;
    template <class V> void Members(V& v) { v("N", N); }
};
// Written in this order, the ids are: root 1, library 2, Name 3, Items 4, its array 5.
struct Tiny {
    static constexpr const char* kRecordName = "Tiny";
    int32_t A = 7;
    std::string Name = "MARK";
    std::vector<std::shared_ptr<Item>> Items{std::make_shared<Item>()};
    template <class V> void Members(V& v) { v("A", A); v("Name", Name); v("Items", Items); }
};
struct TinyReal {  // the same class with A as a real
    static constexpr const char* kRecordName = "Tiny";
    float A = 0;
    std::string Name;
    std::vector<std::shared_ptr<Item>> Items;
    template <class V> void Members(V& v) { v("A", A); v("Name", Name); v("Items", Items); }
};
struct TinyShort {  // the same class without Name
    static constexpr const char* kRecordName = "Tiny";
    int32_t A = 0;
    std::vector<std::shared_ptr<Item>> Items;
    template <class V> void Members(V& v) { v("A", A); v("Items", Items); }
};

std::string I32(int32_t v) { std::string s; PutI32(s, v); return s; }
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture pattern not found";
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

template <class T>
std::string ErrorReading(const std::string& bytes) {
    try {
        ReadRecord<T>(bytes);
    } catch (const FormatError& e) {
        return e.what();
    }
    return "(read without error)";
}

TEST(DamagedInput, EachIsRefusedWithItsReason) {
    const std::string good = WriteRecord(Tiny{});
    ASSERT_EQ(ReadRecord<Tiny>(good)->Name, "MARK");
    const std::string arrayHead = std::string("\x04\x04Item", 6) + I32(2);
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty file", "", "the file is empty"},
        {"not a stream", "PK\x03\x04", "not a serialized object stream"},
        {"truncated", good.substr(0, good.size() - 3), "the file ends early"},
        {"bytes after the end", good + "x", "there are 1 bytes after the end record"},
        {"unknown record type", Replace(good, "\x06" + I32(3), "\x30" + I32(3)), "unknown record type 48"},
        {"reference to nothing", Replace(good, "\x09" + I32(4), "\x09" + I32(99)), "a reference to object 99 that the file never defines"},
        {"duplicate id", Replace(good, "\x06" + I32(3), "\x06" + I32(1)), "object id 1 is defined twice"},
        {"huge array", Replace(good, I32(4) + arrayHead, I32(0x7fffffff) + arrayHead), "array length 2147483647 is larger than the limit"},
        {"negative array length", Replace(good, I32(4) + arrayHead, I32(-5) + arrayHead), "negative array length -5"},
        {"list larger than its array", Replace(good, "\x09" + I32(5) + I32(1), "\x09" + I32(5) + I32(9)), "size 9 does not fit its item array of 4"},
        {"string past the end", Replace(good, std::string("\x04MARK"), std::string("\xff\xff\xff\x07MARK")), "runs past the end of the file"},
        {"member of another type", WriteRecord(TinyReal{}), "class Tiny: member A is written as real32, expected int32"},
        {"member missing", WriteRecord(TinyShort{}), "class Tiny: member Name is missing"},
        {"unknown class metadata", Replace(good, "\x05" + I32(1), "\x01" + I32(1) + I32(77)), "refers to class metadata 77"},
    };
    for (const auto& c : cases) {
        std::string error = ErrorReading<Tiny>(c.bytes);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
    EXPECT_NE(ErrorReading<Item>(good).find("the root object is an object of Tiny, not Item"), std::string::npos);
    EXPECT_NE(ErrorReading<TinyShort>(good).find("class Tiny has no member Name"), std::string::npos);
}

// Ids are the writer's to choose: any but 0, far from the small ones ours hands out too.
TEST(DamagedInput, IdsAnywhereInTheirRangeAreCheckedAlike) {
    const std::string good = WriteRecord(Tiny{});
    auto withIds = [&](int32_t name, int32_t array, int32_t arrayRef) {
        return Replace(Replace(Replace(good, "\x06" + I32(3), "\x06" + I32(name)), "\x07" + I32(5), "\x07" + I32(array)),
                       "\x09" + I32(5), "\x09" + I32(arrayRef));
    };
    const int32_t kMax = 0x7fffffff, kMin = -0x7fffffff - 1;
    struct Case {
        int32_t name, array, arrayRef;
        std::string message;  // empty: read as written
    } cases[] = {
        {kMax, kMin, kMin, ""},
        {-3, 1 << 20, 1 << 20, ""},
        {-1, -2, -2, ""},
        {kMax, kMax, kMax, "object id 2147483647 is defined twice"},
        {kMin, kMin, kMin, "object id -2147483648 is defined twice"},
        {-7, -7, -7, "object id -7 is defined twice"},
        {3, 1 << 30, (1 << 30) + 1, "a reference to object 1073741825 that the file never defines"},
        {3, -9, 9, "a reference to object 9 that the file never defines"},
        {3, 9, -9, "a reference to object -9 that the file never defines"},
    };
    for (const auto& c : cases) {
        std::string bytes = withIds(c.name, c.array, c.arrayRef);
        if (c.message.empty()) {
            auto tiny = ReadRecord<Tiny>(bytes);
            EXPECT_EQ(tiny->Name, "MARK") << c.name;
            EXPECT_EQ(tiny->Items.size(), 1u) << c.array;
        } else {
            std::string error = ErrorReading<Tiny>(bytes);
            EXPECT_NE(error.find(c.message), std::string::npos) << c.name << " " << c.array << ": got \"" << error << "\"";
        }
    }
}

struct Link {
    static constexpr const char* kRecordName = "Link";
    std::shared_ptr<Link> next;
    template <class V> void Members(V& v) { v("next", next); }
};

TEST(DamagedInput, ObjectsThatReachThemselvesAreRefused) {
    // A -> B -> A: readable as a graph, but shared records could never be freed.
    ObjectP a = Object::NewClass(ClassInfoOf<Link>()), b = Object::NewClass(ClassInfoOf<Link>());
    a->fields[0] = Value::Of(b);
    b->fields[0] = Value::Of(a);
    EXPECT_NE(ErrorReading<Link>(Write(a)).find("an object of Link refers back to itself"), std::string::npos);
    b->fields[0] = Value();
    EXPECT_NE(ReadRecord<Link>(Write(a))->next, nullptr);
}

struct Fork {
    static constexpr const char* kRecordName = "Fork";
    std::shared_ptr<Fork> left, right;
    template <class V> void Members(V& v) { v("left", left); v("right", right); }
};

// A graph is freed in a loop, not a call per level: a million links would overflow the stack.
TEST(DamagedInput, LongChainsAreFreedWithoutRecursion) {
    constexpr int kLength = 1000000;
    ObjectP middle;
    {
        ObjectP head;
        for (int i = 0; i < kLength; ++i) {
            ObjectP o = Object::NewClass(ClassInfoOf<Fork>());
            o->fields[0] = o->fields[1] = Value::Of(head);  // each link held twice by the next
            head = o;
            if (i == kLength / 2) middle = o;
        }
    }
    // The half still held from outside is whole.
    int length = 0;
    for (const Object* o = middle.get(); o; o = o->fields[1].ref.get()) ++length;
    EXPECT_EQ(length, kLength / 2 + 1);
}

// Saves made to build far more than they hold, to nest deeper than any save of the game, or to
// hold values the game never writes: the graph reader (as the save tool uses it) and the game's
// own read both refuse each with its reason.
TEST(CraftedSave, EachIsRefusedByTheGraphReaderAndByTheGameSave) {
    for (const auto& shape : crafted::Shapes(false)) {
        EXPECT_LT(shape.bytes.size(), 5u << 20) << shape.name;
        try {
            Read(shape.bytes, ClassInfoOf<game::GameSaver>());
            ADD_FAILURE() << shape.name << ": read";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(shape.message), std::string::npos) << shape.name << ": got \"" << e.what() << "\"";
        }
        std::string error;
        EXPECT_EQ(game::GameSaver::Decode(shape.bytes, &error), nullptr) << shape.name;
        EXPECT_NE(error.find(shape.message), std::string::npos) << shape.name << ": got \"" << error << "\"";
    }
    // Just inside the limits, the same shapes read.
    auto letters = game::GameSaver::Decode(crafted::DeepLetterChain(60));
    ASSERT_TRUE(letters);
    int depth = 0;
    for (auto l = letters->TodayLetterList.at(0); l; l = l->reply ? l->reply->ReplyOptions.at(0)->letter : nullptr) ++depth;
    EXPECT_EQ(depth, 60);
    auto events = game::GameSaver::Decode(crafted::ListsSharingOneItemArray(3, 1000));
    ASSERT_TRUE(events);
    ASSERT_EQ(events->studentMorningEventAndStudentSaverList.size(), 4u);
    EXPECT_EQ(events->studentMorningEventAndStudentSaverList[0].LateEvent->Contents.size(), 1000u);
}

// A list that many records refer to is one object of the graph, but the game's records each keep
// their own copy: every copy counts.
TEST(CraftedSave, EachCopyOfASharedListCounts) {
    auto small = ReadRecord<game::GameSaver>(crafted::OneListForManyEvents(3, 10));
    ASSERT_EQ(small->studentMorningEventAndStudentSaverList.size(), 3u);
    for (const auto& saver : small->studentMorningEventAndStudentSaverList) EXPECT_EQ(saver.LateEvent->Contents.size(), 10u);

    const std::string many = crafted::OneListForManyEvents(200, 50000);
    EXPECT_LT(many.size(), 64u << 10);
    EXPECT_NO_THROW(Read(many, ClassInfoOf<game::GameSaver>()));
    std::string error;
    EXPECT_EQ(game::GameSaver::Decode(many, &error), nullptr);
    EXPECT_NE(error.find("would make more than"), std::string::npos) << error;
}

// With the limits lifted, a read that runs out of memory ends in the reader's error, not an
// uncaught exception (in a child process with a cap on its memory).
TEST(CraftedSave, RunningOutOfMemoryIsAReadError) {
    if (crafted::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the cap";
    // 200 million values, in the graph reader and in the game's copies of one list.
    const std::string sharedArray = crafted::ListsSharingOneItemArray(4000, 50000);
    const std::string sharedList = crafted::OneListForManyEvents(4000, 50000);
    ReadLimits unlimited;
    unlimited.builtPerByte = 1 << 20;
    unlimited.maxBuilt = INT64_MAX;
    auto readsWithin = [&](bool graphOnly) {
        size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
        ::setrlimit(RLIMIT_AS, &cap);
        try {
            if (graphOnly) Read(sharedArray, ClassInfoOf<game::GameSaver>(), unlimited);
            else ReadRecord<game::GameSaver>(sharedList, unlimited);
        } catch (const FormatError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::_Exit(std::string(e.what()) == "not enough memory to read the file" ? 0 : 2);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(readsWithin(true), ::testing::ExitedWithCode(0), "not enough memory");
    EXPECT_EXIT(readsWithin(false), ::testing::ExitedWithCode(0), "not enough memory");
}

// What other writers of the format do and our reader must accept.
struct Pair {
    static constexpr const char* kRecordName = "Pair";
    std::string First = "SAME", Second = "SAME";
    std::map<std::string, int32_t> Empty;
    template <class V> void Members(V& v) { v("First", First); v("Second", Second); v("Empty", Empty); }
};

TEST(ForeignInput, OtherLibraryNamesSharedStringsAndEmptyDictionariesAreRead) {
    const std::string good = WriteRecord(Pair{});
    std::string lib, foreign;
    PutString(lib, kLibraryName);
    PutString(foreign, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // ids: root 1, library 2, First 3, Second 4: a formatter writes an interned string once.
    std::string variant = Replace(Replace(good, lib, foreign), "\x06" + I32(4) + std::string("\x04SAME"), "\x09" + I32(3));
    auto pair = ReadRecord<Pair>(variant);
    EXPECT_EQ(pair->First, "SAME");
    EXPECT_EQ(pair->Second, "SAME");
    EXPECT_TRUE(pair->Empty.empty());
    EXPECT_EQ(good.find("KeyValuePairs"), std::string::npos);  // never held an entry: no pairs member
}

}  // namespace
