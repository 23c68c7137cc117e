// Where velmarion-cli's results go: standard output that cannot be written is an error, "-" is
// standard output, and a device or FIFO named as the output is written into, never replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

#include "cli/output_stream.h"
#include "common/file_io.h"
#include "image/image_build.h"
#include "image/image_serialize.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the command line as main does, with standard output on `fd`.
CliRun run_to(const Args& args, int fd)
{
    std::ostringstream err;
    const int code = run_cli_to(args, fd, err);
    // What the command prints has gone to the descriptor, so the out field stays empty and a test
    // that wants those bytes must read them from there.
    return {code, "", err.str()};
}

// Everything written into the read end of a pipe, collected while the command runs.
struct Pipe {
    // -1 marks an end that is not open, which the destructor skips.
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe()
    {
        for (const int fd : ends)
            if (fd >= 0) ::close(fd);
    }
    // Storing -1 as the end is closed keeps the destructor from closing the number again, when it
    // might already belong to another open file.
    void close_end(int i) { ::close(std::exchange(ends[i], -1)); }
};

// Reads on its own thread, because a pipe holds only a limited amount: a command with more output
// than that would block in its write until somebody reads. Reading stops at end of file, which
// comes only when the write end is closed, so close that end before calling get().
std::future<std::string> drain(int fd)
{
    // launch::async is needed. A deferred task would not start reading until get() is called, and
    // the command could hang before that.
    return std::async(std::launch::async, [fd] {
        std::string bytes;
        char chunk[4096];
        for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) != 0;)
            if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
        return bytes;
    });
}

// Each command whose output does not fit on a full disk.
struct OutputCase {
    const char* what;
    // A function instead of a finished list, because the temporary folder is known only once a
    // test runs.
    Args (*args)(const fs::path& folder);
};

// The dump-image entry reads bank.bin from the given folder, so each test using this table writes
// that file first. The fixed time in the eds entry makes two runs produce the same bytes.
const OutputCase output_cases[] = {
    {"language", [](const fs::path&) { return Args{"language"}; }},
    {"language --template", [](const fs::path&) { return Args{"language", "--template"}; }},
    {"check", [](const fs::path& f) { return Args{"check", f.string()}; }},
    {"dump-image", [](const fs::path& f) { return Args{"dump-image", (f / "bank.bin").string()}; }},
    {"build-image --output -", [](const fs::path& f) { return Args{"build-image", f.string(), "--output", "-"}; }},
    {"eds -", [](const fs::path& f) { return Args{"eds", f.string(), "-", "--time", "2024-01-02 03:04"}; }},
};

TEST(CliOutput, AFullDiskIsAnError)
{
    // On Linux this device accepts the open and then fails each write with ENOSPC, which imitates
    // a full disk without filling one.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    dir.write("bank.bin", std::string(Image_Size, '\0'));
    for (const OutputCase& c : output_cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = run_to(c.args(dir.path()), full);
        // Failed output gives 1, as opposed to the 2 of a usage error, and the message carries the
        // system's own reason.
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("velmarion-cli: cannot write the output: " + std::string(std::strerror(ENOSPC))),
                  std::string::npos)
            << r.err;
    }
    ::close(full);
}

TEST(CliOutput, AClosedPipeIsAnError)
{
    TempDir dir;
    dir.write("bank.bin", std::string(Image_Size, '\0'));
    for (const OutputCase& c : output_cases) {
        SCOPED_TRACE(c.what);
        Pipe pipe;
        pipe.close_end(0);  // the reader went away, as `| head -1` does
        // Writing to a pipe without a reader also raises SIGPIPE, which by default ends the
        // process. The test gets its exit code only if the write returns EPIPE instead.
        const CliRun r = run_to(c.args(dir.path()), pipe.ends[1]);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(std::strerror(EPIPE)), std::string::npos) << r.err;
    }
}

TEST(CliOutput, OutputThatFitsArrivesWhole)
{
    TempDir dir;
    dir.write("bank.bin", std::string(Image_Size, '\0'));
    for (const OutputCase& c : output_cases) {
        SCOPED_TRACE(c.what);
        Pipe pipe;
        auto received = drain(pipe.ends[0]);
        const CliRun r = run_to(c.args(dir.path()), pipe.ends[1]);
        // Without this the reader never sees the end of the data, and get() below would wait
        // forever.
        pipe.close_end(1);
        EXPECT_EQ(r.code, 0) << r.err;
        // The second run collects the same command's output in memory, so a short or reordered
        // write to the pipe shows up as a difference.
        EXPECT_EQ(received.get(), run(c.args(dir.path())).out);
    }
}

TEST(CliOutput, BuildImageToStandardOutputGivesTheImageBytes)
{
    DemoCopy demo;
    const CliRun to_file = run({"build-image", demo.project.string()});
    ASSERT_EQ(to_file.code, 0) << to_file.err;
    const CliRun to_out = run({"build-image", demo.project.string(), "--output", "-"});
    ASSERT_EQ(to_out.code, 0) << to_out.err;
    EXPECT_EQ(to_out.out.size(), Image_Size);
    // Compared inside EXPECT_TRUE so that a mismatch does not dump the whole binary image into the
    // test log.
    EXPECT_TRUE(to_out.out == read_all(demo.project / "bin" / "bank.bin"));
    // A "-" taken as an ordinary name would leave such a file in the working folder or in the
    // project.
    EXPECT_FALSE(fs::exists("-"));
    EXPECT_FALSE(fs::exists(demo.project / "-"));
}

