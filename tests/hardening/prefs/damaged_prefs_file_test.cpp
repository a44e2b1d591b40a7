// The game started on a preference file that something has damaged: it must start, on its defaults, with a line in
// the developer log saying what happened, and never lose a healthy player's values.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/preferences.h"
#include "base/log.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "game/state/pref_keys.h"
#include "hardening/common/game_harness.h"
#include "hardening/common/temp_folder.h"

namespace kite::hardening {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A healthy file from an earlier launch: an elite runner who has unlocked the first map's distances, and enough
// strings to fill several pages.
void WriteHealthyFile(const fs::path& file) {
    base::Log log;
    const std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::Open(file, log);
    ASSERT_NE(store, nullptr);
    store->Set(game::keys::level, 2);
    store->Set(game::keys::levelDo1, 3);
    for (int index = 0; index < 60; ++index) {
        store->SetString("note " + std::to_string(index), std::string(300, static_cast<char>('a' + index % 26)));
    }
}

// The game as the kite command starts it on that data folder, run from its first scene to the main menu. The
// preference store writes to its own log, which must outlive the game holding the store.
struct Started {
    std::unique_ptr<base::Log> log = std::make_unique<base::Log>();
    std::unique_ptr<base::LogCapture> capture = std::make_unique<base::LogCapture>(*log);
    std::unique_ptr<GameHarness> game = nullptr;

    std::string PrefsLog() const {
        std::string text;
        for (const std::string& line : capture->Lines()) {
            text += line + "\n";
        }
        return text;
    }
};

std::unique_ptr<Started> StartGame(const fs::path& dataDir) {
    auto started = std::make_unique<Started>();
    started->game = std::make_unique<GameHarness>(app::OpenPreferences(dataDir.string(), *started->log));
    GameHarness& game = *started->game;
    EXPECT_TRUE(game.Load("start"));
    EXPECT_TRUE(game.Platform().RunUntil([&game] { return game.SceneName() == "menu"; }, 600))
        << "the game stayed on " << game.SceneName();
    return started;
}

class DamagedPrefsFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Outside the region where the consent dialog asks, so that the first scene goes straight on to the menu.
        setenv("KITE_REGION", "US", 1);
    }

    const TempFolder folder_{"kite-damaged-prefs"};
    const fs::path file_ = folder_.Path() / "prefs.sqlite3";
    const fs::path damaged_ = folder_.Path() / "prefs.sqlite3.damaged";
};

TEST_F(DamagedPrefsFileTest, ADamagedFileIsMovedAsideAndTheGameStartsOnDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes;
             for (int index = 0; index < 10000; ++index) {
                 bytes += static_cast<char>((index * 7919 + 13) % 251);
             }
             WriteBytes(file, bytes);
         }},
        {"a truncated file",
         [](const fs::path& file) {
             WriteHealthyFile(file);
             const std::string bytes = ReadBytes(file);
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"a folder where the file should be",
         [](const fs::path& file) {
             fs::create_directories(file);
             WriteBytes(file / "kept.txt", "kept");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder("kite-damaged");
        const fs::path file = folder.Path() / "prefs.sqlite3";
        const fs::path damaged = folder.Path() / "prefs.sqlite3.damaged";
        c.make(file);
        const bool wasFile = fs::is_regular_file(file);
        const std::string original = wasFile ? ReadBytes(file) : std::string();

        const std::unique_ptr<Started> started = StartGame(folder.Path());
        EXPECT_NE(started->PrefsLog().find("moved it to " + damaged.string()), std::string::npos)
            << started->PrefsLog();
        EXPECT_EQ(started->game->Prefs().Get(game::keys::level, 0), 0);
        EXPECT_EQ(started->game->Prefs().Get(game::keys::levelDo1, 0), 0);
        ASSERT_TRUE(fs::exists(damaged));
        if (wasFile) {
            EXPECT_TRUE(ReadBytes(damaged) == original) << "the damaged file was not kept as it was";
        } else {
            EXPECT_EQ(ReadBytes(damaged / "kept.txt"), "kept");
        }
        // The new file takes the game's sets.
        EXPECT_TRUE(fs::is_regular_file(file));
        started->game->Prefs().Set(game::keys::level, 1);
        base::Log log;
        const std::unique_ptr<engine::SqlitePrefStore> reopened = engine::SqlitePrefStore::Open(file, log);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->Get(game::keys::level, 0), 1);
    }
}

// A crash between creating the file and writing its layout leaves it empty: nothing is lost, so it is simply the new
// store, with nothing moved aside.
TEST_F(DamagedPrefsFileTest, AZeroLengthFileIsANewStore) {
    WriteBytes(file_, "");
    const std::unique_ptr<Started> started = StartGame(folder_.Path());
    EXPECT_EQ(started->game->Prefs().Get(game::keys::level, 0), 0);
    EXPECT_FALSE(fs::exists(damaged_));
    started->game->Prefs().Set(game::keys::level, 2);
    base::Log log;
    const std::unique_ptr<engine::SqlitePrefStore> reopened = engine::SqlitePrefStore::Open(file_, log);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get(game::keys::level, 0), 2);
}

