#pragma once
// Line breaking and alignment of styled text, independent of the font library: the
// caller measures, this decides where each piece goes.
#include "platform/ui.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// One stretch of one run on one line.
struct LaidSegment {
    std::size_t run;    // index into the runs
    std::string text;
    float x;            // from the left of the text block
};

struct LaidLine {
    std::vector<LaidSegment> segments;
    float width = 0.0f;  // without trailing spaces
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0.0f;  // the widest line
};

// Width of `text` in the style of `run`, pixels.
using MeasureText = std::function<float(std::string_view text, const TextRun& run)>;

// Breaks at "\n", and (when maxWidth > 0) before a word or a CJK character that would
// pass maxWidth; a word longer than the line stands alone on its line. CJK punctuation
// stays with the character before it. Lines are aligned in the block by the alignment's
// horizontal part.
TextLayout layoutText(const std::vector<TextRun>& runs, float maxWidth, TextAlignment alignment,
                      const MeasureText& measure);

// 0 left, 0.5 centre, 1 right; and 0 top, 0.5 middle, 1 bottom.
float horizontalFactor(TextAlignment a);
float verticalFactor(TextAlignment a);

}  // namespace fg
