// The ad service: when rewarded videos call back, the desktop countdown card, ads off,
// and the recording fake.
#include "app/options.h"
#include "engine/ads/desktop_ad_service.h"
#include "engine/ads/recording_ad_service.h"
#include "engine/headless/memory_preference_store.h"

#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

using Kind = AdRequest::Kind;

// Asks for a rewarded video in its first frame step and notes when the answer came.
class AsksForVideo : public Component {
public:
    void onUpdate() override {
        // Zero in askedAt means not asked yet, so one field serves as both flag and time. This
        // relies on frameCount being above zero in the first update; at zero the component would
        // ask a second time.
        if (askedAt) return;
        askedAt = world().time().frameCount;
        // The callback writes to this component's members, so the component passes itself as
        // owner. A request whose owner has been destroyed loses its callback instead of writing
        // into freed memory.
        AdService::of(world()).showRewardedVideo("WatchAddFunds", [this](bool done) {
            answers.push_back(done);
            answeredAt = world().time().frameCount;
        }, this);
        // Read straight after the call returns: an answer already in the list at this point can
        // have come only from inside showRewardedVideo.
        answeredInsideTheCall = !answers.empty();
    }
    std::uint64_t askedAt = 0, answeredAt = 0;
    std::vector<bool> answers;
    bool answeredInsideTheCall = false;
};

// Shared by both services through the aliases below, since TEST_F needs a plain class name. The
// service is made in install and not in a constructor, so a test can choose its settings first;
// until then ads is null.
template <class Service>
struct AdTest : ::testing::Test {
    TestWorld tw;
    Service* ads = nullptr;
    // Simulated input: tests change these fields between frames and the pump set in install passes
    // them on. A value stays in force until the test changes it back.
    bool escapeDown = false;
    bool pointerDown = false;
    glm::vec2 pointer{0.0f};

    template <class... A>
    void install(A&&... args) {
        // The world takes ownership and ads is a borrowed pointer, valid as long as tw keeps the
        // system. The downcast is sound because the object was created as a Service on this same
        // line.
        ads = static_cast<Service*>(&tw->addSystem(std::make_unique<Service>(*tw, std::forward<A>(args)...)));
        // Capturing this rather than copies lets the pump read the present values each time it
        // runs, so a key set after install still reaches the service.
        tw->setInputPump([this](Input& in) {
            in.setKey(Key::Escape, escapeDown);
            in.setPointer(pointer);
            in.setPointerDown(pointerDown);
        });
    }
    // Adding the component asks for nothing yet. The request goes out from onUpdate, so a test has
    // to run a frame before it can expect a pending video or a card.
    AsksForVideo* asker() { return tw->createObject("Shop")->addComponent<AsksForVideo>(); }
};

using RecordingTest = AdTest<RecordingAdService>;
using DesktopTest = AdTest<DesktopAdService>;

// The request is made inside the first frame's update, which must leave it pending; the second
// frame delivers true. The further three frames show that the callback is not repeated.
TEST_F(RecordingTest, VideoAnswerComesInTheNextFrameNeverInsideTheCall) {
    install();
    AsksForVideo* shop = asker();
    tw.frames(1);
    EXPECT_FALSE(shop->answeredInsideTheCall);
    EXPECT_TRUE(shop->answers.empty());
    EXPECT_TRUE(ads->videoPending());
    tw.frames(1);
    EXPECT_THAT(shop->answers, ElementsAre(true));
    EXPECT_EQ(shop->answeredAt, shop->askedAt + 1);
    EXPECT_FALSE(ads->videoPending());
    tw.frames(3);
    EXPECT_EQ(shop->answers.size(), 1u);
}

