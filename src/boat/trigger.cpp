/*
 * Passes a call on to the listeners wired in the scene data.
 */
#include "boat/trigger.h"

void Trigger::runEvent() { triggerEvent.invoke(); }
