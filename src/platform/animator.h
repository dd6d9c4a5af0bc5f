#pragma once
// Animation playback: clips, the controller that lists them, and the Animator component
// that plays one of them on its object.
//
// A clip is a JSON record under assets/animations/ ("record": "AnimationClip"):
//   {"record": "AnimationClip", "frameRate": 12, "loop": true,
//    "frames": ["sprites/boat/player_walk_0.svg", ...], "spritePath": "Body",
//    "tracks": [{"path": "Body", "property": "scale.y", "curve": [[0, 1], [0.8, 1.03], [1.6, 1]]}]}
// Sprite frames are shown one after another at frameRate frames per second on the
// SpriteRenderer of the object at spritePath; each track keys one value of the object at
// its path over time. Paths are "/"-separated names below the animator's object; an
// empty path is that object itself. A clip's name is its file name; its length is
// `length` when given, else the longer of the frames' time and the last key of a track.
//
// A controller ("record": "AnimatorController", "clips": [paths]) lists the clips an
// animator can play. A state of the animator is named like its clip.
//
// Timing. Animators advance in the frame's late work (after the components' frame step)
// by the frame's game time times their speed, so a pose set by play() shows in the same
// frame's picture. A looping clip wraps around; one that does not loop holds its last
// pose.
#include "platform/animation_curve.h"
#include "platform/component.h"
#include "platform/content.h"
#include "platform/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class Sprite;
class SpriteRenderer;
class Transform;

// Adds AnimationClip, AnimatorController and Animator with their editor fields.
void registerAnimatorTypes(ContentRegistry& registry);

// The value of an object that a track keys.
enum class ClipProperty {
    PositionX, PositionY,  // local position, world units
    Rotation,              // local rotation about z, degrees
    ScaleX, ScaleY,        // local scale
    ColorR, ColorG, ColorB, ColorA,  // the SpriteRenderer's tint, 0..1
};

// In content: "position.x", "position.y", "rotation", "scale.x", "scale.y", "color.r",
// "color.g", "color.b", "color.a".
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::PositionY;
    AnimationCurve curve;
};

template <>
struct FieldCodec<ClipTrack> {
    static void read(const Json& v, ClipTrack& out, LoadContext& ctx);
    static Json write(const ClipTrack& v);
};

class AnimationClip : public Record {
public:
    float frameRate = 12.0f;  // sprite frames per second; above 0
    bool loop = true;
    float length = 0.0f;      // seconds; 0 or less: from the frames and the tracks
    std::string spritePath;   // the object whose SpriteRenderer shows the frames
    std::vector<std::shared_ptr<Sprite>> frames;
    std::vector<ClipTrack> tracks;

    // Seconds the clip lasts (see the header comment); 0 for an empty clip.
    float duration() const;
    // The frame shown `seconds` after the start (wrapped or held); -1 without frames.
    int frameAt(float seconds) const;
    // The clip time of `seconds` after the start: wrapped when looping, held at the end
    // otherwise.
    float clipTime(float seconds) const;
};

class AnimatorController : public Record {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;  // in the controller's order

    // The clip of that name, or nullptr.
    const AnimationClip* clip(std::string_view name) const;
    // How the controller reads in messages: "PlayerController (AnimatorController)".
    std::string toString() const;
};

// Plays one clip of its controller at a time.
class Animator : public Component {
public:
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<AnimatorController> controller);

    // Playback speed: 1 plays, 0 freezes the pose, 2 plays twice as fast.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Plays the state (clip) of that name. A call for the state already playing continues
    // it; another state starts from its beginning. A name with no clip is logged as a
    // warning (once per name in a row) and changes nothing.
    void play(std::string_view state);
    // Plays the state from its beginning even when it is already playing.
    void playFromStart(std::string_view state);

    // The state playing ("" before the first play) and seconds since it started, in clip
    // time (speed applied).
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }
    const AnimationClip* currentClip() const { return clip_; }

    // Advances by `seconds` of game time and applies the pose (the late work of a frame).
    void advance(float seconds);
    void onLateUpdate() override;

private:
    friend void registerAnimatorTypes(ContentRegistry& registry);

    // A track resolved to its object once per state change, so a frame does no lookups.
    struct Binding {
        const ClipTrack* track;
        Ref<GameObject> object;       // empty when the path names no object
        Ref<SpriteRenderer> renderer;  // for colour tracks
    };

    void start(const AnimationClip& clip, std::string_view state);
    void applyPose();

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    std::string state_;
    std::string warnedState_;  // the last unknown name warned about
    const AnimationClip* clip_ = nullptr;
    float time_ = 0.0f;
    Ref<SpriteRenderer> frameTarget_;
    std::vector<Binding> bindings_;
};

}  // namespace fg
