#pragma once

// Runs the built game as a player's shell would, with no display, and keeps what it
// printed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sip::test {

struct GameRun {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `arguments` go through the shell: quote what needs it.
inline GameRun runGame(const std::string& arguments, const std::string& program = SIPSHOP_BINARY) {
    static int count = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("sipshop-run-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" + program + "' " +
                                arguments + " >'" + base.string() + ".out' 2>'" + base.string() + ".err'";
    GameRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(base.string() + ".out");
    run.err = slurp(base.string() + ".err");
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    return run;
}

}  // namespace sip::test
