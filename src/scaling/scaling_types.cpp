/*
 * Ties the scaling components to the string names under which the content registry knows them. One
 * call to registerScalingTypes goes through the classes in turn: component<T> opens an entry, and
 * the chained field and method calls add members to it by pointer. The function keeps no state of
 * its own; everything goes into the registry it is given. A renamed C++ member breaks the build
 * here, while a changed string still compiles, so the strings have to be kept in step with the
 * content by hand.
 */
#include "scaling/scaling_types.h"

#include "platform/content.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/display_mouse_speed.h"
#include "scaling/display_stats.h"
#include "scaling/done_scaling_button.h"
#include "scaling/knife_manager.h"
#include "scaling/knife_movement.h"
#include "scaling/mouse_speed.h"
#include "scaling/pop_effect.h"
#include "scaling/random_scale_color.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "scaling/scrape_feedback.h"
#include "scaling/tuning_display_toggle.h"

void registerScalingTypes(fg::ContentRegistry& registry) {
    // The fish, the collected value and the slide's clock are run-time state and get no entry. The
    // end of the slide is offered as targetPosition but its start is not; that has the header's
    // default of (0, -10, 4).
    registry.component<ScalingSceneManager>("ScalingSceneManager")
        .field("defaultFish", &ScalingSceneManager::defaultFish)
        .field("targetPosition", &ScalingSceneManager::targetPosition)
        .field("animationDuration", &ScalingSceneManager::animationDuration)
        .field("squishSounds", &ScalingSceneManager::squishSounds)
        .field("sceneCamera", &ScalingSceneManager::sceneCamera)
        .method<&ScalingSceneManager::SetFishScaledValue>("SetFishScaledValue");
    // The method is a template argument, so it is fixed at compile time; the string is what a
    // lookup by name has to match.
    registry.component<ScaleHealth>("ScaleHealth")
        .field("enableColliderAfter", &ScaleHealth::enableColliderAfter)
        .field("breakScaleChance", &ScaleHealth::breakScaleChance)
        .field("breakEffectPrefab", &ScaleHealth::breakEffectPrefab)
        .field("popOffSound", &ScaleHealth::popOffSound)
        .field("crack", &ScaleHealth::crack)
        .method<&ScaleHealth::Despawn>("Despawn");
    registry.component<PopEffect>("PopEffect").field("lifetime", &PopEffect::lifetime);
    registry.component<RandomScaleColor>("RandomScaleColor")
        .field("colorVariationRange", &RandomScaleColor::colorVariationRange);

    registry.component<KnifeManager>("KnifeManager").field("defaultKnife", &KnifeManager::defaultKnife);
    registry.component<KnifeMovement>("KnifeMovement").field("soundCooldown", &KnifeMovement::soundCooldown);
    registry.component<MouseSpeed>("MouseSpeed").field("timeToReset", &MouseSpeed::timeToReset);
    registry.component<DisplayMouseSpeed>("DisplayMouseSpeed").field("speedText", &DisplayMouseSpeed::speedText);
    // The header's initializer, F3, stands for key when nothing sets it.
    registry.component<TuningDisplayToggle>("TuningDisplayToggle")
        .field("display", &TuningDisplayToggle::display)
        .field("key", &TuningDisplayToggle::key);

    registry.component<DisplayStats>("DisplayStats")
        .field("fishName", &DisplayStats::fishName)
        .field("fishSpecificHelpText", &DisplayStats::fishSpecificHelpText)
        .field("sceneScales", &DisplayStats::sceneScales)
        .field("scalesTaken", &DisplayStats::scalesTaken)
        .field("inventory", &DisplayStats::inventory);
    // Takes in the public data fields; the private shake and fanfare state cannot be named from
    // this free function. Colours, distance and times have header defaults, while the references
    // and the sound start empty.
    registry.component<ScrapeFeedback>("ScrapeFeedback")
        .field("fanfare", &ScrapeFeedback::fanfare)
        .field("fanfareWord", &ScrapeFeedback::fanfareWord)
        .field("meatWorth", &ScrapeFeedback::meatWorth)
        .field("prompt", &ScrapeFeedback::prompt)
        .field("doneButton", &ScrapeFeedback::doneButton)
        .field("litColor", &ScrapeFeedback::litColor)
        .field("litLabelColor", &ScrapeFeedback::litLabelColor)
        .field("board", &ScrapeFeedback::board)
        .field("fanfareSound", &ScrapeFeedback::fanfareSound)
        .field("shakeDistance", &ScrapeFeedback::shakeDistance)
        .field("shakeTime", &ScrapeFeedback::shakeTime)
        .field("popInTime", &ScrapeFeedback::popInTime);
    registry.component<DoneScalingButton>("DoneScalingButton")
        .field("confirmUIPrefab", &DoneScalingButton::confirmUIPrefab)
        .field("hubScene", &DoneScalingButton::hubScene)
        .method<&DoneScalingButton::OnDoneButtonClick>("OnDoneButtonClick");
    // Buttons and handlers are listed side by side, but nothing here connects a button to its
    // handler.
    registry.component<ConfirmDoneUI>("ConfirmDoneUI")
        .field("returnToBoatButton", &ConfirmDoneUI::returnToBoatButton)
        .field("nextFishButton", &ConfirmDoneUI::nextFishButton)
        .field("backButton", &ConfirmDoneUI::backButton)
        .field("worthText", &ConfirmDoneUI::worthText)
        .method<&ConfirmDoneUI::OnReturnToBoat>("OnReturnToBoat")
        .method<&ConfirmDoneUI::OnNextFish>("OnNextFish")
        .method<&ConfirmDoneUI::OnBack>("OnBack");
}
