#include "engine/headless/memory_preference_store.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "support/file_size_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "test_paths.h"

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable, which the spawned writer inherits.
extern char** environ;

namespace fg {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Value = MemoryPreferenceStore::Value;
using Dump = std::map<std::string, std::string>;

// A fresh folder per test, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "fg_prefs_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Exact text of a value: hex floats keep -0, NaN and the last bit apart; long strings go by
// length and hash so a failure message stays readable.
std::string describe(const Value& value)
{
    std::ostringstream out;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out << "int " << *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
        // 1.5f becomes 0x1.8p+0. As text a NaN equals itself, which a comparison of floats would
        // deny, and -0 differs from 0.
        out << "float " << std::hexfloat << *real;
    } else {
        const std::string& text = std::get<std::string>(value);
        // The hash only has to agree within one run, since both sides of a comparison are
        // described by the same process.
        if (text.size() <= 300)
            out << "string " << text;
        else
            out << "string of " << text.size() << " bytes, hash " << std::hash<std::string>{}(text);
    }
    return out.str();
}

// Everything a store holds, as key -> describe(value), read through the public interface.
Dump dump(const PreferenceStore& store)
{
    // Taking a const reference lets a test pass a temporary store, which opens the file, is read
    // and closes again within one expression. Each value() throws if keys(), kindOf() and the
    // getters disagree, so a store that contradicts itself fails the test.
    Dump result;
    for (const std::string& key : store.keys()) {
        switch (store.kindOf(key).value()) {
        case PrefKind::Int: result[key] = describe(store.getInt(key).value()); break;
        case PrefKind::Float: result[key] = describe(store.getFloat(key).value()); break;
        case PrefKind::String: result[key] = describe(store.getString(key).value()); break;
        }
    }
    return result;
}

void put(PreferenceStore& store, const std::string& key, const Value& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value))
        store.setInt(key, *number);
    else if (const auto* real = std::get_if<float>(&value))
        store.setFloat(key, *real);
    else
        store.setString(key, std::get<std::string>(value));
}

