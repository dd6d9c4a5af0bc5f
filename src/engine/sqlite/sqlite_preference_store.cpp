#include "engine/sqlite/sqlite_preference_store.h"

#include "engine/sqlite/wal_checkpointer.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

namespace fg {
namespace {

// "FGPS" in the file header marks the file as ours; user_version is the table's format.
constexpr std::int64_t kApplicationId = 0x46475053;
constexpr std::int64_t kSchemaVersion = 1;
static_assert(kApplicationId == 1179078739, "the schema script spells the id in decimal");

// Two game processes on one save (the game and a save tool) wait this long for each other.
constexpr int kBusyTimeoutMs = 200;

// The kind codes stored in the file; fixed, whatever order PrefKind takes.
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;
constexpr int kStoredString = 2;

// The CHECK keeps every row readable whoever writes the file. SQLite cannot store a NaN (it
// turns it into NULL), so a float row may hold NULL, read back as NaN.
constexpr const char* kSchemaScript = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE prefs (
    key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL,
    value,
    CHECK (typeof(key) = 'text'),
    CHECK ((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
        OR (kind = 1 AND typeof(value) IN ('real', 'null'))
        OR (kind = 2 AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA application_id = 1179078739;
PRAGMA user_version = 1;
COMMIT;
)sql";

const char* kKeptAdvice = "; the file was left as it is: move it aside or delete it to start "
                          "with empty preferences";

std::string errnoText()
{
    return std::generic_category().message(errno);
}

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

const char* storageClassName(int type)
{
    switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    default: return "null";
    }
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file))
{
    checkWritable();
    const Sidecars before = sidecars();
    try {
        openDatabase();
        // Up to the switch to the write-ahead log this only reads (or fills a new, empty
        // file), so a file that is not ours stays byte for byte.
        checkShapeOrCreate();
        loadValues();
        prepareStatements();
        useWriteAheadLog();
    } catch (const PreferenceStoreError&) {
        closeAfterRefusal(before);
        throw;
    }
    // The file is ours: closing may now fold the write-ahead log back into it, and so may
    // the checkpoints while it is open.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    checkpointer_ = std::make_unique<WalCheckpointer>(db_.get(), file_);
}

SqlitePreferenceStore::Sidecars SqlitePreferenceStore::sidecars() const
{
    std::error_code error;
    return {std::filesystem::exists(file_, error), std::filesystem::exists(walFile(), error),
            std::filesystem::exists(shmFile(), error)};
}

std::filesystem::path SqlitePreferenceStore::walFile() const { return file_.string() + "-wal"; }
std::filesystem::path SqlitePreferenceStore::shmFile() const { return file_.string() + "-shm"; }

void SqlitePreferenceStore::closeAfterRefusal(const Sidecars& before)
{
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
    // Reading a file in WAL mode makes an empty log and its index beside it, and closing
    // without a checkpoint keeps them: take away what this attempt made, and only that. A
    // log with content is someone's data and stays. The folder lock keeps other games out.
    std::error_code error;
    if (!before.wal && std::filesystem::exists(walFile(), error) && std::filesystem::file_size(walFile(), error) == 0)
        std::filesystem::remove(walFile(), error);
    // The index serves only its log.
    if (!before.shm && !std::filesystem::exists(walFile(), error)) std::filesystem::remove(shmFile(), error);
    // A store this attempt created and could not finish holds nothing of the player's.
    if (!before.file && std::filesystem::exists(file_, error) && std::filesystem::file_size(file_, error) == 0)
        std::filesystem::remove(file_, error);
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::checkWritable() const
{
    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fail("cannot create its folder (" + error.message() + ")");
    // The write-ahead log and its index are files beside the store.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        fail("its folder cannot be written (" + errnoText() +
             "); the store keeps its journal beside the file, so make the folder writable");
    if (std::filesystem::exists(file_, error) && ::access(file_.c_str(), W_OK) != 0)
        fail("the file cannot be written (" + errnoText() + "); make it writable");
}

void SqlitePreferenceStore::openDatabase()
{
    sqlite3* db = nullptr;
    // Main thread only, so SQLite need not lock the connection for every call.
    const int rc = sqlite3_open_v2(file_.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) failSqlite("cannot be opened");
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known to be ours, closing must not checkpoint a log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

void SqlitePreferenceStore::checkShapeOrCreate()
{
    const std::int64_t objects = queryInt("SELECT count(*) FROM sqlite_master", "cannot be read");
    const std::int64_t applicationId = queryInt("PRAGMA application_id", "cannot be read");
    const std::int64_t version = queryInt("PRAGMA user_version", "cannot be read");

    // An empty database (a new file, or one a killed first run left empty) becomes a store.
    if (objects == 0 && applicationId == 0 && version == 0) {
        createSchema();
        return;
    }
    if (applicationId != kApplicationId)
        fail("is an SQLite database of another shape (application id " +
             std::to_string(applicationId) + ", not a preference store)" + kKeptAdvice);
    if (version > kSchemaVersion)
        fail("was written by a newer version of the game (format " + std::to_string(version) +
             ", this build reads format " + std::to_string(kSchemaVersion) +
             "); the file was left as it is");
    if (version != kSchemaVersion)
        fail("is a preference store of unknown format " + std::to_string(version) + kKeptAdvice);
}

void SqlitePreferenceStore::createSchema()
{
    if (sqlite3_exec(db_.get(), kSchemaScript, nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const std::string message = reason();
    if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    fail("cannot create the preference table: " + message);
}

void SqlitePreferenceStore::loadValues()
{
    StatementPtr select =
        prepare("SELECT key, kind, value FROM prefs",
                "is a preference store of another shape; the file was left as it is");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string key = columnText(select.get(), 0);
        const std::int64_t kind = sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER
                                      ? sqlite3_column_int64(select.get(), 1)
                                      : -1;
        const int type = sqlite3_column_type(select.get(), 2);
        const std::int64_t number = sqlite3_column_int64(select.get(), 2);
        if (kind == kStoredInt && type == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            values_.setInt(key, static_cast<std::int32_t>(number));
        } else if (kind == kStoredFloat && type == SQLITE_FLOAT) {
            values_.setFloat(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
        } else if (kind == kStoredFloat && type == SQLITE_NULL) {
            values_.setFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == kStoredString && type == SQLITE_TEXT) {
            values_.setString(key, columnText(select.get(), 2));
        } else {
            // Never guess: a value we would misread is one the next commit could destroy.
            fail("key \"" + key + "\" holds a value that cannot be read (kind " +
                 std::to_string(kind) + ", stored as " + storageClassName(type) + ")" +
                 kKeptAdvice);
        }
    }
    if (rc != SQLITE_DONE) failSqlite("cannot be read");
}

void SqlitePreferenceStore::prepareStatements()
{
    const std::string doing = "cannot prepare its statements";
    begin_ = prepare("BEGIN IMMEDIATE", doing);
    commit_ = prepare("COMMIT", doing);
    rollback_ = prepare("ROLLBACK", doing);
    upsert_ = prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      doing);
    erase_ = prepare("DELETE FROM prefs WHERE key = ?1", doing);
    eraseAll_ = prepare("DELETE FROM prefs", doing);
}

void SqlitePreferenceStore::useWriteAheadLog()
{
    // WAL with synchronous=NORMAL: a commit appends to the log without waiting for the disk,
    // and a killed process never leaves a half-applied transaction.
    StatementPtr pragma = prepare("PRAGMA journal_mode = WAL", "cannot set its journal mode");
    std::string mode;
    if (sqlite3_step(pragma.get()) == SQLITE_ROW) mode = columnText(pragma.get(), 0);
    if (sqlite3_reset(pragma.get()) != SQLITE_OK) failSqlite("cannot switch to write-ahead logging");
    if (mode != "wal")
        fail("cannot switch to write-ahead logging (the journal mode stays \"" + mode +
             "\"); check that the file and its folder are writable");
    exec("PRAGMA synchronous = NORMAL", "cannot set its sync mode");
}

void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t v)
{
    if (holds(key, v)) return;
    values_.setInt(key, v);
    dirty_.insert(key);
}

void SqlitePreferenceStore::setFloat(const std::string& key, float v)
{
    if (holds(key, v)) return;
    values_.setFloat(key, v);
    dirty_.insert(key);
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& v)
{
    if (holds(key, v)) return;
    values_.setString(key, v);
    dirty_.insert(key);
}

template <class T>
bool SqlitePreferenceStore::holds(const std::string& key, const T& v) const
{
    const MemoryPreferenceStore::Value* value = values_.find(key);
    const T* held = value != nullptr ? std::get_if<T>(value) : nullptr;
    if (held == nullptr) return false;
    // Floats compare bit for bit: -0 is not 0, and only the very same NaN is no change.
    // (memcmp, not std::bit_cast: the browser's library has none.)
    if constexpr (std::is_same_v<T, float>)
        return std::memcmp(held, &v, sizeof v) == 0;
    else
        return *held == v;
}

std::optional<std::int32_t> SqlitePreferenceStore::getInt(const std::string& key) const
{
    return values_.getInt(key);
}

std::optional<float> SqlitePreferenceStore::getFloat(const std::string& key) const
{
    return values_.getFloat(key);
}

std::optional<std::string> SqlitePreferenceStore::getString(const std::string& key) const
{
    return values_.getString(key);
}

std::optional<PrefKind> SqlitePreferenceStore::kindOf(const std::string& key) const
{
    return values_.kindOf(key);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) const
{
    return values_.hasKey(key);
}

void SqlitePreferenceStore::deleteKey(const std::string& key)
{
    // The copy is the file plus pending writes, so a key absent here is absent after commit.
    if (!values_.hasKey(key)) return;
    values_.deleteKey(key);
    dirty_.insert(key);
}

void SqlitePreferenceStore::deleteAll()
{
    values_.deleteAll();
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::string> SqlitePreferenceStore::keys() const
{
    return values_.keys();
}

void SqlitePreferenceStore::save()
{
    commitPending();
}

void SqlitePreferenceStore::commitPending()
{
    if (!clearAll_ && dirty_.empty()) return;
    run(begin_.get(), "cannot start a commit (the writes stay pending)");
    try {
        writeChanges();
        run(commit_.get(), "cannot commit (the writes stay pending)");
    } catch (const PreferenceStoreError&) {
        // A failed COMMIT may leave the transaction open; a failed write always does.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw;
    }
    dirty_.clear();
    clearAll_ = false;
}

void SqlitePreferenceStore::writeChanges()
{
    if (clearAll_) run(eraseAll_.get(), "cannot delete every key (the writes stay pending)");
    for (const std::string& key : dirty_) writeKey(key);
}

void SqlitePreferenceStore::writeKey(const std::string& key)
{
    const MemoryPreferenceStore::Value* value = values_.find(key);
    sqlite3_stmt* statement = value != nullptr ? upsert_.get() : erase_.get();
    // The key and value outlive the step, so SQLite need not copy them.
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value != nullptr) {
        if (const auto* number = std::get_if<std::int32_t>(value)) {
            rc = sqlite3_bind_int(statement, 2, kStoredInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(value)) {
            rc = sqlite3_bind_int(statement, 2, kStoredFloat);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(statement, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(*value);
            rc = sqlite3_bind_int(statement, 2, kStoredString);
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC,
                                         SQLITE_UTF8);
        }
    }
    const bool done = rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!done) failSqlite("cannot write key \"" + key + "\" (the writes stay pending)");
}

SqlitePreferenceStore::StatementPtr SqlitePreferenceStore::prepare(const char* sql,
                                                                   const std::string& doing) const
{
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                      nullptr);
    StatementPtr owned(statement);
    if (rc != SQLITE_OK) failSqlite(doing);
    return owned;
}

void SqlitePreferenceStore::run(sqlite3_stmt* statement, const char* doing) const
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failSqlite(doing);
}

void SqlitePreferenceStore::exec(const char* sql, const char* doing) const
{
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) failSqlite(doing);
}

std::int64_t SqlitePreferenceStore::queryInt(const char* sql, const char* doing) const
{
    StatementPtr statement = prepare(sql, doing);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) failSqlite(doing);
    return sqlite3_column_int64(statement.get(), 0);
}

void SqlitePreferenceStore::fail(const std::string& what) const
{
    throw PreferenceStoreError("preference store '" + file_.string() + "': " + what);
}

std::string SqlitePreferenceStore::reason() const
{
    const int code = sqlite3_extended_errcode(db_.get()) & 0xff;
    std::string message = sqlite3_errmsg(db_.get());
    // SQLite says "disk I/O error" for most failed reads and writes; the system's reason
    // (a full disk, a read-only file system) is what the player can act on.
    const int systemError = sqlite3_system_errno(db_.get());
    if ((code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN) && systemError != 0)
        message += " (" + std::generic_category().message(systemError) + ")";
    return message;
}

void SqlitePreferenceStore::failSqlite(const std::string& doing) const
{
    const int code = sqlite3_extended_errcode(db_.get());
    const std::string message = reason();
    switch (code & 0xff) {
    case SQLITE_NOTADB: fail(std::string("is not an SQLite database") + kKeptAdvice);
    case SQLITE_CORRUPT: fail("is a damaged SQLite database (" + message + ")" + kKeptAdvice);
    default: fail(doing + ": " + message);
    }
}

}  // namespace fg