// Hold leaves the video without an outcome until finishHeldVideos supplies one, so three frames
// pass with no answer. The last field of a request is that outcome: false for this video, and
// nullopt for placements, which have none.
TEST_F(RecordingTest, KeepsEveryRequestInOrderWithTheVideoOutcomes) {
    install(RecordingAdService::VideoOutcome::Hold);
    std::vector<bool> answers;
    AdService::of(*tw).showPlacement("HomePage");
    AdService::of(*tw).showRewardedVideo("WatchAddFunds2", [&](bool done) { answers.push_back(done); });
    AdService::of(*tw).showPlacement("Show30s", true);
    tw.frames(3);
    EXPECT_TRUE(answers.empty());
    // The outcome is set here, but the check waits one frame, because answers are expected from a
    // frame step and not from inside this call.
    ads->finishHeldVideos(false);
    tw.frames(1);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(ads->requests(), ElementsAre(AdRequest{Kind::Placement, "HomePage", false, std::nullopt},
                                             AdRequest{Kind::RewardedVideo, "WatchAddFunds2", false, false},
                                             AdRequest{Kind::Placement, "Show30s", true, std::nullopt}));
    EXPECT_THAT(ads->placements(), ElementsAre("HomePage", "Show30s"));
    EXPECT_THAT(ads->videos(), ElementsAre("WatchAddFunds2"));
}

// Two ways a callback can go wrong, finished together: the first has a destroyed owner, the second
// has no owner and throws. The exception must be caught and logged by the service; if it escaped
// the frame, the test would fail there.
TEST_F(RecordingTest, DestroyedOwnerDropsTheCallbackAndAThrowingOneIsLogged) {
    install(RecordingAdService::VideoOutcome::Hold);
    GameObject* shop = tw->createObject("Shop");
    int rewards = 0;
    AdService::of(*tw).showRewardedVideo("WatchAddFunds", [&](bool) { ++rewards; }, shop);
    AdService::of(*tw).showRewardedVideo("WatchAddFunds2", [](bool) { throw std::runtime_error("no stats"); });
    // The frame after destroy lets the destruction take effect before the videos finish, so the
    // owner is already gone when the first answer falls due.
    tw->destroy(shop);
    tw.frames(1);
    ads->finishHeldVideos(true);
    tw.frames(1);
    EXPECT_EQ(rewards, 0);
    // Dropping the callback does not drop the record: the request still notes that the video was
    // completed, although nobody was told.
    EXPECT_EQ(ads->requests()[0].completed, true);
    EXPECT_TRUE(tw.log.contains(LogLevel::Error, "Rewarded video 'WatchAddFunds2' callback failed: no stats"));
}

// Frames of 0.25 s make 5 s exactly 20 steps, and 0.25 has no rounding error in binary. The frame
// that asks does not count: after 5 frames 1 s is gone and the caption shows 4, after 20 frames
// 4.75 s are gone, and the 21st completes the video.
TEST_F(DesktopTest, VideoCountsDownInRealTimeAndRewardsAtTheEnd) {
    install(DesktopAdService::Settings{.enabled = true, .cardSeconds = 2.0f, .videoSeconds = 5.0f});
    tw->setTimeScale(0.0f);  // a paused game does not hold the video up
    AsksForVideo* shop = asker();
    tw.frames(1, 0.25);
    ASSERT_TRUE(ads->overlay());
    EXPECT_EQ(ads->overlay()->caption(), "Rewarded video: 5 s left (Esc closes it, without the reward)");
    tw.frames(4, 0.25);
    EXPECT_EQ(ads->overlay()->caption(), "Rewarded video: 4 s left (Esc closes it, without the reward)");
    tw.frames(15, 0.25);
    EXPECT_TRUE(shop->answers.empty());
    tw.frames(1, 0.25);
    EXPECT_THAT(shop->answers, ElementsAre(true));
    EXPECT_EQ(shop->answeredAt, shop->askedAt + 20);
    EXPECT_FALSE(ads->overlay());
}

