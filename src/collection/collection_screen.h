#pragma once
// The fish collection screen: one card per fish kind of the catalogue (SaveManager's fish
// list). A kind never caught is a dark silhouette with "?"; a caught one shows its
// translated name, picture, hint text, how many were caught and the best scaled worth.
// Above the cards, "caught N of M kinds". The screen sits on an always-active object and
// shows its `window` child while open; the cards are made when it first opens and
// redrawn on each opening. Escape closes it, unless a screen over it (the settings, a
// rewarded video) takes that Escape.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <vector>

namespace fg {
class ContentRegistry;
}

class SettingsMenu;

class CollectionScreen : public fg::Component {
public:
    fg::Ref<fg::GameObject> window;  // shown while open (editor-set)
    fg::Ref<fg::GameObject> grid;    // the cards go in here (editor-set)
    fg::Ref<fg::Text> counterText;   // "caught N of M kinds" (editor-set)

    // Does nothing while a dive is on.
    void Open();
    void Close();
    bool isOpen() const;

    void onStart() override;
    void onUpdate() override;

private:
    struct Card {
        fg::Image* background;
        fg::Image* picture;
        fg::Text* name;
        fg::Text* hint;
        fg::Text* stats;
    };
    void buildCards();
    void redraw();
    // The settings or a rewarded video over the collection.
    bool coveredByAnother() const;

    std::vector<Card> cards_;
    fg::Ref<SettingsMenu> settings_;  // found at start, when the scene has one
    bool coveredLastFrame_ = false;  // Esc that closed the screen above must not close this too
};
