#pragma once
// Creates the knife object of the equipped knife (or of defaultKnife) at its own
// position and rotation, in front of the fish, and hands it the knife's numbers.
#include "platform/component.h"
#include "state/item.h"

#include <memory>

class KnifeManager : public fg::Component {
public:
    static constexpr float kKnifeZ = -8.0f;

    std::shared_ptr<Knife> defaultKnife;  // when the player has none equipped (editor-set)
    std::shared_ptr<Knife> currentKnife;  // the knife in use in this scene

    void onStart() override;
};
