/*
 * Buffers a command's output, writes it to a file descriptor and remembers the first write error.
 * run_cli_to wraps the buffer in a stream for run_cli, flushes it and turns a remembered error
 * into a message and a failing exit code.
 */
#include "cli/output_stream.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "cli/commands.h"

bool DescriptorOutput::write_out(const char* bytes, std::size_t count)
{
    // write() may take only part of the bytes, so the loop goes on with the rest, and an
    // interrupted call is repeated. Once error_ is set, nothing more is written.
    while (count > 0 && error_.empty()) {
        const ssize_t written = ::write(fd_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error_ = std::strerror(errno);
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return error_.empty();
}

bool DescriptorOutput::drain()
{
    const bool written = write_out(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even when the write failed; those bytes are dropped.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
    if (!drain()) return traits_type::eof();
    // An end-of-file argument only asks for a flush, so no character is stored.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count)
{
    const auto size = static_cast<std::size_t>(count);
    // Bytes that fit exactly are still buffered.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), bytes, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // Too big for what is left of the buffer: what is buffered first, then these bytes directly.
    if (!drain() || !write_out(bytes, size)) return 0;
    return count;
}

int run_cli_to(const std::vector<std::string>& args, int out_fd, std::ostream& err)
{
    // A reader that went away (`velmarion-cli language | head -1`) is a write error like any other.
    std::signal(SIGPIPE, SIG_IGN);
    DescriptorOutput buffer(out_fd);
    std::ostream out(&buffer);
    int code = run_cli(args, out, err);
    // Buffered bytes may fail only now, so error() is read after the flush. A command's own
    // nonzero code is kept.
    out.flush();
    if (!buffer.error().empty()) {
        err << "velmarion-cli: cannot write the output: " << buffer.error() << "\n";
        if (code == 0) code = 1;
    }
    return code;
}