// Three ways to close a video, tried in turn on one service. Answers pile up in one list, so a
// missing, doubled or rewarded answer shows at the next check.
TEST_F(DesktopTest, ClosingEarlyByKeyButtonOrCallGivesNoReward) {
    install();
    std::vector<bool> answers;
    auto note = [&](bool done) { answers.push_back(done); };

    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    // Thirty frames of the default length have to stay within the default video length, or the
    // video would end by itself and answer true.
    tw.frames(30);
    escapeDown = true;
    tw.frames(1);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_FALSE(ads->overlay());
    // The pump repeats this flag until it is reset, so the key is let go before the next video
    // starts.
    escapeDown = false;

    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    tw.frames(1);
    // A copy, so that the box and button rectangles stay usable whatever happens to the service's
    // own card in the frames that follow.
    const AdCard card = *ads->overlay();
    ASSERT_TRUE(card.closeButton);
    // Both rectangles are axis-aligned, so two opposite corners inside the box put the whole
    // button inside it.
    EXPECT_TRUE(card.box.contains(card.closeButton->min) && card.box.contains(card.closeButton->max));
    pointer = card.box.center();  // a press on the card itself is no close
    pointerDown = true;
    tw.frames(1);
    // The pointer goes up for a frame, so that the press on the button is a new press and not the
    // first one dragged there.
    pointerDown = false;
    tw.frames(1);
    EXPECT_TRUE(ads->overlay());
    pointer = card.closeButton->center();
    pointerDown = true;
    tw.frames(1);
    EXPECT_THAT(answers, ElementsAre(false, false));
    pointerDown = false;

    AdService::of(*tw).showRewardedVideo("WatchAddFunds2", note);
    tw.frames(2);
    ads->closeVideo();  // what the renderer's own close control would call
    tw.frames(1);
    EXPECT_THAT(answers, ElementsAre(false, false, false));
}

TEST_F(DesktopTest, SecondVideoWhileOneShowsIsRefusedWithAWarning) {
    install();
    std::vector<std::string> answers;
    // A factory for callbacks: the name is copied into the returned lambda, which outlives this
    // call, while answers is shared by reference so the order across both videos is visible.
    auto note = [&](std::string name) { return [&answers, name](bool done) { answers.push_back(name + (done ? " yes" : " no")); }; };
    AdService::of(*tw).showRewardedVideo("First", note("First"));
    tw.frames(1);
    AdService::of(*tw).showRewardedVideo("Second", note("Second"));
    tw.frames(1);
    EXPECT_THAT(answers, ElementsAre("Second no"));
    EXPECT_TRUE(tw.log.contains(LogLevel::Warning, "Rewarded video 'Second' refused: 'First' is still showing"));
    // Long enough for the default video length to run out. The refusal must have left the first
    // video untouched, so it still ends with its reward.
    tw.frames(300);
    EXPECT_THAT(answers, ElementsAre("Second no", "First yes"));
}

