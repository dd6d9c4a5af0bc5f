#pragma once
// Localized texts write a line break as the two characters backslash and n.
#include <string>
#include <string_view>

// `text` with each backslash-n pair replaced by a line feed.
std::string WithLineBreaks(std::string_view text);
