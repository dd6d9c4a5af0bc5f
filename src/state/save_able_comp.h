#pragma once
// The base of every component that writes itself to the preference store.
#include "platform/component.h"

#include <string>

class SaveAbleComp : public fg::Component {
public:
    std::string saveId;  // identifier of the component's saved data (editor-set)

    // Writes the component's state; nothing in the base.
    virtual void Save() {}
    // Reads the component's state back; nothing in the base.
    virtual void Load() {}
};