// A course choice torn by a game killed while an older version stored its keys one by one: "Map" of the new choice,
// the rest of the old. The game starts on the course the run scene would set up from the names, whole, and says so
// once.
TEST_F(DamagedPrefsFileTest, ATornCourseChoiceIsMadeWholeWhenTheGameStarts) {
    {
        base::Log log;
        const std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::Open(file_, log);
        ASSERT_NE(store, nullptr);
        store->Set(game::keys::map, "Study map");
        store->Set(game::keys::dist, "Distance 5");
        store->Set(game::keys::rang, 5);
        store->Set(game::keys::distNum, 20);
        store->Set(game::keys::level, 2);
    }
    const std::unique_ptr<Started> started = StartGame(folder_.Path());
    ASSERT_EQ(started->capture->Lines().size(), 1u) << started->PrefsLog();
    EXPECT_TRUE(started->capture->Contains("the course choice")) << started->PrefsLog();
    base::Log log;
    const std::unique_ptr<engine::SqlitePrefStore> reopened = engine::SqlitePrefStore::Open(file_, log);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get(game::keys::map, ""), "Study map");
    EXPECT_EQ(reopened->Get(game::keys::dist, ""), "For beginer");
    EXPECT_EQ(reopened->Get(game::keys::rang, -1), 0);
    EXPECT_EQ(reopened->Get(game::keys::distNum, -1), 0);
    EXPECT_EQ(reopened->Get(game::keys::level, 0), 2);
}

// Takes away this process's power to write files it has no permission for, which root otherwise keeps.
bool DropFileOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[capability / 32].effective &= ~(1u << (capability % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// A healthy file the game may read but not write keeps every value: the game plays on them, says once that it
// cannot save, and never moves the file aside.
TEST_F(DamagedPrefsFileTest, AReadOnlyFileKeepsItsValues) {
    WriteHealthyFile(file_);
    const std::string original = ReadBytes(file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // In a child process: the lost permission must not reach the other tests.
    EXPECT_EXIT(
        {
            if (!DropFileOverride()) {
                std::fprintf(stderr, "cannot drop the file permissions override\n");
                std::_Exit(2);
            }
            const std::unique_ptr<Started> started = StartGame(folder_.Path());
            const bool kept = started->game->Prefs().Get(game::keys::level, 0) == 2 &&
                              started->game->Prefs().Get(game::keys::levelDo1, 0) == 3;
            started->game->Prefs().Set(game::keys::level, 1);
            const bool logged = started->capture->Contains("cannot save");
            const bool moved = fs::exists(damaged_);
            std::fprintf(stderr, "kept %d logged %d moved %d log:\n%s", kept, logged, moved,
                         started->PrefsLog().c_str());
            std::_Exit(kept && !moved && started->game->SceneName() == "menu" && !testing::Test::HasFailure() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "kept 1 logged 1 moved 0");
    fs::permissions(folder_.Path(), fs::perms::owner_all);
    EXPECT_TRUE(ReadBytes(file_) == original) << "the read-only file was changed";
    EXPECT_FALSE(fs::exists(damaged_));
}

// A healthy file the game may not even read stays where it is, untouched, for the player to give the permission back:
// the game plays on its defaults without keeping them, and says why.
TEST_F(DamagedPrefsFileTest, AnUnreadableFileIsLeftForThePlayer) {
    WriteHealthyFile(file_);
    const std::string original = ReadBytes(file_);
    fs::permissions(file_, fs::perms::none);
    EXPECT_EXIT(
        {
            if (!DropFileOverride()) {
                std::fprintf(stderr, "cannot drop the file permissions override\n");
                std::_Exit(2);
            }
            const std::unique_ptr<Started> started = StartGame(folder_.Path());
            const bool defaults = started->game->Prefs().Get(game::keys::level, 0) == 0;
            const bool logged = started->capture->Contains("cannot read " + file_.string());
            const bool moved = fs::exists(damaged_);
            std::fprintf(stderr, "defaults %d logged %d moved %d log:\n%s", defaults, logged, moved,
                         started->PrefsLog().c_str());
            std::_Exit(started->game->SceneName() == "menu" && !testing::Test::HasFailure() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "defaults 1 logged 1 moved 0");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadBytes(file_) == original) << "the unreadable file was changed";
    EXPECT_FALSE(fs::exists(damaged_));
    base::Log log;
    const std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::Open(file_, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get(game::keys::level, 0), 2);
}

}  // namespace
}  // namespace kite::hardening