// A file that cannot be opened reads as an empty string, so callers that rely on the contents must
// check for that.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a plain connection, as another program would. With
// leaveLog the connection closes the way a killed one would, its last writes still only in
// the write-ahead log.
void runSql(const fs::path& file, const char* sql, bool leaveLog = false)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The last connection to close normally copies the log into the database and deletes it; this
    // switch leaves the -wal file as it is.
    if (leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text belongs to SQLite and is copied before it is freed. The result is asserted only
    // after the close, so failing SQL does not leave a connection open on the file.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Opening `file` must fail with a message naming the file and containing `phrase`.
void expectOpenFails(const fs::path& file, const std::string& phrase)
{
    // Only the store's own error type counts as the expected failure; any other exception passes
    // through and fails the test.
    try {
        SqlitePreferenceStore store(file);
        ADD_FAILURE() << "the store opened " << file;
    } catch (const PreferenceStoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
        EXPECT_THAT(error.what(), HasSubstr(phrase));
    }
}

// ---------------------------------------------------------------------------------------
// The contract both stores keep. The SQLite store commits and reopens its file at every
// reopen(), so each check there reads what the file holds.

struct MemoryStoreUnderTest {
    PreferenceStore& store() { return store_; }
    // There is no file to go back to, so the contract checks simply go on with the same object.
    void reopen() {}

    MemoryPreferenceStore store_;
};

struct SqliteStoreUnderTest {
    PreferenceStore& store() { return *store_; }
    void reopen()
    {
        // Dropping the store without this would lose its pending writes. The reset comes before
        // the new store is made, since a plain assignment would build the second one while the
        // first still had the file open. References from an earlier store() are dead afterwards.
        store_->commitPending();
        store_.reset();
        store_ = std::make_unique<SqlitePreferenceStore>(file_);
    }

    // The order of these members matters: the path is built from the folder and the store from the
    // path. Destruction runs backwards, so the store closes its file before the folder is removed.
    TempFolder folder_;
    fs::path file_ = folder_.path() / "prefs.sqlite3";
    std::unique_ptr<SqlitePreferenceStore> store_ = std::make_unique<SqlitePreferenceStore>(file_);
};

template <class Subject>
class PreferenceStoreContractTest : public ::testing::Test {
protected:
    PreferenceStore& store() { return subject_.store(); }
    void reopen() { subject_.reopen(); }

    Subject subject_;
};

using StoreKinds = ::testing::Types<MemoryStoreUnderTest, SqliteStoreUnderTest>;
TYPED_TEST_SUITE(PreferenceStoreContractTest, StoreKinds);

TYPED_TEST(PreferenceStoreContractTest, KeepsEveryValueExactly)
{
    // Strings with a NUL inside are given with their length, since a plain literal would end at
    // the NUL: "k\0ey" would shrink to "k".
    const std::vector<std::pair<std::string, Value>> entries = {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.zero", 0},
        {"float.third", 1.0f / 3.0f},
        {"float.negative_zero", -0.0f},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minus_infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"string.empty", std::string()},
        {"string.chinese", std::string("金币 Money")},
        {"string.nul_inside", std::string("a\0b", 3)},
        {"string.not_utf8", std::string("\xff\xfe\x80")},
        {"string.sql", std::string("x'); DROP TABLE prefs; --")},
        {"string.long", std::string(300000, 'q')},
        {"", 7},
        {"钓鱼.unscaledFish", std::string("AAEAAAD/////")},
        {std::string("k\0ey", 4), 2.5f},
        {"Robert'); DROP TABLE prefs;--", -5},
        {"Zebra", 1},
        {"apple", 2},
    };
    Dump expected;
    for (const auto& [key, value] : entries) expected[key] = describe(value);

    // Written in reverse, each first as another kind, so order and kind changes are covered.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        this->store().setString(it->first, "placeholder");
        this->store().setInt(it->first, 99);
        put(this->store(), it->first, it->second);
    }
    this->reopen();

    EXPECT_EQ(dump(this->store()), expected);
    // The map orders its keys byte by byte, and the store must list them the same way: the empty
    // key first, "Zebra" before "apple", and the Chinese key last because its UTF-8 bytes are
    // above all ASCII.
    std::vector<std::string> sortedKeys;
    for (const auto& entry : expected) sortedKeys.push_back(entry.first);
    EXPECT_EQ(this->store().keys(), sortedKeys);
    EXPECT_EQ(this->store().keys().front(), "");
    EXPECT_EQ(this->store().keys().back(), "钓鱼.unscaledFish");
}

TYPED_TEST(PreferenceStoreContractTest, ReadsOfAnotherKindAreAbsent)
{
    struct Case {
        std::string key;
        std::optional<PrefKind> kind;
    };
    // A key has to answer to its own kind only: the int 5 must not be readable as a float, nor the
    // string "5" as an int. For an absent key the kind is empty, equals none of the three, and so
    // every getter must come back empty.
    const auto expectOnlyKind = [this](const Case& c) {
        SCOPED_TRACE("key " + c.key);
        const PreferenceStore& store = this->store();
        EXPECT_EQ(store.kindOf(c.key), c.kind);
        EXPECT_EQ(store.hasKey(c.key), c.kind.has_value());
        EXPECT_EQ(store.getInt(c.key).has_value(), c.kind == PrefKind::Int);
        EXPECT_EQ(store.getFloat(c.key).has_value(), c.kind == PrefKind::Float);
        EXPECT_EQ(store.getString(c.key).has_value(), c.kind == PrefKind::String);
    };

    this->store().setInt("i", 5);
    this->store().setFloat("f", 5.0f);
    this->store().setString("s", "5");
    this->reopen();
    for (const Case& c : {Case{"i", PrefKind::Int}, Case{"f", PrefKind::Float},
                          Case{"s", PrefKind::String}, Case{"absent", std::nullopt}})
        expectOnlyKind(c);

    // A write of another kind replaces the kind too.
    this->store().setString("i", "now text");
    this->store().setInt("f", 6);
    this->store().setFloat("s", 0.25f);
    this->reopen();
    for (const Case& c : {Case{"i", PrefKind::String}, Case{"f", PrefKind::Int},
                          Case{"s", PrefKind::Float}})
        expectOnlyKind(c);
    EXPECT_EQ(this->store().getString("i"), "now text");
    EXPECT_EQ(this->store().getInt("f"), 6);
    EXPECT_EQ(this->store().getFloat("s"), 0.25f);
}

