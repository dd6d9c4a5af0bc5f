// The game's access layer to the preference store: value kinds, bools, the object
// encoding (with the two reference streams) and the class-as-JSON operations.
#include "engine/headless/memory_preference_store.h"
#include "state/game_prefs.h"
#include "state/game_prefs_ex.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace fg;
using namespace fg::test;
using codec::StringList;
using ::testing::HasSubstr;
using ::testing::Optional;

namespace {

// The platform formatter's streams of ["Salmon"] (capacity 4) and of the empty list.
constexpr const char* kSalmon =
    "AAEAAAD/////AQAAAAAAAAAEAQAAAH9TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5TdHJpbmcsIG1zY29ybGliLCBWZ"
    "XJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGljS2V5VG9rZW49Yjc3YTVjNTYxOTM0ZTA4OV1dAwAAAAZfaXRlbXMFX3NpemUIX3"
    "ZlcnNpb24GAAAICAkCAAAAAQAAAAEAAAARAgAAAAQAAAAGAwAAAAZTYWxtb24NAws=";
// An empty list is a value in its own right: the decoding test passes a default and expects this
// list instead of it.
constexpr const char* kEmpty =
    "AAEAAAD/////AQAAAAAAAAAEAQAAAH9TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5TdHJpbmcsIG1zY29ybGliLCBWZ"
    "XJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGljS2V5VG9rZW49Yjc3YTVjNTYxOTM0ZTA4OV1dAwAAAAZfaXRlbXMFX3NpemUIX3"
    "ZlcnNpb24GAAAICAkCAAAAAAAAAAAAAAARAgAAAAAAAAAL";
// A header, one null record and the end: the root is null.
const std::vector<std::uint8_t> kNullRoot = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 10, 11};

// Counts the explicit saves, so a test sees which operations commit at once.
class CountingStore final : public PreferenceStore {
public:
    int saves = 0;
    // Holds the values; apart from the two saving calls, everything is passed on to it.
    MemoryPreferenceStore inner;

    void setInt(const std::string& k, std::int32_t v) override { inner.setInt(k, v); }
    void setFloat(const std::string& k, float v) override { inner.setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { inner.setString(k, v); }
    std::optional<std::int32_t> getInt(const std::string& k) const override { return inner.getInt(k); }
    std::optional<float> getFloat(const std::string& k) const override { return inner.getFloat(k); }
    std::optional<std::string> getString(const std::string& k) const override { return inner.getString(k); }
    std::optional<PrefKind> kindOf(const std::string& k) const override { return inner.kindOf(k); }
    bool hasKey(const std::string& k) const override { return inner.hasKey(k); }
    void deleteKey(const std::string& k) override { inner.deleteKey(k); }
    void deleteAll() override { inner.deleteAll(); }
    std::vector<std::string> keys() const override { return inner.keys(); }
    // Not forwarded: inner gives written values back without it, and the tests only need the
    // number of explicit saves.
    void save() override { ++saves; }
    // Left out of the count, so a commit at the end of a frame cannot be taken for an explicit
    // save.
    void commitPending() override {}
};

// Has a string, an int, a float and a reference to another record, so the JSON form is tried on
// each of these. The defaults 3 and 1.5 matter: the tests tell from them which fields a read has
// written.
struct Tackle : Record {
    std::string DisplayName;
    int weight = 3;
    float length = 1.5f;
    // Stored as the record's path and not as nested values, so reading it back gives the same
    // loaded object.
    std::shared_ptr<Tackle> spare;
};

// The member order counts. The world is built on the directory, and prefs binds the store and the
// world; being last, prefs is destroyed first and unbinds while both still exist.
struct GamePrefsTest : ::testing::Test {
    TempDir dir;
    CountingStore store;
    TestWorld tw{dir.path()};
    ScopedGamePrefs prefs{store, tw.world.get()};

