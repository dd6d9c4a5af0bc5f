// Writes batches to a preference store until it is killed; the store's crash test kills it
// at random moments and checks what the file holds.
//
//   prefs_crash_writer STORE_FILE
//
// It goes on from the batch number in the key "counter" (0 when absent). Batch n writes, in
// one commit:
//   every 10th batch first deletes all keys and sets "cleared_at" = n;
//   "counter" = n; for i in [0, kKeys): "int.<i>" = n, "float.<i>" = n * 0.5f and
//   "text.<i>" = 200 times the letter 'a' + i % 26, then "#<n>";
//   "odd" = n when n is odd, deleted when it is even.
// After each commit it prints n on its own line and flushes standard output.
#include "engine/sqlite/sqlite_preference_store.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr int kKeys = 40;

void writeBatch(fg::PreferenceStore& store, std::int32_t n)
{
    if (n % 10 == 0) {
        store.deleteAll();
        store.setInt("cleared_at", n);
    }
    store.setInt("counter", n);
    for (int i = 0; i < kKeys; ++i) {
        const std::string index = std::to_string(i);
        store.setInt("int." + index, n);
        store.setFloat("float." + index, static_cast<float>(n) * 0.5f);
        store.setString("text." + index,
                        std::string(200, static_cast<char>('a' + i % 26)) + "#" + std::to_string(n));
    }
    if (n % 2 != 0)
        store.setInt("odd", n);
    else
        store.deleteKey("odd");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_writer STORE_FILE\n");
        return 2;
    }
    try {
        fg::SqlitePreferenceStore store(argv[1]);
        std::int32_t n = store.getInt("counter").value_or(0);
        // Open: the batch already committed, so the kill can be timed from here, whatever
        // the start-up took (much longer under sanitizers).
        std::printf("%d\n", static_cast<int>(n));
        std::fflush(stdout);
        for (;;) {
            ++n;
            writeBatch(store, n);
            store.commitPending();
            // A closed pipe ends the program (SIGPIPE), so it never outlives its test.
            std::printf("%d\n", static_cast<int>(n));
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "prefs_crash_writer: %s\n", error.what());
        return 1;
    }
}
