// What a save may touch: only the target (or the file its link leads to) and its own temporary file.
// Other files beside the target, other saves running at the same time, links and special files all
// come through a save as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeSave, FilesBesideTheTargetAreNeverRemoved)
{
    TempDir dir;
    // Names a user may well give, some shaped like a temporary file of the target.
    const std::vector<std::string> kept = {".bank.bin.backup", ".bank.bin.ab12CD", ".bank.bin.XXXXXX",
                                           "bank.bin~", "bank.bin.old"};
    for (const std::string& name : kept) dir.write(name, "the user's " + name);
    ASSERT_TRUE(write_file_atomically(dir / "bank.bin", "first"));
    ASSERT_TRUE(write_file_atomically(dir / "bank.bin", "second"));
    for (const std::string& name : kept) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / name));
        EXPECT_EQ(read_all(dir / name), "the user's " + name);
    }
    EXPECT_EQ(read_all(dir / "bank.bin"), "second");
    EXPECT_EQ(names_in(dir.path()).size(), kept.size() + 1);
}

// Several programs saving the same file at once (three builds of one image, say): every save succeeds,
// and the file is always one of them whole.
TEST(SafeSave, ConcurrentSavesOfOneTargetAllSucceed)
{
    TempDir dir;
    const fs::path target = dir / "bank.bin";
    constexpr int writers = 4;
    constexpr int saves = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            const std::string bytes(20000, static_cast<char>('a' + w));
            for (int i = 0; i < saves; ++i) failures += write_file_atomically(target, bytes) ? 0 : 1;
            ::_exit(std::min(failures, 100));
        }
        children.push_back(pid);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of one writer";
    }
    const std::string now = read_all(target);
    ASSERT_EQ(now.size(), 20000u);
    EXPECT_EQ(now.find_first_not_of(now[0]), std::string::npos);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"bank.bin"});
}

TEST(SafeSave, ConcurrentSavesFromThreadsAllSucceed)
{
    TempDir dir;
    std::vector<std::future<int>> writers;
    for (int w = 0; w < 4; ++w)
        writers.push_back(std::async(std::launch::async, [&dir, w] {
            int failures = 0;
            for (int i = 0; i < 60; ++i)
                failures += write_file_atomically(dir / "ParGen.xml", std::string(5000, char('a' + w))) ? 0 : 1;
            return failures;
        }));
    for (auto& writer : writers) EXPECT_EQ(writer.get(), 0);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"ParGen.xml"});
}

// Names up to the longest a file system allows: the temporary file must not need a longer one.
TEST(SafeSave, TargetNamesUpToTheLongestAllowedWork)
{
    TempDir dir;
    for (const std::size_t length : {200u, 248u, 250u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path target = dir / std::string(length, 'n');
        ASSERT_TRUE(write_file_atomically(target, "old"));
        const Status saved = write_file_atomically(target, "new");
        EXPECT_TRUE(saved) << saved.error;
        EXPECT_EQ(read_all(target), "new");
    }
    // A name of multi-byte characters is cut, if at all, between characters.
    std::string wide;
    while (wide.size() + 2 <= 255) wide += "\xC3\xA9";  // é
    ASSERT_TRUE(write_file_atomically(dir / wide, "x"));
    EXPECT_EQ(names_in(dir.path()).size(), 6u);
}

TEST(SafeSave, PermissionBitsOfAnExistingFileAreKept)
{
    TempDir dir;
    const fs::path target = dir.write("ParGen.xml", "old");
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0664)}) {
        fs::permissions(target, mode);
        ASSERT_TRUE(write_file_atomically(target, "new"));
        EXPECT_EQ(fs::status(target).permissions(), mode);
    }
}

// --- Links --------------------------------------------------------------------------------------------

struct LinkCase {
    const char* what;
    const char* link;         // the name saved to
    const char* leads_to;     // what the link holds
    const char* real_file;    // the file that must receive the content
};

const LinkCase link_cases[] = {
    // A link beside its file, by a relative name.
    {"relative link", "ParGen.xml", "real/ParGen.xml", "real/ParGen.xml"},
    // A chain of links: the last file gets the content.
    {"chain of links", "chain.xml", "ParGen.xml", "real/ParGen.xml"},
    // A link to a file that is not there yet: the file is created where the link points.
    {"dangling link", "new.xml", "real/new.xml", "real/new.xml"},
};

TEST(SafeSave, ALinkIsFollowedAndStays)
{
    TempDir dir;
    dir.write("real/ParGen.xml", "old");
    for (const LinkCase& c : link_cases) fs::create_symlink(c.leads_to, dir / c.link);
    for (const LinkCase& c : link_cases) {
        SCOPED_TRACE(c.what);
        const std::string content = std::string("saved through ") + c.what;
        ASSERT_TRUE(write_file_atomically(dir / c.link, content));
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(fs::read_symlink(dir / c.link), c.leads_to);
        EXPECT_EQ(read_all(dir / c.real_file), content);
    }
    EXPECT_EQ(names_in(dir / "real"), (std::vector<std::string>{"ParGen.xml", "new.xml"}));
}

TEST(SafeSave, AnAbsoluteLinkIsFollowed)
{
    TempDir dir;
    const fs::path real = dir.write("elsewhere/bank.bin", "old");
    fs::create_directory(dir / "bin");
    fs::create_symlink(real, dir / "bin" / "bank.bin");
    ASSERT_TRUE(write_file_atomically(dir / "bin" / "bank.bin", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "bin" / "bank.bin"));
    EXPECT_EQ(read_all(real), "new");
    EXPECT_EQ(names_in(dir / "bin"), std::vector<std::string>{"bank.bin"});
}

TEST(SafeSave, ALinkLoopIsAnError)
{
    TempDir dir;
    fs::create_symlink("loop.xml", dir / "loop.xml");
    const Status saved = write_file_atomically(dir / "loop.xml", "x");
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find((dir / "loop.xml").string()), std::string::npos) << saved.error;
    EXPECT_TRUE(fs::is_symlink(dir / "loop.xml"));
}

// --- Special files -------------------------------------------------------------------------------------

TEST(SafeSave, AFifoIsRefusedAndStaysAFifo)
{
    TempDir dir;
    const fs::path fifo = dir / "bank.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const Status saved = write_file_atomically(fifo, "bytes");
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find(fifo.string()), std::string::npos) << saved.error;
    EXPECT_NE(saved.error.find("not a regular file"), std::string::npos) << saved.error;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"bank.bin"});
}

// A device node stands for the real device: a save never puts a plain file in its place, nor in place
// of a link to one (as /dev/stdout is). Making one needs root; elsewhere the FIFO case stands for it.
TEST(SafeSave, ADeviceIsNeverReplaced)
{
    TempDir dir;
    const fs::path device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device";
    fs::create_symlink(device, dir / "stdout");
    for (const fs::path& target : {device, dir / "stdout"}) {
        SCOPED_TRACE(target.string());
        const Status saved = write_file_atomically(target, "x");
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.error.find(target.string()), std::string::npos) << saved.error;
        EXPECT_TRUE(fs::is_character_file(device));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
}

}  // namespace
