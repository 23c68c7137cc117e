#pragma once
// The command-line tool's standard output: bytes go straight to a file descriptor, and the first write
// the system refuses (a full disk, a closed pipe) is kept, so that main can report it and fail.
#include <array>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The system's reason for the first write that failed, or an empty text.
    const std::string& error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

private:
    bool write_out(const char* bytes, std::size_t count);
    bool drain();

    int fd_;
    // Left uninitialised: a page of it is only touched when output reaches it.
    std::array<char, 65536> buffer_;
    std::string error_;
};

// Runs the command line with its results written to `out_fd` and messages to `err`, as main does:
// a closed pipe gives an error instead of killing the process, and output that could not be written
// whole is reported on `err` and makes the exit code 1 (when it would have been 0).
int run_cli_to(const std::vector<std::string>& args, int out_fd, std::ostream& err);
