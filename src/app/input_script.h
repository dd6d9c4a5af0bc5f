#pragma once
// A timed input script for headless runs: a list of steps, each held for some frames.
#include "platform/input.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fg::app {

struct ScriptStep {
    int frames = 1;
    std::vector<Key> hold;   // held for every frame of the step
    std::vector<Key> press;  // down in the first frame of the step only
    std::optional<glm::vec2> pointer;  // screen pixels; stays until changed
    std::optional<bool> pointerDown;   // stays until changed
    std::optional<std::string> click;  // object path of a UI button clicked in the first frame
    // Fingers on the screen for every frame of the step, by id (the index): a position in
    // screen pixels, or none for a finger that is up. Steps without it leave every finger up.
    std::vector<std::optional<glm::vec2>> touch;
    std::optional<bool> focus;         // the window gains (true) or loses (false) the focus
    std::optional<bool> minimised;     // the window is minimised (true) or restored (false)
    // "pad": a game controller, connected from the first step that names it on.
    bool pad = false;
    std::vector<PadButton> padHold;   // held for every frame of the step
    std::vector<PadButton> padPress;  // down in the first frame of the step only
    glm::vec2 padStick{0.0f};         // the left stick for every frame of the step
};

struct InputScript {
    std::vector<ScriptStep> steps;
    int totalFrames() const;
};

// Throws std::runtime_error naming the file, the step and what is wrong.
InputScript loadInputScript(const std::string& file);
InputScript parseInputScript(const std::string& text, const std::string& file);

// Feeds a script into Input frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const InputScript& script) : script_(script) {}
    bool finished() const { return step_ >= script_.steps.size(); }
    // Sets the input of the next frame and advances.
    void fill(Input& input);
    // The button path to click in the frame just filled, or nullptr.
    const std::string* click() const { return click_; }
    // The step whose window change (focus, minimised) happens in the frame just filled, or nullptr.
    const ScriptStep* windowChange() const { return windowChange_; }

private:
    const InputScript& script_;
    std::size_t step_ = 0;
    int frameInStep_ = 0;
    glm::vec2 pointer_{0.0f};
    bool pointerSet_ = false;
    bool pointerDown_ = false;
    const std::string* click_ = nullptr;
    const ScriptStep* windowChange_ = nullptr;
    bool padConnected_ = false;
    std::array<bool, Input::kMaxFingers> fingerDown_{};  // the script's own fingers
};

}  // namespace fg::app
