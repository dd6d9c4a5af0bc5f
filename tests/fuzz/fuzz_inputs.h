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
// An input script: parsed, then fed into Input for its first frames.
void inputScript(Bytes data);
// An animation clip file: loaded as the game loads clips, every track sampled over the
// clip's length (and past it), the clip played on objects named by its paths and bodies
// made where its pose leaves them. A clip that loads gives finite values everywhere.
void animationClip(Bytes data);
// The values of a save, one a line ("int KEY N", "float KEY X", "text KEY TEXT", "list KEY
// NAME,NAME"), written with the store's own writer; the game then starts on that save as it
// does (settings, hints, collection, money, equipment, fish lists), plays its menu and the
// walk to scaling, saves, and `fishgalley save show` reads the result.
void storedValues(Bytes data);
// An input script played on the game from its menu, on a save holding two fish to scale,
// for at most 900 frames: the menu, the deck, a dive, the scaling scene, the settings.
void playedScript(Bytes data);

// The reading-time budget (fuzz_reading_budget.h) of the JSON readers behind the inputs
// above. The fuzz targets run it after each input; the replayed inputs do not.
void lenientJsonReadingTime(Bytes data);
void contentFileReadingTime(Bytes data);
void inputScriptReadingTime(Bytes data);
void animationClipReadingTime(Bytes data);

}  // namespace fg::fuzz