TYPED_TEST(PreferenceStoreContractTest, DeletesAreKept)
{
    // This reference is good only up to the first reopen(), which replaces the SQLite store; the
    // lines after it ask for the store again.
    PreferenceStore& store = this->store();
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setInt("c", 3);
    this->reopen();

    this->store().deleteKey("b");
    // Deleting a key that was never set must pass quietly and leave the others alone.
    this->store().deleteKey("never.set");
    this->store().setInt("gone", 1);  // set and deleted before the commit
    this->store().deleteKey("gone");
    this->reopen();
    EXPECT_EQ(dump(this->store()), (Dump{{"a", "int 1"}, {"c", "int 3"}}));

    // Writes after a delete-all in the same commit survive it; older keys do not.
    this->store().deleteAll();
    this->store().setInt("a", 10);
    this->store().setString("d", "new");
    this->reopen();
    EXPECT_EQ(dump(this->store()), (Dump{{"a", "int 10"}, {"d", "string new"}}));

    this->store().deleteKey("d");
    this->store().setFloat("d", 1.5f);  // deleted and set again before the commit
    this->reopen();
    EXPECT_EQ(dump(this->store()), (Dump{{"a", "int 10"}, {"d", "float 0x1.8p+0"}}));

    this->store().deleteAll();
    this->reopen();
    EXPECT_TRUE(this->store().keys().empty());
}

// ---------------------------------------------------------------------------------------
// The SQLite file itself.

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Declared before the path that is built from it. Stores made inside a test are locals, so
    // they close before this folder is removed.
    TempFolder folder_;
    fs::path file_ = folder_.path() / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileOnlyWhenCommitted)
{
    // Opens a second store on the file while the first is still open, so it sees committed data
    // only.
    const auto onDisk = [this] { return dump(SqlitePreferenceStore(file_)); };
    SqlitePreferenceStore store(file_);
    store.setInt("a", 1);
    store.commitPending();

    store.setInt("b", 2);
    store.deleteKey("a");
    // The first store already has b and no a, yet the file must still show the old state. save()
    // then brings over both changes.
    EXPECT_EQ(onDisk(), (Dump{{"a", "int 1"}}));
    store.save();
    EXPECT_EQ(onDisk(), (Dump{{"b", "int 2"}}));

    store.deleteAll();
    EXPECT_EQ(onDisk(), (Dump{{"b", "int 2"}}));
    store.commitPending();
    EXPECT_EQ(onDisk(), Dump{});

    // Nothing pending: nothing to commit, and the store goes on working.
    store.commitPending();
    store.setString("c", "x");
    store.commitPending();
    EXPECT_EQ(onDisk(), (Dump{{"c", "string x"}}));
}

