#pragma once
// The end of a dive in one line, as the hook comes up: "3 fish, worth 56" (or that nothing
// was caught) in the current language, from the fish the inventory took since the hook
// went in. Shown from the start of the reel-in until holdSeconds after the hook is back,
// on the first text label below; the first child is the panel that is shown and hidden.
// The scene lays the panel out low over the water, clear of the hook's way up and of the
// deck's signs while the camera blends back to the boat.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <cstddef>
#include <string>

namespace fg {
class ContentRegistry;
}
class HookLauncher;

class DiveSummary : public fg::Component {
public:
    float holdSeconds = 2.5f;  // after the hook is back on the boat

    // "3 fish, worth 56", or the line for an empty dive, in the current language.
    static std::string lineFor(int fish, int worth);
    bool showing() const;
    const fg::GameObject* panel() const;
    std::string text() const;

    // Finds the launcher in the scene and follows its dives.
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void diveStarted();
    void diveEnded();
    void hookBack();

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    void setShown(bool shown);

    fg::Ref<HookLauncher> launcher;
    fg::Ref<fg::Text> label;
    std::size_t fishBefore = 0;
    float hideIn = -1.0f;  // seconds until hidden; below 0 while nothing is counting down
};
