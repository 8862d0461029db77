// Every input that once crashed a fuzz target, and every seed, replayed through the
// same code the fuzz programs run (scripts/fuzz runs the fuzzers themselves).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fuzz/targets.h"
#include "support.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    std::function<void(const std::uint8_t*, std::size_t)> run;
};

TEST(FuzzInputs, EveryFormerCrashAndEverySeedRunsCleanly) {
    const Target targets[] = {{"scene_file", fuzz::sceneFile}, {"script", fuzz::script}, {"store", fuzz::store}};
    for (const Target& t : targets) {
        for (const char* kind : {"crashes", "seeds"}) {
            const fs::path folder = fs::path(SIPSHOP_FUZZ_INPUTS) / kind / t.name;
            if (!fs::is_directory(folder)) continue;
            for (const auto& e : fs::directory_iterator(folder)) {
                SCOPED_TRACE(e.path().string());
                const std::string bytes = readFile(e.path());
                t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            }
        }
    }
}

}  // namespace
}  // namespace sip::test