// A save rewrites every value and the store commits only those that changed: what looks
// equal but is not (another kind, the sign of a zero, another NaN) must still reach the file.
TEST_F(SqlitePreferenceStoreTest, OnlyTrueChangesAreSkipped)
{
    const float quietNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Value first, second;
    } cases[] = {
        {0.0f, -0.0f},
        {-0.0f, 0.0f},
        {1, 1.0f},
        {1.0f, 1},
        {std::string("1"), 1},
        {std::string(), 0},
        {quietNan, -quietNan},
        {quietNan, quietNan},
        {2.5f, 2.5f},
        {std::string("x"), std::string("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.first) + " then " + describe(c.second));
        std::error_code ignored;
        fs::remove(file_, ignored);
        {
            SqlitePreferenceStore store(file_);
            put(store, "k", c.first);
            store.commitPending();
            put(store, "k", c.second);
            store.commitPending();
            put(store, "k", c.second);
            store.commitPending();
        }
        // The file has no sign for a NaN: any NaN reads back as the quiet one.
        const Value expected = std::holds_alternative<float>(c.second) && std::isnan(std::get<float>(c.second))
                                   ? Value(quietNan)
                                   : c.second;
        EXPECT_EQ(dump(SqlitePreferenceStore(file_)), (Dump{{"k", describe(expected)}}));
    }
}

TEST_F(SqlitePreferenceStoreTest, MissingOrEmptyFileBecomesAStore)
{
    struct Case {
        const char* name;
        fs::path file;
        bool startsAsEmptyFile;
    };
    const Case cases[] = {
        {"missing file in missing folders", folder_.path() / "save" / "profile" / "prefs.sqlite3",
         false},
        // What a first run killed before its first commit may leave.
        {"zero-byte file", folder_.path() / "empty.sqlite3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.startsAsEmptyFile) writeBytes(c.file, "");
        {
            // The inner scope closes the store, so the check below reads the file and not this
            // object's memory.
            SqlitePreferenceStore store(c.file);
            EXPECT_TRUE(store.keys().empty());
            store.setInt("Money", 30);
            store.commitPending();
        }
        EXPECT_EQ(dump(SqlitePreferenceStore(c.file)), (Dump{{"Money", "int 30"}}));
    }
}

TEST_F(SqlitePreferenceStoreTest, UnusableFileIsKeptAndNamed)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas that make the files capture
        // nothing.
        void (*make)(const fs::path& file);
        const char* phrase;
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& file) {
             // The explicit length keeps the bytes after the embedded NUL, and the filler makes
             // the file several thousand bytes long.
             writeBytes(file, std::string("Money=30\n\0\x01\x02 not a database", 28) +
                                  std::string(5000, '\x7f'));
         },
         "is not an SQLite database"},
        {"another program's database",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('ann', 3);");
         },
         "another shape"},
        {"a look-alike table without our marker",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);");
         },
         "another shape"},
        {"our marker without the table",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE other (x); PRAGMA application_id = 1179078739;"
                          "PRAGMA user_version = 1;");
         },
         "another shape"},
        {"a newer format, its last writes still in the log",
         [](const fs::path& file) {
             SqlitePreferenceStore(file).commitPending();
             // The plain connection closes without folding its log in, so the new version number
             // is still in the -wal file and the store has to read that log to notice it.
             runSql(file, "PRAGMA user_version = 2; CREATE TABLE extra (x);", true);
         },
         "newer version"},
        {"another program's database in WAL mode",
         [](const fs::path& file) {
             // WAL mode stays recorded in the file after a normal close, although its side files
             // are gone. Merely reading such a database can create them again, which the checks
             // for leftovers would catch.
             runSql(file, "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT);"
                          "INSERT INTO scores VALUES ('ann');");
         },
         "another shape"},
        {"a value that cannot be read",
         [](const fs::path& file) {
             SqlitePreferenceStore store(file);
             store.setInt("Money", 30);
             store.commitPending();
             runSql(file, "PRAGMA ignore_check_constraints = ON;"
                          "INSERT INTO prefs VALUES ('CurrentHook', 7, x'00');");
         },
         "key \"CurrentHook\" holds a value that cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_.path() / (std::string(c.name) + ".sqlite3");
        c.make(file);
        const std::string before = readBytes(file);
        ASSERT_FALSE(before.empty());
        const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm";
        // The side files are compared with what was there before: the log left by the newer-format
        // case must stay, and where there was none, none may appear.
        const bool hadWal = fs::exists(wal), hadShm = fs::exists(shm);

        expectOpenFails(file, c.phrase);
        // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes of both
        // files.
        EXPECT_TRUE(readBytes(file) == before) << "the file was changed";
        EXPECT_EQ(fs::exists(wal), hadWal) << "a write-ahead log was left beside the file";
        EXPECT_EQ(fs::exists(shm), hadShm) << "a log index was left beside the file";
    }
}

