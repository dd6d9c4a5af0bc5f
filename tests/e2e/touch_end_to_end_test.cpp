// The whole loop by fingers alone, as on a phone, played by the real game headless:
// touch_loop.json (written by make_touch_scripts.py from the loop of make_loop_scripts.py)
// walks and steers with fingers on the on-screen keys, a second finger resting on the sea
// while the first steers, taps the buttons and scrapes with a finger. It ends where the
// keys and the pointer end, and the on-screen keys, shown from the first touch, are thumb
// sized on a phone and cover nothing on screen in either language.
#include "support/game_run.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg::test;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

// A landscape phone shows the 16:9 game 390 CSS pixels tall, at about 160 CSS pixels an
// inch: 9 mm, a thumb's width, is 57 of them.
constexpr float kPhoneScreenHeight = 390.0f, kHeadlessScreenHeight = 720.0f, kThumb = 57.0f;

TEST(TouchEndToEndTest, FingersAlonePlayTheWholeLoopToTheEndOfTheKeysWithThumbSizedKeysCoveringNothing) {
    const std::vector<std::string> controls = {"In-Game Panel/Ship/Left Key", "In-Game Panel/Ship/Right Key",
                                               "In-Game Panel/Ship/Use Key", "In-Game Panel/Fishing/Left Key",
                                               "In-Game Panel/Fishing/Right Key"};
    for (const char* lang : {"CN", "EN"}) {
        SCOPED_TRACE(lang);
        TempDir dir;
        const Json keys = playScript(kScripts / "whole_loop.json", dir.path() / "keys", {"--lang", lang});
        const Json touch = playScript(kScripts / "touch_loop.json", dir.path() / "touch", {"--lang", lang});
        ASSERT_EQ(touch["hook"], "IronHook") << "the touch loop did not get to the purchase";
        for (const char* field : {"scene", "money", "hook", "rod", "knife", "unscaled", "scaled", "customer", "placements"})
            EXPECT_EQ(touch[field], keys[field]) << field;

        const Json& audit = touch["overlayAudit"];
        EXPECT_THAT(strings(audit["seen"]), IsSupersetOf(controls)) << "shown from the first touch";
        EXPECT_THAT(audit["overlaps"], IsEmpty()) << audit["overlaps"].dump();
        for (const std::string& control : controls) {
            const Json& size = audit["touchSizes"][control];
            ASSERT_TRUE(size.is_array()) << control;
            const float onPhone = std::min(size[0].get<float>(), size[1].get<float>()) * kPhoneScreenHeight / kHeadlessScreenHeight;
            EXPECT_GE(onPhone, kThumb) << control << ": " << onPhone << " CSS pixels on a phone";
        }
        for (const std::string& seen : strings(keys["overlayAudit"]["seen"]))
            EXPECT_THAT(seen, ::testing::Not(::testing::HasSubstr("Key"))) << "no touch, no on-screen keys";
    }
}

}  // namespace
