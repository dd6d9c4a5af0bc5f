#pragma once
// Editor tool: lists the Chinese characters a text uses (for building a font subset).
#include "platform/component.h"

#include <string>

class ChineseCharcterExtractor : public fg::Component {
public:
    std::string input;   // editor-set, five-line text box
    std::string output;  // five-line text box

    // Editor command "ExtractorCharacter": `output` becomes the characters of `input` in
    // U+4E00..U+9FFF, each once, in order of first appearance, without separators.
    void ExtractorCharacter();
};