// Drops root first, since root writes anywhere; exits 0 when opening fails as it should.
[[noreturn]] void openWithoutPrivileges(const fs::path& file)
{
    constexpr uid_t kNobody = 65534;
    // The group goes first, because a process that has given up the root user may no longer change
    // its group. Without root nothing needs dropping.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        std::cerr << "cannot drop root\n";
        std::_Exit(3);
    }
    try {
        SqlitePreferenceStore store(file);
    } catch (const PreferenceStoreError& error) {
        std::cerr << error.what() << '\n';
        // The exit code tells the parent what happened: 0 for an error that names the file, 2 for
        // one that does not, 1 if the store opened, 3 if root could not be dropped. _Exit skips
        // destructors and exit handlers, so the child does not clean up what belongs to the
        // parent.
        std::_Exit(std::string(error.what()).find(file.string()) == std::string::npos ? 2 : 0);
    }
    std::_Exit(1);
}

TEST_F(SqlitePreferenceStoreTest, ReadOnlyFolderIsAClearError)
{
    const fs::path locked = folder_.path() / "locked";
    fs::create_directory(locked);
    const fs::path existing = locked / "prefs.sqlite3";
    {
        SqlitePreferenceStore store(existing);
        store.setInt("Money", 30);
        store.commitPending();
    }
    // The unprivileged child must reach the folder, but may not write in it.
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::others_exec);
    // Nobody keeps the write bit, the owner included, so the test also works when it is not run as
    // root.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::others_read | fs::perms::others_exec);

    // The statement runs in a child process, so dropping privileges there leaves this one as it
    // was. The phrase is matched against what the child wrote to stderr.
    EXPECT_EXIT(openWithoutPrivileges(locked / "new.sqlite3"), ::testing::ExitedWithCode(0),
                "folder cannot be written");
    EXPECT_EXIT(openWithoutPrivileges(existing), ::testing::ExitedWithCode(0),
                "folder cannot be written");

    // Write access has to come back before the folder can be emptied and removed at the end of the
    // test.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(dump(SqlitePreferenceStore(existing)), (Dump{{"Money", "int 30"}}));
}

using test::FileSizeLimit;

TEST_F(SqlitePreferenceStoreTest, AFailedStartGivesTheSystemsReasonAndLeavesNoFiles)
{
    // A file size limit fails writes as a full disk does, with the system's own reason.
    {
        // With a limit of 0 no file can grow by even one byte. The scope lifts the limit again
        // before the folder is inspected.
        FileSizeLimit limit(0);
        expectOpenFails(file_, "File too large");
    }
    EXPECT_TRUE(fs::is_empty(folder_.path())) << "nothing of the failed store stays";
}

