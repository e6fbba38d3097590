// A real save cut at every length and a few thousand seeded byte mutations of it: each read
// ends in a FormatError or in a valid graph, never in a crash, a hang or another exception.
// Run over the serializer's sample records and over a full game save with the game's records.
// tools/saves.cmake also builds this file with address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include <random>

#include "core/GameSaver.h"
#include "engine/nrbf/Bind.h"
#include "support/FullGameSave.h"
#include "support/SampleSave.h"

using namespace eng::nrbf;

namespace {

// What is damaged and how it is read: a refused read returns nullptr.
struct SampleSubject {
    using Root = sample::Save;
    static std::string Bytes() { return WriteRecord(sample::MakeSample()); }
    static std::shared_ptr<Root> Read(const std::string& bytes) { return ReadRecord<Root>(bytes); }
};
struct GameSaveSubject {
    using Root = game::GameSaver;
    static std::string Bytes() { return WriteRecord(fullsave::Make()); }
    static std::shared_ptr<Root> Read(const std::string& bytes) { return game::GameSaver::Decode(bytes); }
};

template <class Subject>
class DamagedSave : public ::testing::Test {
protected:
    // Reads `bytes`; a graph that is read must also write and read back as the same graph.
    static ::testing::AssertionResult ReadsCleanly(const std::string& bytes) {
        try {
            auto save = Subject::Read(bytes);
            if (!save) return ::testing::AssertionSuccess();
            std::string again = WriteRecord(*save);
            auto back = Subject::Read(again);
            if (!back || !(Value::Of(Encoder().Root(*back)) == Value::Of(Encoder().Root(*save))))
                return ::testing::AssertionFailure() << "a graph read from a mutation does not survive a round trip";
        } catch (const FormatError&) {
        } catch (const std::exception& e) {
            return ::testing::AssertionFailure() << "unexpected exception: " << e.what();
        }
        return ::testing::AssertionSuccess();
    }
};

struct SubjectNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SampleSubject> ? "Sample" : "GameSave";
    }
};
using Subjects = ::testing::Types<SampleSubject, GameSaveSubject>;
TYPED_TEST_SUITE(DamagedSave, Subjects, SubjectNames);

TYPED_TEST(DamagedSave, EveryTruncationIsAnError) {
    const std::string save = TypeParam::Bytes();
    ASSERT_TRUE(TypeParam::Read(save));
    for (size_t n = 0; n < save.size(); ++n) {
        std::string cut = save.substr(0, n);
        try {
            if (TypeParam::Read(cut)) {
                ADD_FAILURE() << "a save cut to " << n << " bytes was read";
                return;
            }
        } catch (const FormatError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cut to " << n << ": unexpected exception " << e.what();
            return;
        }
    }
}

TYPED_TEST(DamagedSave, SeededMutationsEndCleanly) {
    const std::string save = TypeParam::Bytes();
    std::mt19937 rng(20261218);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const uint8_t interesting[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0x09, 0x0a, 0x0d, 0x0e};
    for (int round = 0; round < 4000; ++round) {
        std::string m = save;
        int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            size_t at = pick(m.size());
            switch (pick(5)) {
                case 0: m[at] = static_cast<char>(pick(256)); break;
                case 1: m[at] = static_cast<char>(m[at] ^ (1 << pick(8))); break;
                case 2: m[at] = static_cast<char>(interesting[pick(sizeof interesting)]); break;
                case 3: m.erase(at, 1 + pick(8)); break;
                case 4: m.insert(at, 1 + pick(4), static_cast<char>(pick(256))); break;
            }
            if (m.empty()) m.push_back('\0');
        }
        ASSERT_TRUE(this->ReadsCleanly(m)) << "mutation round " << round;
    }
}

}  // namespace
