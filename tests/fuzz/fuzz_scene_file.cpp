// libFuzzer entry: see targets.h.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sip::fuzz::sceneFile(data, size);
    return 0;
}
