/*
 * Carries a tip across a scene change by polling the active scene's name from a surviving object.
 */
#include "prompts/next_scene_tip.h"

#include "platform/game_object.h"
#include "platform/world.h"
#include "services/event_center.h"

void NextSceneTip::Raise(fg::World& world, std::string text) {
    fg::GameObject* carrier = world.createObject("Next Scene Tip");
    world.markToSurvive(carrier);
    NextSceneTip* tip = carrier->addComponent<NextSceneTip>();
    tip->text = std::move(text);
    tip->raisedIn = world.activeSceneName();
}

void NextSceneTip::onUpdate() {
    // Names are compared, so reloading a scene of the same name keeps the tip waiting.
    if (world().activeSceneName() == raisedIn) return;
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本", text);
    world().destroy(&gameObject());
}
