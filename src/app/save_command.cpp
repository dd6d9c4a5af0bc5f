/*
 * Carries out `fishgalley save`: runSaveCommand reads the options, works out the save file and
 * hands the remaining words to dispatch, which checks them and calls one function for each
 * command. That function opens the store itself, and its return value becomes the exit code.
 * Reports go to `out` and complaints to `err`, both through a shared Context. Commands that write
 * take the folder lock before opening the store, while reading ones take no SaveFolderLock and
 * leave a missing save missing.
 */
#include "app/save_command.h"

#include "app/preference_system.h"
#include "app/progress_save_show.h"
#include "app/save_folder_lock.h"
#include "app/collection_save_show.h"
#include "app/settings_save_show.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "platform/float_chars.h"
#include "state/float_text.h"
#include "state/game_prefs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

namespace fg::app {

namespace {

using codec::StringList;

constexpr int kDone = 0;
// Also the result when the save cannot be opened or its folder is locked, because runSaveCommand
// turns a PreferenceStoreError into it.
constexpr int kKeyProblem = 1;
constexpr int kBadCommandLine = 2;

// Defaults of a new game, as the player's state loads them.
struct Starting {
    const char* key;
    const char* label;
    // Only printed, when the key is absent; show does not store it.
    const char* value;
};
constexpr Starting kEquipment[] = {
    {"CurrentHook", "Hook", "Lure"}, {"CurrentRod", "Rod", "Rod"}, {"CurrentKnife", "Knife", "1-ButterKnife"}};
// The no-save message in show spells out this amount and the equipment above as plain text, so a
// change here has to be made there too.
constexpr float kStartingMoney = 10.0f;

// Holds references to the caller's streams, so it must not outlive them. The two reporting methods
// print one line and return the matching exit code, which lets a command report and leave in a
// single return statement.
struct Context {
    std::filesystem::path file;
    std::ostream& out;
    std::ostream& err;

    int usageError(const std::string& what) const {
        err << "fishgalley save: " << what << " (see fishgalley save --help)\n";
        return kBadCommandLine;
    }
    int problem(const std::string& what) const {
        err << "fishgalley save: " << what << "\n";
        return kKeyProblem;
    }
};

// The article is part of the text because callers put it straight into a sentence, as in "holds an
// integer, not a float".
const char* kindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int: return "an integer";
    case PrefKind::Float: return "a float";
    case PrefKind::String: return "a string";
    }
    return "a value";
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reading must not create a save, so a missing file opens nothing.
std::unique_ptr<SqlitePreferenceStore> openExisting(const std::filesystem::path& file) {
    // With an error code the check does not throw; a file whose existence cannot be determined
    // counts as no save.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    return std::make_unique<SqlitePreferenceStore>(file);
}

std::string listText(const StringList& names) {
    if (names.empty()) return "none";
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += name ? *name : "(null)";
    }
    return text;
}

// The key must exist, since the optionals are dereferenced. A stored list comes out in its encoded
// form here; getList is the one that decodes it.
std::string valueText(const PreferenceStore& store, const std::string& key) {
    switch (*store.kindOf(key)) {
    case PrefKind::Int: return std::to_string(*store.getInt(key));
    case PrefKind::Float: return FloatToText(*store.getFloat(key));
    case PrefKind::String: return *store.getString(key);
    }
    return {};
}

// ---- show ----------------------------------------------------------------------------

