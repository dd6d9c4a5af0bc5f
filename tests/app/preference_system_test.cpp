// The run's preference store: where it lives, and that writes reach the file at the end of
// each frame and after the last notification when the world goes away.
#include "app/preference_system.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "state/game_prefs.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Writes a preference each frame and one more when it is destroyed.
struct Writer : Component {
    // Counted up before the write, so after n updates the stored value is n.
    int frames = 0;
    void onUpdate() override { GamePrefs::SetInt("frames", ++frames); }
    void onDestroy() override { GamePrefs::SetString("last", "written in onDestroy"); }
};

TEST(PreferenceSystemTest, WritesAreCommittedAtEachFramesEndAndAfterTheLastNotification) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        // Locals are destroyed in reverse order, so the world goes before the registry it was
        // built with. Leaving this block is what triggers onDestroy.
        ContentRegistry registry;
        World world(registry, dir.path());
        app::addPreferenceSystem(world, dir.path().string());
        ASSERT_NE(GamePrefs::BoundStore(), nullptr);
        world.createObject("Writer")->addComponent<Writer>();
        world.runFrame(1.0 / 60);
        world.runFrame(1.0 / 60);
        // Opened while the world is still alive, so the 2 read here must come from the frame
        // commits and not from shutdown.
        SqlitePreferenceStore reader(file);  // another connection sees only committed data
        EXPECT_EQ(reader.getInt("frames"), 2);
        EXPECT_FALSE(reader.hasKey("last"));
    }
    EXPECT_EQ(GamePrefs::BoundStore(), nullptr) << "unbound once the store is gone";
    // The value is here only if the store was still bound during onDestroy and committed
    // afterwards.
    SqlitePreferenceStore reader(file);
    EXPECT_EQ(reader.getString("last"), "written in onDestroy");
}

TEST(PreferenceSystemTest, AStoreThatCannotBeOpenedIsAnErrorNamingTheFile) {
    TempDir dir;
    dir.write("prefs.sqlite3", "plain text");
    ContentRegistry registry;
    World world(registry, dir.path());
    try {
        app::addPreferenceSystem(world, dir.path().string());
        // Reached only if nothing was thrown. An exception of another type passes the catch and
        // fails the test too.
        ADD_FAILURE() << "opened a text file";
    } catch (const PreferenceStoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir.path() / "prefs.sqlite3").string()));
    }
    // A failed start must leave no store bound for later GamePrefs calls.
    EXPECT_EQ(GamePrefs::BoundStore(), nullptr);
}

TEST(PreferenceSystemTest, TheSaveFolderIsTheOptionOrThePerUserDataFolder) {
    EXPECT_EQ(app::preferenceFile("/some/dir"), std::filesystem::path("/some/dir/prefs.sqlite3"));
    TempDir data;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. From then on old just
    // tells whether the variable was set, so that an unset one is removed again rather than left
    // empty.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    const std::filesystem::path folder = app::saveFolder("");
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_THAT(folder.string(), ::testing::StartsWith(data.path().string()));
    EXPECT_THAT(folder.string(), HasSubstr("FishGalley"));
}

}  // namespace
