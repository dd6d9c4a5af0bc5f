// Script steps put fingers on the screen by index: down for the step's frames, lifted when a
// step leaves them out, the first one down also the pointer.
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace fg;

namespace {

TEST(ScriptTouchTest, FingersHoldForTheirStepsAndLiftAfterThem) {
    const app::InputScript script = app::parseInputScript(
        R"([{"frames": 1, "touch": [[10, 20]]}, {"frames": 2, "touch": [[12, 20], [30, 40]]},
            {"frames": 1, "touch": [null, [30, 40]]}, {"frames": 1}])",
        "s");
    app::ScriptPlayer player(script);
    Input input;
    // Per frame: each finger as id, + came down, - lifted; then the pointer.
    std::vector<std::string> frames;
    while (!player.finished()) {
        input.beginFrame();
        player.fill(input);
        std::string f;
        for (const Finger& finger : input.fingers())
            f += std::to_string(finger.id) + (finger.pressed ? "+" : "") + (finger.lifted ? "-" : "") + " ";
        f += input.pointerHeld() ? "held at " + std::to_string(static_cast<int>(input.pointer().x)) : "up";
        frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"0+ held at 10", "0 1+ held at 12", "0 1 held at 12", "0- 1 up", "1- up"}));
    EXPECT_TRUE(input.touchSeen());

    const char* bad[] = {R"([{"touch": 1}])", R"([{"touch": [[1]]}])", R"([{"touch": [["a", 2]]}])",
                         R"([{"touch": [[1, 2]], "frames": 0}])",
                         R"([{"touch": [null, null, null, null, null, null, null, null, null, null, [1, 2]]}])"};
    for (const char* text : bad) EXPECT_THROW(app::parseInputScript(text, "s"), std::runtime_error) << text;
    try {
        app::parseInputScript(R"([{"frames": 1}, {"touch": [[1]]}])", "run.json");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "run.json: step 1: \"touch\" must be a list of at most 10 fingers, each [x, y] in screen pixels or "
                     "null (up)");
    }
}

}  // namespace
