// The files the game reads whole from the player's data folder are read up to a few megabytes:
// a larger one (sparse here: it takes no disk) is refused with a message and never loaded into
// memory, and the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ServicesFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/LocalPlatform.h"
#include "services/ServiceSettings.h"

using namespace game;
using testsupport::ServicesTest;

namespace {

constexpr off_t kHuge = 512LL * 1024 * 1024;

// A file of `size` bytes that starts with `head` and holds no disk blocks beyond it.
void Sparse(const std::string& path, const std::string& head, off_t size) {
    ASSERT_TRUE(eng::AtomicWriteFile(path, head));
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

TEST_F(ServicesTest, HugeFilesInTheDataFolderAreRefusedWithoutBeingRead) {
    struct Case {
        const char* file;
        std::function<void()> read;
        const char* told;
    };
    const Case cases[] = {
        {"prefs.txt",
         [] {
             eng::Prefs::Reload();
             EXPECT_EQ(eng::Prefs::GetInt("有存档1", 7), 7);
         },
         "larger than"},
        {"services.conf",
         [] {
             ServiceSettings::Reload();
             EXPECT_EQ(ServiceSettings::Get().gameId, ServiceSettings::FromValues({}).gameId);
         },
         "larger than"},
        {"usage-log.txt", [] { UsageStatistics::Start(1, "test"); }, "starts anew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = eng::DataFolder::File(c.file);
        Sparse(path, "chalkdust-prefs 1\ngame_id = 1\n", kHuge);
        long before = PeakKilobytes();
        eng::LogCapture log;
        c.read();
        EXPECT_TRUE(log.Contains(c.told));
        EXPECT_LT(PeakKilobytes() - before, 64L * 1024) << "a huge file was read into memory";
    }
    auto log = eng::ReadWholeFile(UsageStatistics::LogPath());
    ASSERT_TRUE(log);
    EXPECT_LT(log->size(), 1024u);  // the log began again with this start
    EXPECT_NE(log->find("start channel=test"), std::string::npos);
}

}  // namespace
