#pragma once
// Starts a program with a command-line text, without a shell, and waits a while for it to end.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "lang/localized_status.h"

inline constexpr std::chrono::milliseconds Update_Program_Wait{150000};

struct ProgramWait {
    std::chrono::milliseconds limit = Update_Program_Wait;  // stop waiting after this; the program keeps running
    std::chrono::milliseconds poll_interval{10};
    std::function<void()> on_poll;  // called after each look at a program that still runs
};

struct ProgramRun {
    Localized_Status error;  // the start failed: the program and what the system said
    pid_t pid = -1;
    bool ended = false;    // false: still running when the wait gave up
    int exit_code = -1;    // when ended: its exit code, or 128 + the signal that ended it
    std::string last_error_line;  // the last line the program wrote to its error output, when it ended
    explicit operator bool() const { return bool(error); }
};

// Starts `NomeSW` with the arguments that `Parameter` means by the usual Windows command-line rules
// (see split_command_line): no shell ever reads the text, so nothing in it can run a command. The
// program inherits the working folder, the environment and the standard output; its error output is
// passed on to ours and its last line kept. `tipo` asks for a hidden window on systems
// that have one; here every program is started the same way. Then waits, looking every poll interval,
// until the program ends or the limit has passed. A program still running then is left to run; a
// thread of its own waits for its end, so that no finished process is left behind unreaped.
ProgramRun Start_Program(const std::filesystem::path& NomeSW, std::string_view Parameter, int tipo,
                          const ProgramWait& wait = {});
