/*
 * Turns a JSON list of steps into typed script data and plays it into the game's input one frame
 * at a time. Parsing rejects unknown keys, wrong types and out-of-range values with a message
 * naming the file and the step, so the player uses the steps without checking them again. The
 * player keeps its place as a step index and a frame within that step. The pointer, its button and
 * the pad's connection carry over between steps, while keys, fingers, pad buttons and stick are
 * set afresh from the current step.
 */
#include "app/input_script.h"

#include "platform/json_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace fg::app {

namespace {

// {"hold": [...], "press": [...], "stick": [x, y]}, all optional.
void parsePad(const nlohmann::json& v, ScriptStep& step, const std::function<std::runtime_error(std::string)>& fail) {
    if (!v.is_object()) throw fail("\"pad\" must be an object such as {\"press\": [\"South\"], \"stick\": [-1, 0]}");
    // Set before the keys are read, so an empty "pad": {} is enough to connect the controller.
    step.pad = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "hold" || key == "press") {
            if (!value.is_array()) throw fail("\"pad\": \"" + key + "\" must be a list of button names");
            for (const auto& name : value) {
                if (!name.is_string()) throw fail("\"pad\": \"" + key + "\" must be a list of button names");
                auto b = padButtonFromName(name.get<std::string>());
                if (!b)
                    throw fail("\"pad\": unknown button '" + name.get<std::string>() +
                               "' (South, East, West, North, LeftShoulder, RightShoulder, Back, Start, DpadUp, "
                               "DpadDown, DpadLeft, DpadRight)");
                (key == "hold" ? step.padHold : step.padPress).push_back(*b);
            }
        } else if (key == "stick") {
            // The size is tested before the elements are read, so a short list fails here with the
            // message instead of being indexed out of range.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
                std::abs(value[0].get<double>()) > 1.0 || std::abs(value[1].get<double>()) > 1.0)
                throw fail("\"pad\": \"stick\" must be [x, y], each from -1 to 1 (x right, y up)");
            step.padStick = glm::vec2(value[0].get<float>(), value[1].get<float>());
        } else {
            throw fail("\"pad\": unknown key '" + key + "' (hold, press, stick)");
        }
    }
}

// [[x, y], null, ...]: finger i at [x, y], or up where null.
void parseTouch(const nlohmann::json& v, ScriptStep& step, const std::function<std::runtime_error(std::string)>& fail) {
    const auto what = [] {
        return std::string("\"touch\" must be a list of at most ") + std::to_string(Input::kMaxFingers) +
               " fingers, each [x, y] in screen pixels or null (up)";
    };
    // The player tracks exactly kMaxFingers fingers, so a longer list would hold positions that
    // are never played.
    if (!v.is_array() || v.size() > Input::kMaxFingers) throw fail(what());
    for (const auto& finger : v) {
        if (finger.is_null()) {
            // An empty entry keeps the place of the raised finger: in [null, [5, 6]] the second
            // finger must stay at index 1, since the index is its id.
            step.touch.emplace_back();
            continue;
        }
        if (!finger.is_array() || finger.size() != 2 || !finger[0].is_number() || !finger[1].is_number())
            throw fail(what());
        step.touch.emplace_back(glm::vec2(finger[0].get<float>(), finger[1].get<float>()));
    }
}

}  // namespace

// The sum fits an int for a parsed script, because parseInputScript refuses a longer one.
int InputScript::totalFrames() const {
    int total = 0;
    for (const ScriptStep& s : steps) total += s.frames;
    return total;
}

InputScript loadInputScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), file);
}

