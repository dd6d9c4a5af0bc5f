#include "prompts/text_tip.h"

#include "localization/translate_or.h"
#include "platform/game_object.h"
#include "platform/overlay_layout.h"
#include "platform/world.h"
#include "prompts/play_area.h"
#include "prompts/tip_history.h"
#include "services/event_center.h"

#include <array>
#include <stdexcept>

namespace {
constexpr const char* kTipEvent = "提示文本";
constexpr float kSlideDrop = 200.0f;    // world units below the resting place
constexpr float kSlideSeconds = 0.8f;
constexpr float kHoldSeconds = 0.8f;    // real time
constexpr float kFadeSeconds = 0.3f;
constexpr glm::vec4 kPanelColor{0.0f, 0.0f, 0.0f, 0.8f};
// The panel's bottom edge above the screen's bottom, reference pixels: between the touch
// keys at the bottom, above them, and under the counters and the gauge at the top.
constexpr std::array<float, 3> kRestHeights{12.0f, 164.0f, 556.0f};

// Adding and removing both build their delegate here, so they name the same method and instance.
fg::Delegate<void(std::string)> showTipOf(TextTip* tip) {
    return fg::Delegate<void(std::string)>::bind<&TextTip::ShowTip>(tip);
}
}  // namespace

bool TextTip::ready() const { return tipText && tipText->transform().parent(); }

// Call only after ready() holds, since both the label and its parent are dereferenced.
fg::Transform& TextTip::panel() const { return *tipText->transform().parent(); }

void TextTip::onCreate() {
    if (!tipText) throw std::logic_error("TextTip on '" + gameObject().name() + "': tipText is not set");
    if (!tipText->transform().parent())
        throw std::logic_error("TextTip on '" + gameObject().name() + "': the label '" + tipText->gameObject().name() +
                               "' must sit on the tip panel (its parent)");
    tipImage = panel().gameObject().getComponent<fg::Image>();
    if (!tipImage)
        world().log().warning("TextTip on '" + gameObject().name() + "': the tip panel '" + panel().name() +
                              "' has no Image; tips show without their background");
    tipTextVector3 = panel().position();
}

const fg::GameObject* TextTip::panelObject() const { return ready() ? &panel().gameObject() : nullptr; }

std::optional<fg::ScreenRect> TextTip::restingBox() const {
    if (!ready() || !isyc || !panel().gameObject().activeInHierarchy()) return std::nullopt;
    const fg::UIRect* rect = panel().gameObject().getComponent<fg::UIRect>();
    return rect ? rect->screenRect() : std::nullopt;
}

void TextTip::placeClear() {
    fg::UIRect* rect = panel().gameObject().getComponent<fg::UIRect>();
    if (!rect) return;  // placed by its transform alone: it rests where it was made
    keepClear_.clear();
    fg::collectKeepClear(world(), keepClear_, &panel().gameObject());
    if (const PlayArea* play = world().findObjectOfType<PlayArea>())
        keepClear_.insert(keepClear_.end(), play->rects().begin(), play->rects().end());
    // The slots in reference pixels with the origin at the top left, centred as the panel is.
    const glm::vec2 size = rect->sizeDelta();
    const float left = 0.5f * (fg::kUiReferenceResolution.x - size.x);
    std::array<fg::ScreenRect, kRestHeights.size()> slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const float bottom = fg::kUiReferenceResolution.y - kRestHeights[i];
        slots[i] = {{left, bottom - size.y}, {left + size.x, bottom}};
    }
    // None clear (a crowded moment): the bottom, where tips are looked for.
    const std::size_t slot = fg::firstClearSlot(fg::viewportOf(world()), slots, keepClear_).value_or(0);
    rect->setAnchoredPosition({rect->anchoredPosition().x, kRestHeights[slot]});
}

void TextTip::onActivate() { EventCenter::Instance().AddEventListener<std::string>(kTipEvent, showTipOf(this)); }

void TextTip::onDeactivate() { EventCenter::Instance().RemoveEventListener<std::string>(kTipEvent, showTipOf(this)); }

std::string TextTip::Translate(std::string raised) {
    // Tips are raised in Chinese; the text table holds each one under its Chinese text.
    // A tip composed in the player's language already (or without an entry) shows as given.
    const std::string key = raised;
    // The key is a separate copy because raised is moved in the same call and could be emptied
    // before the lookup reads it.
    return TranslateOr(key, std::move(raised));
}

void TextTip::ShowTip(std::string raised) {
    if (!ready()) return;  // no panel to show (reported on creation), or the label went away
    std::string text = Translate(std::move(raised));
    if (TipHistory* history = world().system<TipHistory>()) history->record(text);
    fg::Transform& box = panel();
    if (!isyc) {
        placeClear();
        box.setPosition({tipTextVector3.x, tipTextVector3.y - kSlideDrop, tipTextVector3.z});
    }
    CancelDelayedFadeOut();
    isFadingOut = false;
    box.gameObject().setActive(true);
    glm::vec4 color = tipText->color();
    color.a = 1.0f;
    tipText->setColor(color);
    if (tipImage) tipImage->setColor(kPanelColor);
    tipText->setText(std::move(text));

    fg::Tweens& tweens = fg::Tweens::of(world());
    tweens.kill(*tipText);  // a running fade-out stops where it is; the slide goes on
    if (tipImage) tweens.kill(*tipImage);
    tweens.moveY(box, tipTextVector3.y, kSlideSeconds)
        .setLink(*this)
        .onComplete([this] {
            isFadingOut = true;
            isyc = true;
            FadeOutAfterDelay();
        });
}

void TextTip::CancelDelayedFadeOut() {
    if (delayedCallTween.isActive()) {
        delayedCallTween.kill();
        isFadingOut = false;
    }
}

void TextTip::FadeOutAfterDelay() {
    fg::Tweens& tweens = fg::Tweens::of(world());
    delayedCallTween = tweens.delayedCall(kHoldSeconds, [this] {
        // Checked again when the call fires: a newer tip may have cleared the flag, or the label
        // may have gone during the hold.
        if (!isFadingOut || !ready()) return;
        fg::Tweens& fades = fg::Tweens::of(world());
        fades.fade(*tipText, 0.0f, kFadeSeconds).setLink(*this).onComplete([this] {
            // From here the next tip slides in from below again.
            isyc = false;
            if (isFadingOut && ready()) panel().gameObject().setActive(false);
        });
        if (tipImage) fades.fade(*tipImage, 0.0f, kFadeSeconds).setLink(*this);
    });
    // The handle is kept so that a new tip can cancel the hold.
    delayedCallTween.setUpdate(true).setLink(*this);
}
