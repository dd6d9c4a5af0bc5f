#pragma once
// The game's toast. While this component is active it listens to the event "提示文本";
// each message shows in the player's language on a dark panel that slides up 200 units into its resting place
// over 0.8 s, holds for 0.8 s of real time, fades out over 0.3 s and hides. A message
// while the panel is in place replaces the text, restores full opacity and starts the
// hold again without a new slide.
//
// The panel is the parent of `tipText`; it is shown and hidden by this component, which
// must therefore sit on an object that stays active (not on the panel itself). A panel laid
// out by a UIRect rests at the bottom centre, or a row higher, or under the counters at the
// top: the first of these that keeps clear of every control, every label and the play, so a
// tip never hides the prompt or the button it appears beside.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

class TextTip : public fg::Component {
public:
    fg::Ref<fg::Text> tipText;       // editor-set: the message label; its parent is the panel
    fg::Ref<fg::Image> tipImage;     // the panel's background, found on creation
    glm::vec3 tipTextVector3{0.0f};  // the panel's world position on creation: its resting place
    bool isFadingOut = false;        // a fade-out is armed or running
    fg::TweenHandle delayedCallTween;  // the pending call that starts the fade-out
    bool isyc = false;               // the panel is in place (slid in, not yet faded away)

    // Shows `text` in the player's language (see Translate); the tip history records it
    // as shown.
    void ShowTip(std::string text);
    // The text of the tip `raised` in the current language: its entry in the text table,
    // or `raised` itself when there is none.
    static std::string Translate(std::string raised);
    // Kills a pending fade-out call (without running it) and clears isFadingOut.
    void CancelDelayedFadeOut();
    // In 0.8 s of real time, unless cancelled meanwhile: fade the text and the panel out
    // over 0.3 s, then hide the panel.
    void FadeOutAfterDelay();

    // Finds the panel and its image, and notes the panel's resting place. Without a
    // tipText with a parent this throws std::logic_error (the tip cannot work).
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    // The panel's rectangle on screen while it rests in place (slid in, not yet hidden).
    std::optional<fg::ScreenRect> restingBox() const;
    const fg::GameObject* panelObject() const;

private:
    bool ready() const;  // the label and its panel exist
    fg::Transform& panel() const;
    void placeClear();  // picks the resting place for a tip about to slide in

    std::vector<fg::ScreenRect> keepClear_;  // reused, so a tip allocates nothing once warm
};