// The network's cap: after a watched video the next comes only after the cap's minutes
// (frames' real time, paused or not); one asked for sooner is refused and pays nothing.
TEST_F(DesktopTest, AWatchedVideoCapsTheNextUntilTheCapHasRunOut) {
    DesktopAdService::Settings settings;
    settings.videoCapSeconds = 60.0f;
    install(settings);
    tw->setTimeScale(0.0f);
    std::vector<bool> answers;
    auto note = [&](bool done) { answers.push_back(done); };
    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    tw.frames(2, 0.25);
    ads->closeVideo();
    tw.frames(1, 0.25);
    EXPECT_EQ(ads->secondsUntilNextVideo(), 0.0f) << "a video closed early pays nothing and starts no cap";
    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    // These 7.5 s cover the whole video. Whatever is left after its end already counts against the
    // cap, so the wait is checked as a range below 60 and not as one value.
    tw.frames(30, 0.25);
    ASSERT_THAT(answers, ElementsAre(false, true));
    const float wait = ads->secondsUntilNextVideo();
    EXPECT_GT(wait, 55.0f);
    EXPECT_LE(wait, 60.0f);
    AdService::of(*tw).showRewardedVideo("WatchAddFunds2", note);
    tw.frames(1, 0.25);
    EXPECT_THAT(answers, ElementsAre(false, true, false)) << "refused within the cap";
    EXPECT_FALSE(ads->overlay()) << "no countdown card for a refused video";
    // No frame ran between reading wait and asking, so rounding the same value up gives the
    // seconds named in the message.
    EXPECT_TRUE(tw.log.contains(LogLevel::Message, "Rewarded video 'WatchAddFunds2' refused: no video available for " +
                                                       std::to_string(static_cast<int>(std::ceil(wait))) + " s"));
    // Stops one frame short of the cap's end. With a wait of 57.5 s, 230 frames are needed: one
    // has run, 228 run here, and 0.25 s is left when the next video is asked for.
    tw.frames(static_cast<int>(wait / 0.25f) - 2, 0.25);
    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    tw.frames(1, 0.25);
    EXPECT_THAT(answers, ElementsAre(false, true, false, false)) << "still within the cap a moment before its end";
    tw.frames(1, 0.25);
    EXPECT_EQ(ads->secondsUntilNextVideo(), 0.0f);
    AdService::of(*tw).showRewardedVideo("WatchAddFunds", note);
    // 21 frames are 5.25 s, which has to cover the default video length for the reward to arrive.
    tw.frames(21, 0.25);
    EXPECT_THAT(answers, ElementsAre(false, true, false, false, true)) << "the cap ran out";
}

// The cap's clock is kept by the wall clock, so that a restart resumes the wait.
TEST(DesktopAdCap, ARestartResumesTheWaitFromTheStoredMoment) {
    // The expected wait is the stored second plus 180 minus 10000, kept between 0 and 180: 9940
    // gives 120, 9820 gives exactly 0, and 99999 would give far more than the cap and is held at
    // 180. The 180 is the default setting, which this test leaves alone.
    struct Case {
        const char* stored;  // the stored second of the last watched video, or null
        float wait;          // seconds to wait on start, with the clock at 10000 and a cap of 180
        const char* why;
    };
    const Case cases[] = {
        {nullptr, 0.0f, "no video watched yet"},
        {"9940", 120.0f, "watched a minute ago"},
        {"9820", 0.0f, "watched three minutes ago"},
        {"5000", 0.0f, "long ago"},
        {"10000", 180.0f, "just now"},
        {"99999", 180.0f, "in the future: the clock was set back, counts as just now"},
        {"12 minutes", 0.0f, "not a number: no video counted, with a warning"},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        MemoryPreferenceStore store;
        // With null the key is left out of the store altogether, which is the state before a first
        // video.
        if (c.stored) store.setString(DesktopAdService::kLastVideoKey, c.stored);
        DesktopAdService::Settings settings;
        settings.wallClock = [] { return std::int64_t{10000}; };
        auto& ads = static_cast<DesktopAdService&>(tw->addSystem(std::make_unique<DesktopAdService>(*tw, settings)));
        ads.useCapStore(&store);
        EXPECT_FLOAT_EQ(ads.secondsUntilNextVideo(), c.wait) << c.why;
    }
    // A watched video stores the wall clock's second.
    TestWorld tw;
    MemoryPreferenceStore store;
    // The service reads this variable through a reference. It moves from 777 to 780 after the
    // request, so a stored 780 shows that the moment the video ends is what counts, not the moment
    // it was asked for.
    std::int64_t clock = 777;
    DesktopAdService::Settings settings;
    settings.wallClock = [&] { return clock; };
    auto& ads = static_cast<DesktopAdService&>(tw->addSystem(std::make_unique<DesktopAdService>(*tw, settings)));
    ads.useCapStore(&store);
    // A null callback is allowed: the video runs to its end and is stored with nobody to tell.
    ads.showRewardedVideo("WatchAddFunds", nullptr);
    clock = 780;
    tw.frames(400);
    EXPECT_EQ(store.getString(DesktopAdService::kLastVideoKey), "780");
}

