#pragma once
// Leaving a scene the settings or the pause panel did not enter: the scaling scene took
// its fish out of the inventory when it started and gives it back only through its Done
// dialog, so a language reload or the pause panel's menu button first puts the unfinished
// fish back at the front of the unscaled list (as it is on disk), with its scrape kept for
// a reload of the same scene. Nothing else changes.
namespace fg {
class World;
}

void PutBackFishBeingScaled(fg::World& world);
