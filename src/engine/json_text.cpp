/*
 * Parses JSON text while limiting how deeply arrays and objects may nest, reporting progress if
 * the caller asked for it.
 */
#include "platform/json_text.h"

#include <string>

namespace fg {

Json parseJsonText(std::string_view text, const JsonReadProgress& progress) {
    auto watch = [&progress](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost container arrives with depth 0, so exactly kMaxJsonNesting levels are
        // accepted. Exceeding that throws the library's own parse_error, which callers can catch
        // like any syntax error.
        if (opens && depth >= kMaxJsonNesting)
            throw Json::parse_error::create(
                114, 0, "arrays and objects nested more than " + std::to_string(kMaxJsonNesting) + " deep", nullptr);
        if (progress) progress(depth, event);
        return true;
    };
    return Json::parse(text.begin(), text.end(), watch);
}

}  // namespace fg
