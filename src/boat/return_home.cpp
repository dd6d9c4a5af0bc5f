/*
 * Hands the way back to the build's first scene to the world.
 */
#include "boat/return_home.h"

#include "platform/world.h"

void ReturnHome::LoadScence() { world().loadScene(0); }