TEST_F(SqlitePreferenceStoreTest, FailedCommitKeepsWritesPending)
{
    const auto onDisk = [this] { return dump(SqlitePreferenceStore(file_)); };
    SqlitePreferenceStore store(file_);
    store.setInt("before", 1);
    store.commitPending();

    // One MiB is far more than the 64 KiB of room left below, so the commit is bound to run into
    // the limit.
    const std::string big(1 << 20, 'x');
    store.setString("big", big);
    store.setInt("small", 2);
    store.deleteKey("before");
    const Dump pending = {{"big", describe(big)}, {"small", "int 2"}};
    {
        const fs::path log = file_.string() + "-wal";
        // The limit holds for each file by itself, so it starts from the larger of the two; what
        // is already there stays within it.
        FileSizeLimit limit(std::max(fs::file_size(file_), fs::file_size(log)) + 64 * 1024);
        try {
            store.commitPending();
            ADD_FAILURE() << "the commit went through";
        } catch (const PreferenceStoreError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file_.string()));
            EXPECT_THAT(error.what(), HasSubstr("stay pending"));
        }
    }
    // The failed commit is all or nothing: the store still shows every pending change, while the
    // file has neither the small value nor the deletion, though both would have fitted.
    EXPECT_EQ(dump(store), pending);
    EXPECT_EQ(onDisk(), (Dump{{"before", "int 1"}}));

    // With the limit gone the same writes go through without being set again.
    store.commitPending();
    EXPECT_EQ(onDisk(), pending);
}

// ---------------------------------------------------------------------------------------
// The crash test: a writer process is killed at random moments, and after each kill the file
// must open and hold exactly one committed batch, no older than the last one it reported.

// What the file holds after batch n of tests/tools/prefs_crash_writer.cpp.
Dump afterBatch(std::int32_t n)
{
    // Nearly every value carries n, so a file that mixed two batches would differ from this map
    // whichever n it was compared with.
    Dump expected;
    if (n == 0) return expected;
    expected["counter"] = describe(n);
    for (int i = 0; i < 40; ++i) {
        const std::string index = std::to_string(i);
        expected["int." + index] = describe(n);
        expected["float." + index] = describe(static_cast<float>(n) * 0.5f);
        // The letter repeats after 26 entries: i = 27 gives 200 times 'b', followed by '#' and the
        // batch number.
        expected["text." + index] =
            describe(std::string(200, static_cast<char>('a' + i % 26)) + "#" + std::to_string(n));
    }
    // The key exists after odd batches only, so finding it after an even one means a deletion was
    // lost.
    if (n % 2 != 0) expected["odd"] = describe(n);
    // Integer division gives the last multiple of ten: 37 becomes 30, and below 10 the key is
    // absent.
    if (n >= 10) expected["cleared_at"] = describe(n / 10 * 10);
    return expected;
}

struct WriterRun {
    bool killed = false;       // ended by our SIGKILL, not by itself
    std::int32_t reported = 0;  // last batch it printed as committed, 0 for none
};

// The writer process on `file`, its standard output at `out`.
struct Writer {
    pid_t pid = 0;
    int out = -1;
};

Writer startWriter(const fs::path& tool, const fs::path& file)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string toolText = tool.string();
    const std::string fileText = file.string();
    char* argv[] = {const_cast<char*>(toolText.c_str()), const_cast<char*>(fileText.c_str()),
                    nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, toolText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + toolText);
    }
    return {pid, out[0]};
}

