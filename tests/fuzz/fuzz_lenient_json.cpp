// libFuzzer entry point: fg::fuzz::lenientJson and its reading-time budget (see fuzz_inputs.h).
// Run with scripts/fuzz.sh.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fg::fuzz::lenientJson({data, size});
    fg::fuzz::lenientJsonReadingTime({data, size});
    return 0;
}
