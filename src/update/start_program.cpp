#include "update/start_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "update/command_line.h"
#include "update/update_texts.h"

extern char** environ;

namespace {

// Signals blocked or ignored here (a window toolkit may do either) must not reach the new program so.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        if (!ok_) return;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        ok_ = posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
              posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
              posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return ok_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_;
    bool ok_ = false;
};

int exit_code_of(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// True when the program has ended (and is reaped); fills `run` then.
bool has_ended(ProgramRun& run)
{
    int status = 0;
    pid_t got;
    do got = ::waitpid(run.pid, &status, WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    run.ended = true;
    run.exit_code = got == run.pid ? exit_code_of(status) : -1;  // -1: reaped elsewhere
    return true;
}

// Collects the exit status of a program that outlived the wait, whenever it ends.
void reap_when_ended(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

ProgramRun Start_Program(const std::filesystem::path& NomeSW, std::string_view Parameter, int /*tipo*/,
                          const ProgramWait& wait)
{
    ProgramRun run;
    const std::string program = NomeSW.string();
    std::vector<std::string> arguments = split_command_line(Parameter);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const int error = ::posix_spawn(&run.pid, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (error != 0) {
        run.pid = -1;
        run.error = Localized_Status::failure(Msg_Cannot_Start_Program, program, std::strerror(error));
        return run;
    }

    const auto started = std::chrono::steady_clock::now();
    while (!has_ended(run)) {
        if (wait.on_poll) wait.on_poll();
        if (std::chrono::steady_clock::now() - started >= wait.limit) {
            reap_when_ended(run.pid);
            break;
        }
        std::this_thread::sleep_for(wait.poll_interval);
    }
    return run;
}
