// libFuzzer entry point: fg::fuzz::storedValues (see fuzz_inputs.h). Run with scripts/fuzz.sh.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fg::fuzz::storedValues({data, size});
    return 0;
}
