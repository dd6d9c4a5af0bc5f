#pragma once
// The untrusted inputs of the game, each read as the game reads it. The libFuzzer targets
// here feed them random bytes (scripts/fuzz.sh); fuzz_regressions_test.cpp replays every
// input that once crashed. Each function returns normally for any bytes: a documented
// refusal (a codec, content, XML or script error) is caught; a crash, a sanitizer report or
// an abort() on a broken round trip is a finding.
#include <cstdint>
#include <span>

namespace fg::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A stored fish list: the bytes as Base64 text and as a binary list stream; whatever reads
// must write and read back the same.
void storedList(Bytes data);
// The lenient JSON reader (objects and arrays), and writing back what it read.
void lenientJson(Bytes data);
// The localization table's XML: parse, select Localizing/Data, read every key and text.
void xmlTable(Bytes data);
// A content file placed as a scene on top of the game's own assets, built and run a frame.
void contentFile(Bytes data);
// An input script: parsed, then played for its first frames.
void inputScript(Bytes data);

}  // namespace fg::fuzz
