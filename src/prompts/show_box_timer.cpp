/*
 * Marks the timer's object to survive once it starts.
 */
#include "prompts/show_box_timer.h"

#include "platform/world.h"

fg::Ref<ShowBoxTimer> ShowBoxTimer::instance;

void ShowBoxTimer::onStart() { world().markToSurvive(&gameObject()); }