// The second placement takes over the card at once, with no frame in between. Both are shown
// before a frame runs, so the first step already counts: 7 steps are 1.75 s and the card stays,
// the 8th reaches 2 s and it goes.
TEST_F(DesktopTest, PlacementCardReadsAsAnAdSlotForAShortWhileAndTheLogNamesIt) {
    install(DesktopAdService::Settings{.enabled = true, .cardSeconds = 2.0f, .videoSeconds = 5.0f});
    AdService::of(*tw).showPlacement("OpenShop");
    EXPECT_EQ(ads->overlay()->caption(), "Ad slot (simulated)");
    AdService::of(*tw).showPlacement("Show30s", true);
    EXPECT_EQ(ads->overlay()->caption(), "Banner ad slot (simulated)");
    EXPECT_TRUE(tw.log.contains(LogLevel::Message, "Ad placement shown: OpenShop"));
    EXPECT_TRUE(tw.log.contains(LogLevel::Message, "Ad placement shown: Show30s (banner)"));
    tw.frames(7, 0.25);
    EXPECT_TRUE(ads->overlay());
    tw.frames(1, 0.25);
    EXPECT_FALSE(ads->overlay());
}

// Switched off, the service shows no card but still records both requests. The video is answered
// with false in the frame after the request, so callers see the same timing as with ads on.
TEST_F(DesktopTest, AdsOffIgnoresPlacementsAndReportsVideosNotCompleted) {
    install(DesktopAdService::Settings{.enabled = false});
    AdService::of(*tw).showPlacement("HomePage");
    EXPECT_FALSE(ads->overlay());
    AsksForVideo* shop = asker();
    tw.frames(1);
    EXPECT_FALSE(ads->overlay());
    EXPECT_TRUE(shop->answers.empty());
    tw.frames(1);
    EXPECT_THAT(shop->answers, ElementsAre(false));
    ASSERT_EQ(ads->requests().size(), 2u);
    EXPECT_EQ(ads->requests()[0].name, "HomePage");
    EXPECT_EQ(ads->requests()[1].completed, false);
}

TEST(AdsOption, OnOrOffOnTheCommandLine) {
    EXPECT_TRUE(app::parseOptions({}).options->adsEnabled);
    EXPECT_FALSE(app::parseOptions({"--ads", "off"}).options->adsEnabled);
    EXPECT_TRUE(app::parseOptions({"--ads", "on"}).options->adsEnabled);
    // A missing value and an unknown one share one message, so both argument lists run through the
    // same check.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--ads"}, {"--ads", "maybe"}})
        EXPECT_EQ(app::parseOptions(args).error, "--ads needs on or off");
    EXPECT_NE(app::usage().find("--ads on|off"), std::string::npos);
    EXPECT_EQ(app::parseOptions({}).options->videoCapSeconds, 180.0);
    // Zero is the lower end of the accepted range and not an error, unlike the missing, negative
    // and non-numeric values below.
    EXPECT_EQ(app::parseOptions({"--video-cap", "0"}).options->videoCapSeconds, 0.0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--video-cap"}, {"--video-cap", "-1"}, {"--video-cap", "soon"}})
        EXPECT_EQ(app::parseOptions(args).error, "--video-cap needs seconds from 0 to 86400");
}

// The two lookups differ on purpose: find returns null for code that can do without ads, while of
// throws for code that needs them.
TEST(AdServiceOf, AWorldWithoutAServiceIsAnErrorNamingTheFix) {
    TestWorld tw;
    EXPECT_EQ(AdService::find(*tw), nullptr);
    EXPECT_THROW(AdService::of(*tw), std::logic_error);
}

}  // namespace
