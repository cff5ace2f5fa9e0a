#pragma once

#include <string>

namespace vqtest {

// What a shell command printed (standard output and error together) and its
// exit status (-1 when it did not exit normally).
struct CommandOutcome {
    int status = -1;
    std::string out;
};

CommandOutcome runCommand(const std::string& command);

} // namespace vqtest
