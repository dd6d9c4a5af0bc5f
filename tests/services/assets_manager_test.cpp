// The resource cache: one load per path, misses cached too, and the store it reads from.
#include "services/assets_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// The cache is process-wide: every test hands its store back.
struct AssetsManagerTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestWorld> tw;
    AssetsManager& assets = AssetsManager::Instance();

    // The note is written before the world is built on the folder, and the cache keeps a pointer
    // into that world's asset store, so the world has to live until TearDown.
    void SetUp() override {
        dir.write("resources/notes/hello.txt", "hello");
        tw = std::make_unique<TestWorld>(dir.path());
        assets.UseStore(&(*tw)->assets());
    }
    // Runs before the fixture's members are destroyed, so the process-wide cache lets go of the
    // store while `tw` still owns it.
    void TearDown() override { assets.UseStore(nullptr); }
};

TEST_F(AssetsManagerTest, LoadsFromTheResourceFolderAndReturnsTheCachedAssetAfterwards) {
    auto first = assets.GetAsset<TextAsset>("notes/hello");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    // The untyped call returns the very object the typed call loaded, so both forms share one
    // entry per path.
    EXPECT_EQ(assets.GetAsset("notes/hello"), first);
    EXPECT_EQ(assets.GetAsset("resources/notes/hello"), nullptr);  // paths are inside resources/
}

TEST_F(AssetsManagerTest, PathThatFailedOnceKeepsReturningNull) {
    EXPECT_EQ(assets.GetAsset("notes/later"), nullptr);
    dir.write("resources/notes/later.txt", "now here");
    EXPECT_EQ(assets.GetAsset("notes/later"), nullptr);  // not looked for again
    // Asking the store directly finds the new file, which shows that the null above came from the
    // remembered miss and not from the disk.
    EXPECT_NE((*tw)->assets().loadResource("notes/later"), nullptr);
}

TEST_F(AssetsManagerTest, WithoutAStoreNothingIsLoadedLoggedOrCached) {
    assets.UseStore(nullptr);
    EXPECT_EQ(assets.GetAsset("notes/hello"), nullptr);
    EXPECT_TRUE(tw->log.lines.empty());
    assets.UseStore(&(*tw)->assets());
    // Had the null answer without a store been remembered as a miss, this same path would still
    // return null here.
    EXPECT_NE(assets.GetAsset("notes/hello"), nullptr);
}

TEST_F(AssetsManagerTest, AnotherStoreStartsWithAnEmptyCache) {
    // This leaves a remembered miss under the first store; the same path succeeds below only
    // because switching stores drops it.
    EXPECT_EQ(assets.GetAsset("notes/other"), nullptr);
    TempDir otherDir;
    otherDir.write("resources/notes/other.txt", "other");
    TestWorld other(otherDir.path());
    assets.UseStore(&other->assets());
    EXPECT_NE(assets.GetAsset("notes/other"), nullptr);
    assets.UseStore(nullptr);  // before `other` goes
}

TEST_F(AssetsManagerTest, BadContentThrowsAndIsNotCached) {
    dir.write("resources/bad.json", "{ not json");
    EXPECT_THROW(assets.GetAsset("bad"), ContentError);
    // The path carries no extension, so once the .json is gone the same name can be met by the
    // .txt file.
    std::filesystem::remove(dir.path() / "resources/bad.json");
    dir.write("resources/bad.txt", "fixed");
    auto fixed = assets.GetAsset<TextAsset>("bad");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->text, "fixed");
}

}  // namespace
