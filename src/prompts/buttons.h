#pragma once
// Settings of a native advertisement and the buttons it belongs to; a plain record
// with no behaviour of its own.
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <vector>

struct Buttons {
    std::string ysNames;                 // editor label "原生广告的名字"
    bool mask = false;                   // editor label "白包是否显示"
    bool showBanner = false;             // editor label "显示Banner广告"
    std::vector<fg::Ref<fg::Button>> button;
};