    // The names registered here are the keys of the stored JSON, so the tests look fields up by
    // them.
    GamePrefsTest() {
        tw.registry.record<Tackle>("Tackle")
            .field("DisplayName", &Tackle::DisplayName)
            .field("weight", &Tackle::weight)
            .field("length", &Tackle::length)
            .field("spare", &Tackle::spare);
        // Loaded by its path without the extension, as records/Spare.
        dir.write("records/Spare.json", R"({"record": "Tackle", "weight": 9})");
    }
};

TEST_F(GamePrefsTest, ValuesOfEachKindReadBackAndAbsentOrOtherKindsGiveTheDefault) {
    GamePrefs::SetInt("i", -7);
    GamePrefs::SetFloat("f", 2.5f);
    GamePrefs::SetString("s", "鱼");
    // Each default differs from the stored value, so a read that fell back to it would show.
    EXPECT_EQ(GamePrefs::GetInt("i", 1), -7);
    EXPECT_EQ(GamePrefs::GetFloat("f", 1), 2.5f);
    EXPECT_EQ(GamePrefs::GetString("s", "x"), "鱼");
    EXPECT_EQ(GamePrefs::GetInt("missing", 4), 4);
    EXPECT_EQ(GamePrefs::GetFloat("i", 9.0f), 9.0f) << "an integer is not a float";
    EXPECT_EQ(GamePrefs::GetString("f", "d"), "d");
    EXPECT_TRUE(GamePrefs::HasKey("s"));
    GamePrefs::DeleteKey("s");
    EXPECT_FALSE(GamePrefs::HasKey("s"));
    GamePrefs::DeleteAll();
    EXPECT_TRUE(store.keys().empty());
    // Covers the deletes too: three sets, DeleteKey and DeleteAll have asked for no save.
    EXPECT_EQ(store.saves, 0) << "plain writes wait for the end of the frame";
    GamePrefs::Save();
    EXPECT_EQ(store.saves, 1);
}

TEST_F(GamePrefsTest, BoolsAreOneOrZeroAndTheDefaultFormStoresItsDefault) {
    // Without a default argument the read leaves the store alone. With one, as below, an absent
    // key is also written, so a mere read can change the store.
    EXPECT_FALSE(GamePrefs::GetBool("b"));
    EXPECT_FALSE(GamePrefs::HasKey("b"));
    EXPECT_TRUE(GamePrefs::GetBool("b", true));
    EXPECT_EQ(store.getInt("b"), 1);
    GamePrefs::SetBool("b", false);
    EXPECT_EQ(store.getInt("b"), 0);
    // The key exists by now, so the stored 0 wins over the default.
    EXPECT_FALSE(GamePrefs::GetBool("b", true));
    // Only the integer 1 reads as true.
    store.setInt("two", 2);
    EXPECT_FALSE(GamePrefs::GetBool("two"));
    // The key counts as present whatever its kind, so the default is not used; the integer read
    // then finds no integer and gives 0. GetInt with a default differs: there another kind gives
    // the default.
    store.setFloat("one", 1.0f);
    EXPECT_FALSE(GamePrefs::GetBool("one", true)) << "present but not an integer reads 0";
}

TEST_F(GamePrefsTest, ObjectsRoundTripAsBase64OfTheBinaryStreamAndSaveAtOnce) {
    // Null and the empty string have to come back as different entries, and the fish name checks
    // text outside ASCII.
    const StringList names{"Salmon", std::nullopt, "鲭鱼", ""};
    GamePrefs::SetObj("k", names);
    EXPECT_EQ(store.saves, 1);
    const std::string text = *store.getString("k");
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_THAT(GamePrefs::GetObj<StringList>("k", std::nullopt), Optional(names));
}

TEST_F(GamePrefsTest, SavesMadeTogetherAreOneSaveAtTheEndOfTheOutermostBatch) {
    GamePrefs::SaveTogether([] {
        GamePrefs::SetInt("a", 1);
        GamePrefs::Save();
        // SetObj asks for a save of its own and the inner batch ends here, yet neither saves: the
        // requests wait for the outer batch, which makes one save of them.
        GamePrefs::SaveTogether([] { GamePrefs::SetObj("k", StringList{"Salmon"}); });
        EXPECT_EQ(GamePrefs::GetInt("a"), 1) << "held-back writes read back at once";
    });
    EXPECT_EQ(store.saves, 1);
    GamePrefs::SaveTogether([] { GamePrefs::SetInt("b", 2); });
    EXPECT_EQ(store.saves, 1) << "no save asked for, none made: the end of the frame commits";

    // A failing batch saves nothing and leaves no batch open behind it.
    EXPECT_THROW(GamePrefs::SaveTogether([] {
        // This request is dropped when the exception ends the batch. The plain Save further down
        // raises the count at once, which it could not do inside a batch still open.
        GamePrefs::Save();
        throw std::runtime_error("broke");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.saves, 1);
    GamePrefs::Save();
    EXPECT_EQ(store.saves, 2);
}

TEST_F(GamePrefsTest, ThePlatformFormattersStreamsDecode) {
    // Stored as ready text and not through SetObj, so the decoder is tested on streams that the
    // game's own encoder did not write.
    store.setString("salmon", kSalmon);
    store.setString("empty", kEmpty);
    EXPECT_THAT(GamePrefs::GetObj<StringList>("salmon", std::nullopt), Optional(StringList{"Salmon"}));
    EXPECT_THAT(GamePrefs::GetObj<StringList>("empty", StringList{"default"}), Optional(StringList{}));
}

TEST_F(GamePrefsTest, AbsentOrEmptyTextGivesTheDefaultAndANullRootGivesNull) {
    const StringList fallback{"fallback"};
    EXPECT_THAT(GamePrefs::GetObj<StringList>("absent", fallback), Optional(fallback));
    // Empty text counts as absent; the extended layer relies on this when it stores null.
    store.setString("empty", "");
    EXPECT_THAT(GamePrefs::GetObj<StringList>("empty", fallback), Optional(fallback));
    store.setInt("number", 5);
    EXPECT_THAT(GamePrefs::GetObj<StringList>("number", fallback), Optional(fallback)) << "not a string: absent";
    store.setString("null", codec::base64Encode(kNullRoot));
    // A stored null wins over the default. Only an absent key, empty text or a value that is no
    // string falls back.
    EXPECT_EQ(GamePrefs::GetObj<StringList>("null", fallback), std::nullopt);
}

TEST_F(GamePrefsTest, UnreadableObjectsFailNamingTheKeyAndStayStored) {
    // The texts are no Base64, Base64 of just three bytes, a real stream cut after 100 characters,
    // and a stream that stops inside its header.
    const std::string cases[] = {"not base64", "QUJD", std::string(kSalmon).substr(0, 100) + "==",
                                 codec::base64Encode(std::vector<std::uint8_t>{0, 1, 0, 0, 0})};
    for (const std::string& text : cases) {
        store.setString("bad", text);
        try {
            (void)GamePrefs::GetObj<StringList>("bad", StringList{});
            // Records the failure without leaving the loop, so the other texts are still tried.
            // The try block stands in for EXPECT_THROW because the message has to be checked as
            // well.
            ADD_FAILURE() << "read " << text;
        } catch (const codec::CodecError& e) {
            EXPECT_THAT(e.what(), HasSubstr("'bad'"));
        }
        // A failed read must not delete or rewrite the value, or the stored data would be lost.
        EXPECT_EQ(store.getString("bad"), text);
    }
}

TEST_F(GamePrefsTest, AnObjectTheFormatCannotHoldStoresNothing) {
    // These two bytes are not valid UTF-8. Encoding has to finish before the store is touched, so
    // that a failure leaves neither a key nor a save behind.
    EXPECT_THROW(GamePrefs::SetObj("k", StringList{std::string("\xff\xfe")}), codec::CodecError);
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(store.saves, 0);
}

TEST_F(GamePrefsTest, TheExtendedLayerStoresNullAsEmptyTextAndLeavesAnAbsentTargetAlone) {
    GamePrefsEx::SetObj<StringList>("n", std::nullopt);
    EXPECT_EQ(store.getString("n"), "");
    EXPECT_EQ(store.saves, 1);
    // Null went in as empty text, so it reads back as the default. A stream with a null root would
    // give null instead.
    EXPECT_THAT(GamePrefsEx::GetObj<StringList>("n", StringList{"d"}), Optional(StringList{"d"}));

    GamePrefsEx::SetObjOf<StringList>("k", StringList{"Tuna"});
    EXPECT_EQ(store.saves, 2);
    std::optional<StringList> target = StringList{"mine"};
    // GetObjOn writes into an existing variable, and an absent key leaves that variable as it was.
    GamePrefsEx::GetObjOn("absent", target);
    EXPECT_THAT(target, Optional(StringList{"mine"}));
    GamePrefsEx::GetObjOn("k", target);
    EXPECT_THAT(target, Optional(StringList{"Tuna"}));
    EXPECT_THAT(GamePrefsEx::GetObjOf<StringList>("k", std::nullopt), Optional(StringList{"Tuna"}));

    EXPECT_TRUE(GamePrefsEx::HasKey("k"));
    GamePrefsEx::Delete("k");
    EXPECT_FALSE(GamePrefsEx::HasKey("k"));
    // The argument picks nothing: the key n, stored at the start, goes too although it is not
    // named.
    GamePrefsEx::DeleteAll("ignored");
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(GamePrefsTest, ClassesAreStoredAsTheJsonOfTheirFields) {
    Tackle t;
    t.DisplayName = "rod.carbon";
    t.weight = 12;
    t.spare = tw->assets().load<Tackle>("records/Spare");
    GamePrefs::SetClass("c", t);
    // SetClass is a plain write; unlike SetObj it asks for no save.
    EXPECT_EQ(store.saves, 0);
    const auto json = nlohmann::json::parse(*store.getString("c"));
    EXPECT_EQ(json["weight"], 12);
    EXPECT_EQ(json["spare"], "records/Spare");

    EXPECT_EQ(GamePrefs::GetClass<Tackle>("absent"), nullptr);
    const std::shared_ptr<Tackle> read = GamePrefs::GetClass<Tackle>("c");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DisplayName, "rod.carbon");
    EXPECT_EQ(read->weight, 12);
    // The same object, not an equal one: the stored path leads back to the record loaded above.
    EXPECT_EQ(read->spare, t.spare);
    EXPECT_TRUE(tw.log.contains(LogLevel::Message, *store.getString("c"))) << "the stored text is logged";

    Tackle target;
    target.length = 9.0f;
    GamePrefs::GetClassValues("absent", target);
    EXPECT_EQ(target.weight, 3);
    GamePrefs::GetClassValues("c", target);
    EXPECT_EQ(target.weight, 12);
    // A present value overwrites the fields of the target: the 9 set above gives way to the 1.5
    // that was stored from t.
    EXPECT_EQ(target.length, 1.5f);
}

TEST_F(GamePrefsTest, GetClassWithADefaultReplacesAPresentValueAndLeavesAnAbsentOneAbsent) {
    auto fallback = std::make_shared<Tackle>();
    fallback->weight = 40;
    // For an absent key the caller gets its own fallback object back, and nothing is stored.
    EXPECT_EQ(GamePrefs::GetClass<Tackle>("absent", fallback), fallback);
    EXPECT_FALSE(store.hasKey("absent"));

    Tackle stored;
    stored.weight = 1;
    GamePrefs::SetClass("c", stored);
    // With a default, a present value is replaced by it: 1 is stored, 40 is the default, and both
    // the result and the store then hold 40. To read the stored fields, call GetClass without a
    // default.
    const auto read = GamePrefs::GetClass<Tackle>("c", fallback);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, fallback) << "a new object";
    EXPECT_EQ(read->weight, 40);
    EXPECT_EQ(nlohmann::json::parse(*store.getString("c"))["weight"], 40);

    store.setString("broken", "{not json");
    EXPECT_THROW(GamePrefs::GetClass<Tackle>("broken"), ContentError);
}

// Uses no fixture, because GamePrefsTest would bind a store before the body runs.
TEST(GamePrefsBinding, EveryOperationNeedsABoundStore) {
    // A binding left over from another test would keep the calls below from throwing, so the test
    // stops here.
    ASSERT_EQ(GamePrefs::BoundStore(), nullptr);
    EXPECT_THROW(GamePrefs::GetInt("k"), std::logic_error);
    EXPECT_THROW(GamePrefs::SetObj("k", StringList{}), std::logic_error);
    MemoryPreferenceStore store;
    {
        // Bound without a world, which a plain integer does not need. The end of the block unbinds
        // the store, but the value stays in it.
        ScopedGamePrefs bound(store);
        EXPECT_EQ(GamePrefs::BoundStore(), &store);
        GamePrefs::SetInt("k", 1);
    }
    EXPECT_EQ(GamePrefs::BoundStore(), nullptr);
    EXPECT_EQ(store.getInt("k"), 1);
}

}  // namespace
