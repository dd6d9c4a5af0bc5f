/*
 * Binds prompt components and chosen members of them to string names in the content registry. The
 * names are separate literals, so renaming a C++ member leaves its registered name unchanged.
 */
#include "prompts/prompt_types.h"

#include "platform/content.h"
#include "prompts/add30_ad.h"
#include "prompts/add_ad_manager.h"
#include "prompts/button_sounds.h"
#include "prompts/play_area.h"
#include "prompts/show_box_timer.h"
#include "prompts/text_tip.h"
#include "prompts/video_button_countdown.h"
#include "prompts/yszcbutton.h"

void registerPromptTypes(fg::ContentRegistry& registry) {
    // tipImage is left out because onCreate takes it from the parent of tipText.
    registry.component<TextTip>("TextTip")
        .field("tipText", &TextTip::tipText)
        .method<&TextTip::CancelDelayedFadeOut>("CancelDelayedFadeOut")
        .method<&TextTip::FadeOutAfterDelay>("FadeOutAfterDelay");
    registry.component<yszcbutton>("yszcbutton")
        .field("yszc", &yszcbutton::yszc)
        .field("tishi", &yszcbutton::tishi)
        .method<&yszcbutton::closeyszc>("closeyszc")
        .method<&yszcbutton::yesyszc>("yesyszc");
    registry.component<ShowBoxTimer>("ShowBoxTimer")
        .field("box", &ShowBoxTimer::box)
        .field("interval", &ShowBoxTimer::interval)
        .field("areaRestrict", &ShowBoxTimer::areaRestrict)
        .method<&ShowBoxTimer::ShowBox>("ShowBox");
    // The running sum addAD is not registered; only the interval and the two unread settings are.
    registry.component<Add30AD>("Add30AD")
        .field("showTime", &Add30AD::showTime)
        .field("open", &Add30AD::open)
        .field("eyeProtection", &Add30AD::eyeProtection)
        .method<&Add30AD::Show30s>("Show30s");
    registry.component<ButtonSounds>("ButtonSounds").field("clickSound", &ButtonSounds::clickSound);
    registry.component<VideoButtonCountdown>("VideoButtonCountdown");
    registry.component<PlayArea>("PlayArea");
    // The two object references are filled in onCreate, so only the method is registered.
    registry.component<AddADManager>("AddADManager").method<&AddADManager::NoAwait>("NoAwait");
}
