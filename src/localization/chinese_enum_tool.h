#pragma once
// An empty editor component, kept so scenes that carry it still load.
#include "platform/component.h"

class ChineseEnumTool : public fg::Component {};
