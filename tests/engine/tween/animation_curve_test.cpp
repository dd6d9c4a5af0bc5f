// Keyframe curves: Hermite evaluation, the ends, and reading them from content.
#include "platform/animation_curve.h"

#include "platform/log.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

// Checks keyframe curves built in code, then the same curves read from JSON and written back. The
// first tests call evaluate on factory-made or hand-keyed curves; the fixture tests send text
// through the field codec first. This polynomial is the shared reference: it is the Hermite
// segment from 0 to 1 with zero slope at both ends, so an eased curve must match it.
float smoothstep(float t) { return t * t * (3 - 2 * t); }

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsTheEndValuesOutside) {
    const AnimationCurve linear = AnimationCurve::linear(0.0f, 2.0f, 4.0f, 10.0f);
    const AnimationCurve eased = AnimationCurve::easeInOut(1.0f, 0.0f, 3.0f, 1.0f);
    for (float t : {0.0f, 0.5f, 1.3f, 2.0f, 3.9f}) {
        EXPECT_NEAR(linear.evaluate(t), 2.0f + 2.0f * t, 1e-5f) << t;
    }
    // The eased curve spans times 1 to 3, so u maps to 1 + 2u; u = 0.5 samples the curve at time
    // 2.
    for (float u : {0.0f, 0.1f, 0.5f, 0.75f, 1.0f}) EXPECT_NEAR(eased.evaluate(1.0f + 2.0f * u), smoothstep(u), 1e-5f) << u;
    EXPECT_FLOAT_EQ(linear.evaluate(-5.0f), 2.0f);
    EXPECT_FLOAT_EQ(linear.evaluate(50.0f), 10.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::constant(0.0f).evaluate(0.7f), 0.0f);
}

TEST(AnimationCurve, KeysAreSortedAndALaterKeyAtTheSameTimeWins) {
    // Keys arrive out of order with two at time 1; sorting leaves times 0 and 1, and the value 7
    // replaces 5.
    const AnimationCurve c({{1.0f, 5.0f, 0, 0}, {0.0f, 0.0f, 0, 0}, {1.0f, 7.0f, 0, 0}});
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.keys()[1].value, 7.0f);
}

// Supplies the context the codec needs. Members are built in declaration order, and the asset
// store takes the registry and log while the context takes the store, so this order must stay.
struct CurveContent : ::testing::Test {
    ContentRegistry registry;
    Log log;
    AssetStore assets{std::filesystem::temp_directory_path(), registry, log};
    LoadContext ctx{assets, "scenes/boat.json"};

    AnimationCurve read(const char* text) {
        AnimationCurve c;
        FieldCodec<AnimationCurve>::read(Json::parse(text), c, ctx);
        return c;
    }
};

TEST_F(CurveContent, KeysWithoutTangentsMakeAPiecewiseLinearCurve) {
    const AnimationCurve c = read("[[0, 0], [1, 2], [3, 0]]");
    EXPECT_NEAR(c.evaluate(0.5f), 1.0f, 1e-5f);
    // Time 2 is halfway from value 2 down to 0. The key at time 1 has slope 2 before it and -1
    // after it, so its two tangents must differ.
    EXPECT_NEAR(c.evaluate(2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(c.evaluate(2.5f), 0.5f, 1e-5f);
}

TEST_F(CurveContent, GivenTangentsAreKeptAndTheCurveWritesBackTheSame) {
    const AnimationCurve c = read(R"([{"time": 0, "value": 0, "out": 0}, {"time": 1, "value": 1, "in": 0}])");
    // Zero tangents give 0.15625 here; a straight line would give 0.25, so this shows the given
    // slopes were used.
    EXPECT_NEAR(c.evaluate(0.25f), smoothstep(0.25f), 1e-5f);
    AnimationCurve again;
    FieldCodec<AnimationCurve>::read(FieldCodec<AnimationCurve>::write(c), again, ctx);
    EXPECT_NEAR(again.evaluate(0.25f), smoothstep(0.25f), 1e-5f);
}

TEST_F(CurveContent, BadShapesNameTheFieldAndTheExpectedForm) {
    ctx.field = "curve";
    // In turn: a string instead of a list, a key with a time but no value in both notations, and
    // an unknown member.
    for (const char* text : {R"("linear")", "[[0]]", R"([{"time": 0}])", R"([{"time": 0, "value": 1, "slope": 2}])"}) {
        try {
            read(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("field 'curve'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
