#pragma once
// The parsed JSON of a scene or template file, kept by the asset store and built into
// objects on each instantiation.
#include "platform/content.h"

#include <string>

namespace fg {

struct TemplateData {
    std::string file;   // for error messages: "assets/templates/hook.json"
    Json objects;       // array of object descriptions (a template has one)
};

}  // namespace fg
