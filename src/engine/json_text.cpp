/*
 * Parses JSON text into Json through the shared tree builder.
 */
#include "platform/json_text.h"

#include "engine/json_tree_builder.h"

namespace fg {

Json parseJsonText(std::string_view text, const JsonReadProgress& progress) {
    return buildJsonTree<Json>(text, progress);
}

}  // namespace fg