int show(const Context& c) {
    std::unique_ptr<SqlitePreferenceStore> store = openExisting(c.file);
    // A missing save is a normal answer for show, so it exits with 0, whereas get, get-list and
    // delete report a missing key.
    if (!store) {
        c.out << "No save at " << c.file.string() << " yet: a new game starts with money 10, hook Lure, rod Rod, "
              << "knife 1-ButterKnife and no fish.\n";
        return kDone;
    }
    // Binds GamePrefs for GetObj below and for showProgress, which reads the bound store. Declared
    // after the store, so it is destroyed before the store is.
    ScopedGamePrefs prefs(*store);
    std::vector<std::string> problems;
    c.out << "Save: " << c.file.string() << "\n";

    // Presence is tested first to keep two cases apart: an absent key means the starting value,
    // while a present key from which no float can be read is a problem.
    if (!store->hasKey("Money")) {
        c.out << "Money: " << FloatToText(kStartingMoney) << " (nothing saved yet: the starting money)\n";
    } else if (std::optional<float> money = store->getFloat("Money")) {
        c.out << "Money: " << FloatToText(*money) << "\n";
    } else {
        c.out << "Money: unreadable (" << kindName(*store->kindOf("Money")) << " is stored, not a float)\n";
        problems.push_back("key 'Money' holds " + std::string(kindName(*store->kindOf("Money"))) + ", not a float");
    }
    for (const Starting& slot : kEquipment) {
        if (!store->hasKey(slot.key)) {
            c.out << slot.label << ": " << slot.value << " (nothing saved yet: the starting one)\n";
        } else if (std::optional<std::string> name = store->getString(slot.key)) {
            c.out << slot.label << ": " << *name << "\n";
        } else {
            c.out << slot.label << ": unreadable (" << kindName(*store->kindOf(slot.key)) << " is stored, not a name)\n";
            problems.push_back("key '" + std::string(slot.key) + "' holds " + kindName(*store->kindOf(slot.key)) +
                               ", not a name");
        }
    }

    const std::vector<std::string> keys = store->keys();
    // The leading dot matters: "a.unscaledFish" does not end in ".scaledFish", so it is listed
    // once. "a.scaledFish.values" matches neither suffix and is left to showProgress.
    for (const auto& [suffix, label] : {std::pair{".unscaledFish", "Unscaled fish"}, std::pair{".scaledFish", "Scaled fish"}}) {
        bool any = false;
        for (const std::string& key : keys) {
            if (!endsWith(key, suffix)) continue;
            any = true;
            c.out << label << " (" << key << "): ";
            // Caught for each key, so one unreadable list leaves the others on display.
            try {
                const std::optional<StringList> names = GamePrefs::GetObj<StringList>(key, StringList{});
                c.out << (names ? listText(*names) : "none (stored as null)") << "\n";
            } catch (const codec::CodecError& e) {
                c.out << "unreadable\n";
                problems.push_back(e.what());
            }
        }
        if (!any) c.out << label << ": none saved\n";
    }
    for (const std::string& key : keys)
        if (key.find(".unreadable") != std::string::npos)
            c.out << "Kept aside: a value the game could not use (money, an item or a fish list), under " << key
                  << "\n";
    showProgress(c.out, keys, problems);
    // These two get only the stream, so they add nothing to the problems that decide the exit
    // code.
    showSettings(c.out);
    showCollection(c.out);

    // Printed after the whole report, so `out` holds it complete even when values are bad. The
    // code returned by problem() is dropped here; the next line derives it from the list.
    for (const std::string& p : problems) c.problem(p);
    return problems.empty() ? kDone : kKeyProblem;
}

// ---- single keys ---------------------------------------------------------------------

int get(const Context& c, const std::string& key) {
    std::unique_ptr<SqlitePreferenceStore> store = openExisting(c.file);
    if (!store) return c.problem("no key '" + key + "': there is no save at " + c.file.string());
    if (!store->hasKey(key)) return c.problem("no key '" + key + "' in " + c.file.string());
    c.out << valueText(*store, key) << "\n";
    return kDone;
}

int getList(const Context& c, const std::string& key) {
    std::unique_ptr<SqlitePreferenceStore> store = openExisting(c.file);
    if (!store) return c.problem("no key '" + key + "': there is no save at " + c.file.string());
    const std::optional<PrefKind> kind = store->kindOf(key);
    if (!kind) return c.problem("no key '" + key + "' in " + c.file.string());
    if (*kind != PrefKind::String) return c.problem("key '" + key + "' holds " + kindName(*kind) + ", not a stored list");
    ScopedGamePrefs prefs(*store);
    try {
        // Empty text reads as an empty list, as the game reads it.
        const std::optional<StringList> names = GamePrefs::GetObj<StringList>(key, StringList{});
        // Stays null for a list stored as null, so the output tells `null` from an empty list,
        // `[]`. A null entry is kept in its place, as in ["a",null].
        nlohmann::json array = nullptr;
        if (names) {
            array = nlohmann::json::array();
            for (const auto& name : *names) array.push_back(name ? nlohmann::json(*name) : nlohmann::json(nullptr));
        }
        c.out << array.dump() << "\n";
        return kDone;
    } catch (const codec::CodecError& e) {
        // Handled here because runSaveCommand catches only PreferenceStoreError.
        return c.problem(std::string(e.what()));
    }
}

