#pragma once
// The preference store on an SQLite file (prefs.sqlite3 in the save folder).
//
// Reads and writes go to an in-memory copy at once; commitPending() and save() write every
// change since the last commit (sets, deletes, delete-all) in one transaction. The file is in
// WAL mode with synchronous=NORMAL: a killed process loses at most the uncommitted writes
// and never leaves a half-written store. The log is folded back into the file on a thread of
// its own (WalCheckpointer). Main thread only.
#include "engine/headless/memory_preference_store.h"
#include "platform/preference_store.h"

#include <filesystem>
#include <memory>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace fg {

class WalCheckpointer;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens the store at file, creating the file and its folder when missing. Throws
    // PreferenceStoreError naming the file when it is not an SQLite database, is a database of
    // another shape or of a newer version, holds a value that cannot be read, or cannot be
    // written; such a file is left exactly as it was, with no journal files beside it.
    explicit SqlitePreferenceStore(std::filesystem::path file);
    // Closes the file. Writes not yet committed are dropped: the app commits at exit.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    void setInt(const std::string& key, std::int32_t v) override;
    void setFloat(const std::string& key, float v) override;
    void setString(const std::string& key, const std::string& v) override;

    std::optional<std::int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    std::optional<PrefKind> kindOf(const std::string& key) const override;
    bool hasKey(const std::string& key) const override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;

    void save() override;
    // Throws PreferenceStoreError naming the file (and the key, when one value is at fault)
    // when the transaction fails; it is rolled back and every write stays pending.
    void commitPending() override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Which files of the store existed before it was opened.
    struct Sidecars {
        bool file = false, wal = false, shm = false;
    };
    Sidecars sidecars() const;
    std::filesystem::path walFile() const;
    std::filesystem::path shmFile() const;
    // Closes a store that is refused while opening and removes the files opening it made.
    void closeAfterRefusal(const Sidecars& before);
    void openDatabase();
    void checkWritable() const;
    void checkShapeOrCreate();
    void createSchema();
    void useWriteAheadLog();
    void prepareStatements();
    void loadValues();
    void writeChanges();
    void writeKey(const std::string& key);
    // Whether key holds exactly v already: setting it again would rewrite the same row, so
    // a save that repeats most of its values commits only the ones that changed.
    template <class T>
    bool holds(const std::string& key, const T& v) const;

    // Each throws PreferenceStoreError "<file>: <doing>: <SQLite's reason>" on failure.
    StatementPtr prepare(const char* sql, const std::string& doing) const;
    void run(sqlite3_stmt* statement, const char* doing) const;
    void exec(const char* sql, const char* doing) const;
    std::int64_t queryInt(const char* sql, const char* doing) const;
    // SQLite's message for the last failure, with the system's reason when it has one.
    std::string reason() const;
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void failSqlite(const std::string& doing) const;

    std::filesystem::path file_;
    // Declared before the statements so it closes after they are finalized.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    // Checkpoints the log off the commit's path; stops before db_ closes.
    std::unique_ptr<WalCheckpointer> checkpointer_;
    StatementPtr begin_;
    StatementPtr commit_;
    StatementPtr rollback_;
    StatementPtr upsert_;
    StatementPtr erase_;
    StatementPtr eraseAll_;

    MemoryPreferenceStore values_;
    // Keys set or deleted since the last commit; their rows are written from values_.
    std::set<std::string> dirty_;
    // deleteAll() since the last commit: the table is emptied before the dirty keys go in.
    bool clearAll_ = false;
};

}  // namespace fg
