/*
 * Tweens a deck marker around the rest position and colour captured in onCreate. The endless bob
 * is the one tween kept, in floatTween, so starting and stopping can both kill it first.
 */
#include "boat/sprite_effect.h"

#include "platform/game_object.h"

void SpriteEffect::onCreate() {
    spriteRenderer = getComponent<fg::SpriteRenderer>();
    if (const fg::SpriteRenderer* sprite = spriteRenderer.get()) originalColor = sprite->color();
    originalPosition = transform().position();
}

void SpriteEffect::StartFloatEffect() {
    if (floatTween.isActive()) floatTween.kill();
    fg::Tweens& tweens = fg::Tweens::of(world());
    // The target is absolute: a marker made at y 2.0 bobs down to 1.9 however often the bob is
    // restarted.
    floatTween = tweens.moveY(transform(), originalPosition.y - kBobDepth, kBobSeconds)
                     .setLoops(-1, fg::LoopType::Yoyo)
                     .setEase(fg::Ease::InOutSine);
    if (fg::SpriteRenderer* sprite = spriteRenderer.get()) tweens.color(*sprite, kActiveColor, kChangeSeconds);
}

void SpriteEffect::StopFloatEffect() {
    // The bob loops without end, so left running it would fight the glide over the position.
    if (floatTween.isActive()) floatTween.kill();
    fg::Tweens& tweens = fg::Tweens::of(world());
    tweens.move(transform(), originalPosition, kChangeSeconds);
    if (fg::SpriteRenderer* sprite = spriteRenderer.get()) tweens.color(*sprite, originalColor, kChangeSeconds);
}
