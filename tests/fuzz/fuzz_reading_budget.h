#pragma once
// A time budget for the JSON readers: reading must grow in step with the text. A reader
// that rescans what it has read so far for each new element passes any small input in
// microseconds, so the check lengthens the input itself.
//
// For about one input in 16 (picked by a hash of its bytes, so a finding replays), a text
// that is JSON has one of its lists (picked the same way) repeated to about 32 KB and then
// to four times as many elements, and `read` is timed on both (processor time), the fastest
// of three runs each. A reading time that grows more than eight-fold (and past 20 ms) in each of three
// such measurements is a finding.
// Timing belongs to the fuzz runs only: the replayed inputs of the test suite skip it.
#include "fuzz/fuzz_inputs.h"

#include <functional>
#include <string>

namespace fg::fuzz {

// `read` may throw (a reader's refusal counts as reading).
void checkReadingIsLinear(Bytes data, const std::function<void(const std::string& text)>& read);

}  // namespace fg::fuzz
