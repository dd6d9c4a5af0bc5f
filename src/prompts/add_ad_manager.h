#pragma once
// Makes sure the persistent objects "ADManager" and "PlayerInfo" exist (creating them
// from the resource templates of those names, assets/resources/ADManager.json and
// PlayerInfo.json), and shows the placement "HomePage" once per run. Every scene may
// carry one: the objects are created once and found afterwards.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

#include <string>

class AddADManager : public fg::Component {
public:
    fg::Ref<fg::GameObject> aDManager;   // the advertising service's host object
    fg::Ref<fg::GameObject> playerInfo;  // the persistent player-information object

    static bool theFirstTime;  // "HomePage" has been shown in this run
    static bool Await;         // set by NoAwait; nothing reads it

    void NoAwait() { Await = true; }

    // Finds or creates the two objects, then shows "HomePage" if it is the first time.
    // A template missing from the resource folder (or one that is not an object
    // template) throws fg::ContentError, and the rest of this step is skipped.
    void onCreate() override;

private:
    // A surviving object named `name` from the resource template of that name.
    fg::GameObject* create(const std::string& name);
};
