#pragma once
// A general hook for content: an event list wired in the scene data, fired by runEvent
// (from a button, another event list or code). Nothing in the game calls it itself.
#include "platform/component.h"
#include "platform/delegate.h"

class Trigger : public fg::Component {
public:
    fg::EventList triggerEvent;  // editor-wired

    virtual void runEvent();
};
