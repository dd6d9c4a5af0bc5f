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
#include "state/fish_item.h"
#include "state/item.h"

#include <cstdint>
#include <memory>
#include <string>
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

    // Where each kind's card goes: one row per run of kinds of one depth band (the
    // catalogue lists them band by band), at most `columns` a row.
    struct GridPlace {
        int row = 0, column = 0, inRow = 1;  // inRow: cards in the card's row
        bool operator==(const GridPlace&) const = default;
    };
    static std::vector<GridPlace> LayOut(const std::vector<std::shared_ptr<FishItem>>& kinds, int columns);
    // "deep" in the current language ("深海").
    static std::string BandName(const std::string& habitat);
    // "Lives deep, 22–36 m down" (and "rare" for a rare kind).
    static std::string WhereItLives(const FishItem& fish);
    // What a kind not caught yet still needs with this gear: "deep, needs a longer rod",
    // "abyss, needs a better hook" or "shallow, within reach now".
    static std::string WhatItNeeds(const FishItem& fish, const RodItem* rod, const HookItem* hook);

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