InputScript parseInputScript(const std::string& text, const std::string& file) {
    nlohmann::json json;
    std::size_t stepsRead = 0;  // the steps before the one being read, for the message
    // The list itself is at depth 0, so an end or a plain value at depth 1 closes one whole step;
    // anything inside a step is deeper and not counted. If the text breaks after two complete
    // steps the count is 2, which is the index, from 0, of the broken step and matches the
    // numbering of the messages below.
    auto countSteps = [&stepsRead](int depth, nlohmann::json::parse_event_t event) {
        using Event = nlohmann::json::parse_event_t;
        const bool stepEnds = event == Event::object_end || event == Event::array_end || event == Event::value;
        if (depth == 1 && stepEnds) ++stepsRead;
    };
    try {
        json = parseJsonText(text, countSteps);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, nesting too deep, and numbers too large to hold (1e999).
        throw std::runtime_error(file + ": not valid JSON in step " + std::to_string(stepsRead) + ": " + e.what());
    }
    if (!json.is_array()) throw std::runtime_error(file + ": a script is a JSON list of steps");
    InputScript script;
    long long totalFrames = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& s = json[i];
        // Builds the exception without throwing it, so that the call sites read "throw fail(...)"
        // and the parsers for pad and touch can share it.
        auto fail = [&](const std::string& what) -> std::runtime_error {
            return std::runtime_error(file + ": step " + std::to_string(i) + ": " + what);
        };
        if (!s.is_object()) throw fail("a step is an object such as {\"frames\": 30}");
        ScriptStep step;
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            if (key == "frames") {
                // The range is checked on the wide value, before the narrowing to int below could
                // change it.
                if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 10'000'000)
                    throw fail("\"frames\" must be a whole number from 0 to 10000000");
                step.frames = v.get<int>();
            } else if (key == "hold" || key == "press") {
                if (!v.is_array()) throw fail("\"" + key + "\" must be a list of key names");
                for (const auto& name : v) {
                    if (!name.is_string()) throw fail("\"" + key + "\" must be a list of key names");
                    auto k = keyFromName(name.get<std::string>());
                    if (!k) throw fail("unknown key '" + name.get<std::string>() + "'");
                    (key == "hold" ? step.hold : step.press).push_back(*k);
                }
            } else if (key == "pointer") {
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    throw fail("\"pointer\" must be [x, y] in screen pixels");
                step.pointer = glm::vec2(v[0].get<float>(), v[1].get<float>());
            } else if (key == "click") {
                if (!v.is_string() || v.get<std::string>().empty())
                    throw fail("\"click\" must be the object path of a UI button");
                step.click = v.get<std::string>();
            } else if (key == "pointer_down") {
                if (!v.is_boolean()) throw fail("\"pointer_down\" must be true or false");
                step.pointerDown = v.get<bool>();
            } else if (key == "focus" || key == "minimised") {
                if (!v.is_boolean()) throw fail("\"" + key + "\" must be true or false");
                (key == "focus" ? step.focus : step.minimised) = v.get<bool>();
            } else if (key == "pad") {
                parsePad(v, step, fail);
            } else if (key == "touch") {
                parseTouch(v, step, fail);
            } else {
                throw fail("unknown key '" + key +
                           "' (frames, hold, press, pointer, pointer_down, touch, click, focus, minimised, pad)");
            }
        }
        // The player skips zero-frame steps without filling a frame and takes only the pointer and
        // its button from them, so a click there would be lost. The same holds for touches and
        // window changes, refused below.
        if (step.click && step.frames == 0) throw fail("a step with \"click\" needs at least one frame");
        if (!step.touch.empty() && step.frames == 0) throw fail("a step with \"touch\" needs at least one frame");
        // Added up in a long long so that the sum cannot overflow before the test. With steps of
        // 10000000 frames, 214 of them make 2140000000 and pass, while the 215th makes 2150000000,
        // above the int limit of 2147483647, and is refused.
        totalFrames += step.frames;
        if (totalFrames > std::numeric_limits<int>::max())
            throw fail("the steps up to this one last more than " + std::to_string(std::numeric_limits<int>::max()) +
                       " frames");
        if ((step.focus || step.minimised) && step.frames == 0)
            throw fail("a step with \"focus\" or \"minimised\" needs at least one frame");
        script.steps.push_back(std::move(step));
    }
    return script;
}

void ScriptPlayer::fill(Input& input) {
    // Clicks and window changes belong to a single frame, so each call first drops those of the
    // frame before.
    click_ = nullptr;
    windowChange_ = nullptr;
    // Several zero-frame steps in a row are all applied before the next real step, whose own
    // pointer values then win.
    while (step_ < script_.steps.size() && script_.steps[step_].frames == 0) {
        // A zero-frame step only moves the pointer.
        if (script_.steps[step_].pointer) {
            pointer_ = *script_.steps[step_].pointer;
            pointerSet_ = true;
        }
        if (script_.steps[step_].pointerDown) pointerDown_ = *script_.steps[step_].pointerDown;
        ++step_;
    }
    // Past the end nothing more is written to the input.
    if (finished()) return;
    const ScriptStep& s = script_.steps[step_];
    // These happen once, when the step begins. The pointers taken here refer into the script,
    // which the player only references, so the script must outlive the player and its steps must
    // stay unchanged while it plays.
    if (frameInStep_ == 0) {
        if (s.pointer) {
            pointer_ = *s.pointer;
            pointerSet_ = true;
        }
        if (s.pointerDown) pointerDown_ = *s.pointerDown;
        if (s.click) click_ = &*s.click;
        if (s.focus || s.minimised) windowChange_ = &s;
    }
    // Every key is written each frame, which is what releases keys the step does not name. A
    // "press" in a step of 3 frames gives down, up, up; the same press in two one-frame steps in a
    // row keeps the key down, with no release between them.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const bool held = std::find(s.hold.begin(), s.hold.end(), key) != s.hold.end();
        const bool pressed = frameInStep_ == 0 && std::find(s.press.begin(), s.press.end(), key) != s.press.end();
        input.setKey(key, held || pressed);
    }
    // A script that never places the pointer leaves it to the fingers (and the device).
    if (pointerSet_) input.setPointer(pointer_);
    input.setPointerDown(pointerDown_);
    // Only a finger the script itself put down is lifted, and only once; other ids are left alone.
    for (std::size_t id = 0; id < fingerDown_.size(); ++id) {
        const bool down = id < s.touch.size() && s.touch[id].has_value();
        if (down) input.setFinger(static_cast<std::int64_t>(id), *s.touch[id]);
        else if (fingerDown_[id]) input.liftFinger(static_cast<std::int64_t>(id));
        fingerDown_[id] = down;
    }
    if (s.pad && !padConnected_) {
        padConnected_ = true;
        input.setPadConnected(true);
    }
    // Once connected, the pad is written in every frame. A later step without "pad" has empty
    // button lists and a zero stick, so it releases the buttons and centres the stick.
    if (padConnected_) {
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
            const PadButton button = static_cast<PadButton>(b);
            const bool held = std::find(s.padHold.begin(), s.padHold.end(), button) != s.padHold.end();
            const bool pressed =
                frameInStep_ == 0 && std::find(s.padPress.begin(), s.padPress.end(), button) != s.padPress.end();
            input.setPadButton(button, held || pressed);
        }
        input.setPadStick(s.padStick);
    }
    // Moves on after the frame is filled: a step of 3 frames is filled at 0, 1 and 2, then the
    // next step starts at 0. As a result finished() is already true once the last frame has been
    // filled.
    if (++frameInStep_ >= s.frames) {
        ++step_;
        frameInStep_ = 0;
    }
}

}  // namespace fg::app
