// `fishgalley save`: reading, editing and its exit codes, run in-process on a temporary save.
#include "app/save_command.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "platform/codecs.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Drives the save command inside the test process and looks at three results: the exit code, the
// printed text and the bytes left on disk. The fixture puts its own folder in front of the
// arguments, so successive commands in one test work on the same file. Some tests open the
// preference store directly, to plant values or to check what a command stored. Across the tests,
// code 1 stands for a key or file that cannot be used and code 2 for a malformed command line.
struct Result {
    int code;
    std::string out;
    std::string err;
};

struct SaveCommandTest : ::testing::Test {
    TempDir dir;
    std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }

    Result save(std::vector<std::string> args) {
        // The option goes before the command word. The list is a copy, so callers can still use
        // args[0] and args[1] of their own list in failure messages.
        args.insert(args.begin(), {"--save-dir", dir.path().string()});
        std::ostringstream out, err;
        const int code = app::runSaveCommand(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string bytesOf(const std::filesystem::path& f) const {
        // Binary mode keeps the bytes as they are, so equality means that the file is unchanged.
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SaveCommandTest, ValuesOfEachKindAreStoredReadAndDeleted) {
    const struct {
        std::vector<std::string> set;
        std::string printed;
    } cases[] = {
        {{"set", "Money", "--float", "12.5"}, "12.5"},
        {{"set", "Money", "--int", "-3"}, "-3"},
        {{"set", "CurrentHook", "--string", "Iron Hook 铁钩"}, "Iron Hook 铁钩"},
        {{"set", "Empty", "--string", ""}, ""},
    };
    // Each value is read back before the next set, so the two Money cases do not disturb each
    // other: 12.5 is printed first, then -3 takes its place.
    for (const auto& c : cases) {
        const Result set = save(c.set);
        ASSERT_EQ(set.code, 0) << set.err;
        const Result got = save({"get", c.set[1]});
        EXPECT_EQ(got.code, 0) << got.err;
        // One newline ends the output even for an empty value, so an empty string differs from a
        // missing key, which exits with 1.
        EXPECT_EQ(got.out, c.printed + "\n");
    }
    // Reads the file without going through the command, so a mistake shared by set and get would
    // still show.
    SqlitePreferenceStore store(file());
    EXPECT_EQ(store.getInt("Money"), -3) << "a set replaces the value whatever its kind";

    EXPECT_EQ(save({"delete", "Money"}).code, 0);
    const Result gone = save({"get", "Money"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_THAT(gone.err, HasSubstr("no key 'Money'"));
    // Deleting is not idempotent: a second delete finds no key and fails.
    EXPECT_EQ(save({"delete", "Money"}).code, 1);
}

TEST_F(SaveCommandTest, ListsRoundTripAsJsonArraysWithNulls) {
    ASSERT_EQ(save({"set-list", "P.unscaledFish", "Sardine", "金枪鱼"}).code, 0);
    EXPECT_EQ(save({"get-list", "P.unscaledFish"}).out, "[\"Sardine\",\"金枪鱼\"]\n");
    // A key with no items is a valid command and stores an empty list. Leaving out the key as well
    // is a usage error, tested further down.
    ASSERT_EQ(save({"set-list", "P.scaledFish"}).code, 0);
    EXPECT_EQ(save({"get-list", "P.scaledFish"}).out, "[]\n");
    {
        SqlitePreferenceStore store(file());
        // The null is written through the codec because the command's items are plain strings. It
        // has to come back as JSON null, not as the text "null" or an empty string.
        store.setString("withNull", codec::base64Encode(codec::writeStringList({"Cod", std::nullopt}, 2)));
        store.setString("empty", "");
        store.save();
    }
    EXPECT_EQ(save({"get-list", "withNull"}).out, "[\"Cod\",null]\n");
    EXPECT_EQ(save({"get-list", "empty"}).out, "[]\n") << "empty text reads as the game reads it";
}

TEST_F(SaveCommandTest, AbsentOrUnreadableKeysExitWithOneAndNameTheKey) {
    {
        // The store sits in a scope of its own so that it is saved and closed before the commands
        // open the same file.
        SqlitePreferenceStore store(file());
        store.setString("broken", "AAAA");
        store.setInt("number", 4);
        store.save();
    }
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"get", "missing"}, "no key 'missing'"},
        {{"get-list", "missing"}, "no key 'missing'"},
        {{"get-list", "broken"}, "'broken'"},
        {{"get-list", "number"}, "key 'number' holds an integer"},
        {{"delete", "missing"}, "no key 'missing'"},
    };
    for (const auto& c : cases) {
        const Result r = save(c.args);
        EXPECT_EQ(r.code, 1) << c.args[0] << " " << c.args[1];
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // The error has to be exactly one line, ended by its newline.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(SaveCommandTest, ShowTellsTheStateInPlainWordsAndFlagsUnreadableLists) {
    ASSERT_EQ(save({"set", "Money", "--float", "250"}).code, 0);
    ASSERT_EQ(save({"set", "CurrentRod", "--string", "CarbonRod"}).code, 0);
    ASSERT_EQ(save({"set-list", "Player.unscaledFish", "Sardine", "Tuna"}).code, 0);
    // Three values are saved and the hook is left out on purpose, so one output shows both stored
    // values and the default with its note.
    Result r = save({"show"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Money: 250\n"));
    EXPECT_THAT(r.out, HasSubstr("Hook: Lure (nothing saved yet"));
    EXPECT_THAT(r.out, HasSubstr("Rod: CarbonRod\n"));
    EXPECT_THAT(r.out, HasSubstr("Unscaled fish (Player.unscaledFish): Sardine, Tuna\n"));
    EXPECT_THAT(r.out, HasSubstr("Scaled fish: none saved\n"));

    ASSERT_EQ(save({"set", "Player.scaledFish", "--string", "garbage"}).code, 0);
    r = save({"show"});
    // An unreadable list turns the exit code to 1, but the state is still printed: the flaw
    // appears in its place in the output and the key is named on the error stream.
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.out, HasSubstr("Scaled fish (Player.scaledFish): unreadable"));
    EXPECT_THAT(r.err, HasSubstr("'Player.scaledFish'"));
}

TEST_F(SaveCommandTest, ShowListsTheWorthsTheCustomerServedAndFishKeptAside) {
    ASSERT_EQ(save({"set-list", "Player.scaledFish", "Swordfish", "Sardine"}).code, 0);
    // Taken before any customer key exists, to see the text for a fresh queue.
    Result r = save({"show"});
    EXPECT_THAT(r.out, HasSubstr("Customer: the first one (nothing saved yet)\n"));
    // Each worth is a name and a number joined by a colon, in the same order as the two fish saved
    // above.
    ASSERT_EQ(save({"set-list", "Player.scaledFish.values", "Swordfish:192", "Sardine:5"}).code, 0);
    ASSERT_EQ(save({"set", "Customers.Index", "--int", "2"}).code, 0);
    ASSERT_EQ(save({"set", "Customers.Current", "--string", "Sailor"}).code, 0);
    ASSERT_EQ(save({"set", "Customers.Hunger", "--int", "59"}).code, 0);
    ASSERT_EQ(save({"set-list", "Player.unscaledFish.unknown", "Kraken"}).code, 0);
    r = save({"show"});
    // Fish of an unknown kind are reported but are no failure, so the code stays 0.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Scaled fish worths (Player.scaledFish.values): Swordfish:192, Sardine:5\n"));
    EXPECT_THAT(r.out, HasSubstr("Customer (Customers.Index, Customers.Current, Customers.Hunger): Sailor, 2 served "
                                 "before, hunger 59\n"));
    EXPECT_THAT(r.out, HasSubstr("naming fish kinds this game does not know, under Player.unscaledFish.unknown\n"));

    // The cases build on each other in one save. The first gives one worth for two fish, which is
    // noted but still exits with 0. The second makes the worths unreadable and they stay so, hence
    // 1 from there on. A new case that expects 0 has to come before it.
    const struct {
        std::vector<std::string> set;
        const char* shown;
        int code;
    } cases[] = {
        {{"set-list", "Player.scaledFish.values", "Swordfish:192"}, "(for 1 fish, but the list holds 2", 0},
        {{"set", "Player.scaledFish.values", "--string", "garbage"}, "Scaled fish worths (Player.scaledFish.values): unreadable", 1},
        {{"set", "Customers.Hunger", "--string", "lots"}, "hunger unreadable", 1},
        {{"set", "Customers.Index", "--float", "2.5"}, "unreadable (the place in the queue is not an integer", 1},
    };
    for (const auto& c : cases) {
        // Setting succeeds even for values that show cannot read, because set does not check what
        // a key means to the game.
        ASSERT_EQ(save(c.set).code, 0);
        r = save({"show"});
        EXPECT_EQ(r.code, c.code) << c.set[1] << r.err;
        EXPECT_THAT(r.out, HasSubstr(c.shown));
    }
}

TEST_F(SaveCommandTest, ReadingNeverCreatesOrChangesTheSave) {
    // Each read runs on a folder without a save. Opening the store must not leave an empty
    // database behind.
    for (const std::vector<std::string>& read : {std::vector<std::string>{"show"}, {"get", "Money"}, {"get-list", "x"}}) {
        save(read);
        EXPECT_FALSE(std::filesystem::exists(file())) << read[0];
    }
    EXPECT_THAT(save({"show"}).out, HasSubstr("No save at"));

    ASSERT_EQ(save({"set-list", "Player.scaledFish", "Cod"}).code, 0);
    // Comparing bytes catches more than comparing values: a rewrite that stored the same data in
    // another layout would fail too.
    const std::string before = bytesOf(file());
    save({"show"});
    save({"get", "Player.scaledFish"});
    save({"get-list", "Player.scaledFish"});
    save({"get-list", "missing"});
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(SaveCommandTest, AFileThatIsNotAStoreIsNamedAndKept) {
    dir.write("prefs.sqlite3", "these are not the bytes of a database");
    // The list includes a set, which must not replace the foreign file with a new store.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show"}, {"get", "Money"}, {"set", "Money", "--int", "1"}}) {
        const Result r = save(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr(file().string()));
    }
    EXPECT_EQ(bytesOf(file()), "these are not the bytes of a database");
}

TEST_F(SaveCommandTest, BadCommandLinesExitWithTwo) {
    // Some cases look almost right: 12x has a trailing letter, 99999999999 exceeds a 32-bit
    // integer, nan is a float by name but no usable amount, and the byte 0xff never occurs in
    // valid UTF-8.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fly"},
        {"get"},
        {"show", "extra"},
        {"set", "Money"},
        {"set", "Money", "--int", "12x"},
        {"set", "Money", "--int", "99999999999"},
        {"set", "Money", "--float", "nan"},
        {"set", "Money", "--double", "1"},
        {"set-list"},
        {"set-list", "k", "\xff"},
    };
    for (const auto& args : cases) {
        const Result r = save(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
    // These calls bypass the fixture's helper, which would supply the very option under test. The
    // streams are shared, so the help text is searched for in all the output gathered so far.
    std::ostringstream out, err;
    EXPECT_EQ(app::runSaveCommand({"--save-dir"}, out, err), 2);
    EXPECT_EQ(app::runSaveCommand({"--colour"}, out, err), 2);
    EXPECT_EQ(app::runSaveCommand({"--help"}, out, err), 0);
    EXPECT_THAT(out.str(), HasSubstr("set-list KEY"));
    // None of the refused commands may have created a save on the way to its error.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