TEST(CliOutput, EdsToStandardOutputGivesTheFileBytes)
{
    DemoCopy demo;
    const fs::path file = demo.dir / "demo.eds";
    // Both runs get the same time, so the clock cannot make the two results differ.
    const Args time = {"--time", "2024-05-06 07:08"};
    Args to_file_args = {"eds", demo.project.string(), file.string()};
    to_file_args.insert(to_file_args.end(), time.begin(), time.end());
    Args to_out_args = {"eds", demo.project.string(), "-"};
    to_out_args.insert(to_out_args.end(), time.begin(), time.end());
    ASSERT_EQ(run(to_file_args).code, 0);
    const CliRun to_out = run(to_out_args);
    ASSERT_EQ(to_out.code, 0) << to_out.err;
    // The line ends are CR LF and must reach standard output unchanged.
    EXPECT_NE(to_out.out.find("\r\n"), std::string::npos);
    EXPECT_TRUE(to_out.out == read_all(file));
    EXPECT_FALSE(fs::exists("-"));
}

TEST(CliOutput, AFifoNamedAsOutputIsWrittenIntoAndStays)
{
    DemoCopy demo;
    const fs::path fifo = demo.dir / "image.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO waits for the other side, so the reader has to be started on its own thread
    // before the command opens it for writing.
    auto received = std::async(std::launch::async, [&fifo] { return read_all(fifo); });
    const CliRun r = run({"build-image", demo.project.string(), "--output", fifo.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string bytes = received.get();
    EXPECT_EQ(bytes.size(), Image_Size);
    // Writing a temporary file and renaming it over the target would leave a regular file here,
    // and the reader would never get its bytes.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(CliOutput, AFifoNamedAsTheEdsFileIsWrittenIntoAndStays)
{
    DemoCopy demo;
    const fs::path fifo = demo.dir / "demo.eds";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto received = std::async(std::launch::async, [&fifo] { return read_all(fifo); });
    const CliRun r = run({"eds", demo.project.string(), fifo.string(), "--time", "2026-01-02 03:04"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string text = received.get();
    EXPECT_TRUE(text.starts_with("[FileInfo]\r\n")) << text.substr(0, 40);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// The core writes into a non-regular file only when its caller asks, as the command line does.
TEST(CliOutput, TheCoreWritesIntoAFifoOnlyWhenAsked)
{
    TempDir dir;
    const fs::path fifo = dir / "out.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // No reader exists yet, so an ordinary blocking open for writing would wait forever at this
    // point. The refusal has to come back without one.
    EXPECT_FALSE(write_file_atomically(fifo, "x"));
    auto received = std::async(std::launch::async, [&fifo] { return read_all(fifo); });
    // The length is given because the text contains a zero byte, where a plain C string would end:
    // 6 letters, the zero, CR, LF, 0xFF and 6 more characters make 16.
    const std::string bytes("binary\0\r\n\xFF bytes", 16);
    const Status saved = write_file_atomically(fifo, bytes, NonRegularTarget::write_in_place);
    EXPECT_TRUE(saved) << saved.error;
    EXPECT_EQ(received.get(), bytes);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(CliOutput, ADeviceNamedAsOutputIsWrittenIntoAndStays)
{
    TempDir dir;
    const fs::path device = dir / "null";
    // Creating a device node normally takes special rights, so the test is skipped where they are
    // lacking.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device";
    // The output may also be a link to a device. Then the link and the device must both outlast
    // the write.
    fs::create_symlink(device, dir / "stdout");
    for (const fs::path& output : {device, dir / "stdout"}) {
        SCOPED_TRACE(output.string());
        const CliRun r = run({"build-image", dir.path().string(), "--output", output.string()});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(fs::is_character_file(device));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
}

// --- bin/ of a configuration ----------------------------------------------------------------------------

TEST(ImageFileFolder, ABinLinkOutOfTheConfigurationIsRefused)
{
    DemoCopy demo;
    const fs::path outside = demo.dir.write("outside/bank.bin", "not ours");
    // The folder behind the link already holds a bank.bin, so following the link would overwrite a
    // file that does not belong to the configuration.
    fs::create_directory_symlink(outside.parent_path(), demo.project / "bin");
    const Status written = Write_Image_File(demo.project, ImageBytes(Image_Size, 1));
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find((demo.project / "bin").string()), std::string::npos) << written.error;
    EXPECT_EQ(read_all(outside), "not ours");

    // The command line must refuse in the same way, with 1 because the arguments themselves are in
    // order.
    const CliRun r = run({"build-image", demo.project.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("outside the configuration folder"), std::string::npos) << r.err;
    EXPECT_EQ(read_all(outside), "not ours");
}

TEST(ImageFileFolder, ABinLinkInsideTheConfigurationIsFollowed)
{
    DemoCopy demo;
    fs::create_directory(demo.project / "images");
    // The relative target is resolved from the folder that holds the link, so bin leads to images
    // inside the same project and the write is allowed.
    fs::create_directory_symlink("images", demo.project / "bin");
    ASSERT_TRUE(Write_Image_File(demo.project, ImageBytes(Image_Size, 1)));
    EXPECT_EQ(fs::file_size(demo.project / "images" / "bank.bin"), Image_Size);
}

}  // namespace
