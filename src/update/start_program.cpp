#include "update/start_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "common/file_io.h"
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

// Reads `fd` until it holds nothing more (when it does not block) or ends (when it does), passing what
// arrives on to our own error output; `kept`, when given, receives it too.
void pass_on(int fd, std::string* kept)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        const std::string_view bytes(buffer, static_cast<std::size_t>(got));
        [[maybe_unused]] const bool passed = write_all(STDERR_FILENO, bytes);
        if (kept) kept->append(bytes);
    }
}

// The read end of a pipe that takes a program's error output: what arrives is passed on to our own
// error output, and the end of it is kept for the last line.
class ErrorOutput {
public:
    ErrorOutput()
    {
        int ends[2];
        // The read end never blocks: it is read between looks at the program.
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        read_ = ends[0];
        write_ = ends[1];
        ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) | O_NONBLOCK);
    }
    ~ErrorOutput()
    {
        if (read_ >= 0) ::close(read_);
        close_write_end();
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    // Makes the program's error output the pipe; without a pipe it keeps ours.
    bool redirect(posix_spawn_file_actions_t& actions) const
    {
        return write_ < 0 || posix_spawn_file_actions_adddup2(&actions, write_, STDERR_FILENO) == 0;
    }
    // After the start: only the program holds the write end now.
    void close_write_end()
    {
        if (write_ >= 0) ::close(write_);
        write_ = -1;
    }
    // Reads what has arrived so far.
    void drain()
    {
        if (read_ < 0) return;
        pass_on(read_, &tail_);
        if (tail_.size() > Tail_Limit) tail_.erase(0, tail_.size() - Tail_Limit);
    }
    // The last line that is not blank, without its line end.
    std::string last_line() const
    {
        std::size_t end = tail_.find_last_not_of(" \t\r\n");
        if (end == std::string::npos) return {};
        const std::size_t newline = tail_.find_last_of('\n', end);
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        return tail_.substr(start, end + 1 - start);
    }
    // Hands the read end to whoever drains it after this object is gone.
    int release()
    {
        const int fd = read_;
        read_ = -1;
        return fd;
    }

private:
    static constexpr std::size_t Tail_Limit = 4096;

    int read_ = -1;
    int write_ = -1;
    std::string tail_;
};

// Collects the exit status of a program that outlived the wait, whenever it ends, and passes on the
// rest of its error output (`error_output`, -1 when there is none) so that it never blocks on a full pipe.
void reap_when_ended(pid_t pid, int error_output)
{
    std::thread([pid, error_output] {
        if (error_output >= 0) {
            ::fcntl(error_output, F_SETFL, ::fcntl(error_output, F_GETFL) & ~O_NONBLOCK);
            pass_on(error_output, nullptr);
            ::close(error_output);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// posix_spawn's file actions, released at the end of the scope.
class FileActions {
public:
    FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions()
    {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return ok_ ? &actions_ : nullptr; }

private:
    posix_spawn_file_actions_t actions_;
    bool ok_ = false;
};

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
    ErrorOutput error_output;
    FileActions actions;
    posix_spawn_file_actions_t* file_actions = actions.get();
    if (file_actions && !error_output.redirect(*file_actions)) file_actions = nullptr;
    const int error = ::posix_spawn(&run.pid, program.c_str(), file_actions, attributes.get(), argv.data(), environ);
    error_output.close_write_end();
    if (error != 0) {
        run.pid = -1;
        run.error = Localized_Status::failure(Msg_Cannot_Start_Program, program, std::strerror(error));
        return run;
    }

    const auto started = std::chrono::steady_clock::now();
    while (!has_ended(run)) {
        error_output.drain();
        if (wait.on_poll) wait.on_poll();
        if (std::chrono::steady_clock::now() - started >= wait.limit) {
            reap_when_ended(run.pid, error_output.release());
            break;
        }
        std::this_thread::sleep_for(wait.poll_interval);
    }
    if (run.ended) {
        // What is left in the pipe; a child the program left behind may hold the pipe open, so only
        // what has already arrived is read.
        error_output.drain();
        run.last_error_line = error_output.last_line();
    }
    return run;
}