// Starts the writer on `file`, kills it after `delay` and collects what it reported.
WriterRun runWriterFor(const fs::path& tool, const fs::path& file, std::chrono::milliseconds delay)
{
    const Writer writer = startWriter(tool, file);
    // The delay counts from the writer's first line: its store is open and writing starts.
    std::string output;
    char buffer[4096];
    for (ssize_t n; output.find('\n') == std::string::npos && (n = ::read(writer.out, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(delay);
    ::kill(writer.pid, SIGKILL);
    int status = 0;
    ::waitpid(writer.pid, &status, 0);

    for (ssize_t n; (n = ::read(writer.out, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(writer.out);

    WriterRun run;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Only whole lines count; the kill may cut the last one.
    const std::size_t end = output.rfind('\n');
    if (end != std::string::npos) {
        const std::size_t previous = end == 0 ? std::string::npos : output.rfind('\n', end - 1);
        const std::size_t from = previous == std::string::npos ? 0 : previous + 1;
        run.reported = std::stoi(output.substr(from, end - from));
    }
    return run;
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterLeavesTheLastCommittedBatch)
{
    const fs::path tool = fs::path(FG_TEST_TOOL_DIR) / "prefs_crash_writer";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";

    constexpr int kRounds = 60;
    // The fixed seed repeats the same delays in every run, though where a kill lands in the
    // writer's work still varies.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(2, 40);
    std::int32_t known = 0;  // the newest batch known to be committed
    int roundsWithProgress = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const WriterRun run = runWriterFor(tool, file_, std::chrono::milliseconds(delayMs(random)));
        ASSERT_TRUE(run.killed) << "the writer ended by itself";
        // A writer killed before it reported anything gives 0, and the batch known from earlier
        // rounds must still be there.
        const std::int32_t committed = std::max(known, run.reported);

        // Opening the store here is itself part of the check, as the killed writer had no chance
        // to close the file. It is closed again at the end of the round, before the next writer
        // starts on the same file.
        SqlitePreferenceStore store(file_);
        const std::int32_t found = store.getInt("counter").value_or(0);
        // A batch may have been committed but not yet reported when the kill came.
        ASSERT_GE(found, committed);
        // If 15 was the last batch reported, the file may hold 15 or 16, but not 17, which would
        // mean a report had been skipped.
        ASSERT_LE(found, committed + 1);
        ASSERT_EQ(dump(store), afterBatch(found));
        if (found > known) ++roundsWithProgress;
        known = found;
    }
    // Guards against a test that never killed the writer while it was committing.
    EXPECT_GE(roundsWithProgress, kRounds / 4);
}

// How often the write-ahead log at `log` has started over: its header's checkpoint sequence
// number (big-endian, bytes 12 to 15), 0 while there is no log.
std::uint32_t logRestarts(const fs::path& log)
{
    std::string header(16, '\0');
    std::ifstream in(log, std::ios::binary);
    if (!in.read(header.data(), 16)) return 0;
    std::uint32_t number = 0;
    for (int i = 12; i < 16; ++i) number = number << 8 | static_cast<unsigned char>(header[i]);
    return number;
}

// The save tool reads the file while the game writes it: every read is one whole batch, the
// batches go on arriving, and the log, checkpointed beside the commits that follow each other
// without a pause, still starts over (it does not grow without end).
TEST_F(SqlitePreferenceStoreTest, ReadersSeeWholeBatchesWhileTheLogIsCheckpointed)
{
    const fs::path tool = fs::path(FG_TEST_TOOL_DIR) / "prefs_crash_writer";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
    const fs::path log = file_.string() + "-wal";
    // A batch writes a few pages: enough of them for the log to pass the length at which a
    // commit checkpoints itself several times.
    constexpr std::int32_t kBatches = 3000;

    const Writer writer = startWriter(tool, file_);
    std::int32_t seen = 0;
    std::uint32_t firstRestarts = 0, lastRestarts = 0;
    while (seen < kBatches && !HasFailure()) {
        const SqlitePreferenceStore store(file_);
        const std::int32_t found = store.getInt("counter").value_or(0);
        EXPECT_GE(found, seen);
        EXPECT_EQ(dump(store), afterBatch(found));
        seen = found;
        lastRestarts = logRestarts(log);
        if (firstRestarts == 0) firstRestarts = lastRestarts;
        int status = 0;
        ASSERT_EQ(::waitpid(writer.pid, &status, WNOHANG), 0) << "the writer ended by itself";
    }
    ::kill(writer.pid, SIGKILL);
    ::waitpid(writer.pid, nullptr, 0);
    ::close(writer.out);
    EXPECT_GT(lastRestarts, firstRestarts) << "the log never started over";
    const SqlitePreferenceStore after(file_);
    EXPECT_EQ(dump(after), afterBatch(after.getInt("counter").value_or(0)));
}

}  // namespace
}  // namespace fg
