#pragma once
// The engine's persistent key/value store: each string key holds one value of one of three
// kinds. The game reaches it only through this interface. Main thread only.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fg {

// A store that cannot be opened, or a commit that failed; the message names the file and
// what is wrong.
struct PreferenceStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class PrefKind { Int, Float, String };

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A write replaces whatever the key held, of any kind; reads see it at once. It reaches
    // persistent storage at the next save() or commitPending().
    virtual void setInt(const std::string& key, std::int32_t v) = 0;
    virtual void setFloat(const std::string& key, float v) = 0;
    virtual void setString(const std::string& key, const std::string& v) = 0;

    // Reading a key that holds another kind gives nullopt (as if absent for that kind).
    virtual std::optional<std::int32_t> getInt(const std::string& key) const = 0;
    virtual std::optional<float> getFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> getString(const std::string& key) const = 0;

    // The kind the key holds, or nullopt when it is absent.
    virtual std::optional<PrefKind> kindOf(const std::string& key) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    // Deleting an absent key does nothing.
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    // Every key, sorted by byte value.
    virtual std::vector<std::string> keys() const = 0;

    // Commits every pending write now (the game's explicit save).
    virtual void save() = 0;
    // End of frame / exit: commits the pending writes in one transaction; no-op when none.
    // On failure throws PreferenceStoreError and the writes stay pending for the next try.
    virtual void commitPending() = 0;

    // A batch turns the saves asked for while it is open into one: GamePrefs::Save() holds
    // its save back, and closing the outermost batch tells the caller to save once, so what
    // every save wrote lands in a single commit (a kill keeps all of it or none).
    void openBatch() { ++openBatches_; }
    // Whether the batch was the outermost and a save was held back in it.
    bool closeBatch() {
        if (--openBatches_ > 0) return false;
        return std::exchange(saveHeld_, false);
    }
    // Holds a save back when a batch is open; false when the caller must save now.
    bool holdSave() {
        if (openBatches_ == 0) return false;
        saveHeld_ = true;
        return true;
    }

private:
    int openBatches_ = 0;
    bool saveHeld_ = false;
};

}  // namespace fg
