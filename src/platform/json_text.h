#pragma once
// Reading JSON text written by someone else: content files, input scripts, stored classes.
//
//   fg::Json json = fg::parseJsonText(text);   // throws fg::Json::parse_error
//
// A tree nested deeper than kMaxJsonNesting arrays and objects is refused while it is read:
// copies and walks of such a tree would overflow the stack long before any real file needs
// that depth (a scene nests two levels per object level and templates stop at 64).
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace fg {

using Json = nlohmann::json;

inline constexpr int kMaxJsonNesting = 256;

// Called for every value, key and container start or end as the reader meets them; `depth`
// counts the containers around the event (a top-level array's elements are at depth 1).
using JsonReadProgress = std::function<void(int depth, Json::parse_event_t event)>;

// Json::parse, refusing nesting deeper than kMaxJsonNesting with a Json::parse_error that
// says so. Other failures are the library's (parse_error, or out_of_range for a number too
// large to hold).
Json parseJsonText(std::string_view text, const JsonReadProgress& progress = {});

}  // namespace fg