std::optional<std::int32_t> parseInt(const std::string& text) {
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used: "12x" parses as 12 but stops before the end and is refused.
    // "+5" fails too, as from_chars takes no plus sign, and 2147483648 is out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> parseFloat(const std::string& text) {
    const std::optional<float> v = floatFromChars(text);
    // Keeps infinities and NaN out of the save even where the text parses as one.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

int set(const Context& c, const std::vector<std::string>& rest) {
    if (rest.size() != 3) return c.usageError("set needs KEY and one of --int N, --float X, --string S");
    const std::string& key = rest[0];
    const std::string& kind = rest[1];
    const std::string& value = rest[2];
    // At most one of these gets a value; when both stay empty, the value is stored as a string.
    std::optional<std::int32_t> i;
    std::optional<float> f;
    if (kind == "--int") {
        if (!(i = parseInt(value))) return c.usageError("--int needs a whole number from -2147483648 to 2147483647");
    } else if (kind == "--float") {
        if (!(f = parseFloat(value))) return c.usageError("--float needs a finite number, e.g. 12.5");
    } else if (kind != "--string") {
        return c.usageError("set needs --int, --float or --string after the key");
    }
    // Taken only after the arguments have been checked, so a bad command line creates no folder or
    // save. Declared before the store, so the folder stays locked until the store is closed.
    const auto lock = SaveFolderLock::take(c.file.parent_path());
    SqlitePreferenceStore store(c.file);
    // Tests whether a number was given, not its value, so `--int 0` stores 0.
    if (i) store.setInt(key, *i);
    else if (f) store.setFloat(key, *f);
    else store.setString(key, value);
    store.save();
    return kDone;
}

int remove(const Context& c, const std::string& key) {
    std::error_code ec;
    // Checked before locking, because taking the lock would create the folder and a lock file just
    // to delete a key that is not there.
    if (!std::filesystem::exists(c.file, ec))
        return c.problem("no key '" + key + "': there is no save at " + c.file.string());
    const auto lock = SaveFolderLock::take(c.file.parent_path());
    // Looked for again under the lock, since the file may have gone between the first check and
    // this one.
    std::unique_ptr<SqlitePreferenceStore> store = openExisting(c.file);
    if (!store) return c.problem("no key '" + key + "': there is no save at " + c.file.string());
    if (!store->hasKey(key)) return c.problem("no key '" + key + "' in " + c.file.string());
    store->deleteKey(key);
    store->save();
    return kDone;
}

// No names at all is valid and stores an empty list. Each entry made here holds a string, so this
// command cannot write null entries.
int setList(const Context& c, const std::string& key, const std::vector<std::string>& names) {
    StringList list(names.begin(), names.end());
    // Refuse a list the game could not read back before the save is touched.
    try {
        (void)StoredObject<StringList>::write(list);
    } catch (const codec::CodecError& e) {
        return c.usageError(std::string("the names cannot be stored: ") + e.what());
    }
    const auto lock = SaveFolderLock::take(c.file.parent_path());
    SqlitePreferenceStore store(c.file);
    ScopedGamePrefs prefs(store);
    GamePrefs::SetObj(key, list);
    return kDone;
}

int dispatch(const Context& c, const std::string& command, const std::vector<std::string>& rest) {
    // Counts the words after the command exactly, so an extra word is an error and not ignored.
    // The set and set-list commands check their own arguments.
    auto needKey = [&](std::size_t count) { return rest.size() == count; };
    if (command == "show") return needKey(0) ? show(c) : c.usageError("show takes no arguments");
    if (command == "get") return needKey(1) ? get(c, rest[0]) : c.usageError("get needs exactly one KEY");
    if (command == "get-list") return needKey(1) ? getList(c, rest[0]) : c.usageError("get-list needs exactly one KEY");
    if (command == "delete") return needKey(1) ? remove(c, rest[0]) : c.usageError("delete needs exactly one KEY");
    if (command == "set") return set(c, rest);
    if (command == "set-list") {
        if (rest.empty()) return c.usageError("set-list needs a KEY");
        // Options are read only before the command, so a word such as "--x" after KEY is stored as
        // a name.
        return setList(c, rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
    }
    return c.usageError("unknown command '" + command + "'");
}

}  // namespace

std::string saveCommandUsage() {
    return "usage: fishgalley save [--save-dir DIR] COMMAND\n"
           "\n"
           "  show                                       money, equipment, fish lists, settings and hints seen\n"
           "  get KEY                                    the value stored under KEY\n"
           "  set KEY --int N | --float X | --string S   store a value\n"
           "  delete KEY                                 remove a key\n"
           "  get-list KEY                               a stored list of names, as a JSON array\n"
           "  set-list KEY [NAME...]                     store a list of names as the game does\n"
           "\n"
           "Keys: Money, CurrentHook, CurrentRod, CurrentKnife, <saveId>.unscaledFish, <saveId>.scaledFish,\n"
           "<saveId>.scaledFish.values, Customers.Index, Customers.Current, Customers.Hunger.\n"
           "Exit code 1 when a key is absent or unreadable, 2 for a bad command line.\n";
}

int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string saveDir;
    std::size_t i = 0;
    // Serves only for usage errors, which do not need the file, so its path stays empty until the
    // command line is known to hold a command.
    Context usage{{}, out, err};
    // Stops at the first word without a leading dash, which is the command. For "--save-dir d get
    // Money", i ends at 2, so "get" is the command and "Money" its only argument.
    for (; i < args.size() && args[i].starts_with("-"); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << saveCommandUsage();
            return kDone;
        }
        if (args[i] != "--save-dir") return usage.usageError("unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return usage.usageError("--save-dir needs a folder");
        // Takes the next word whatever it looks like, even with a leading dash. When the option is
        // repeated the last folder counts, and an empty one falls back to the default folder.
        saveDir = args[++i];
    }
    if (i >= args.size()) return usage.usageError("save needs a command: show, get, set, delete, get-list or set-list");
    // Worked out this late because finding the default folder can create it, which --help and a
    // missing command should not do.
    const Context c{preferenceFile(saveDir), out, err};
    try {
        return dispatch(c, args[i], std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end()));
    } catch (const PreferenceStoreError& e) {
        return c.problem(e.what());
    }
}

}  // namespace fg::app
