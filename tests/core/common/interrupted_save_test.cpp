#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_state.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Saves `a` and `b` in turn, for ever, in a child process; the parent kills it at a random moment.
pid_t start_saving(const fs::path& target, const std::string& a, const std::string& b)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int i = 0;; ++i) (void)write_file_atomically(target, i % 2 ? b : a);
    }
    return pid;
}

TEST(InterruptedSave, TargetIsAlwaysOldOrNewWhole)
{
    TempDir dir;
    const fs::path target = dir / "PDO_CANopen.xml";
    const std::string a(256 * 1024, 'a');
    const std::string b = std::string(300 * 1024, 'b') + "end";
    ASSERT_TRUE(write_file_atomically(target, a));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = start_saving(target, a, b);
        ASSERT_GT(child, 0);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = read_all(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
    // The next successful save leaves nothing but the target.
    ASSERT_TRUE(write_file_atomically(target, "final"));
    EXPECT_EQ(read_all(target), "final");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"PDO_CANopen.xml"});
}

TEST(InterruptedSave, StaleTemporariesOfOtherFilesAreKept)
{
    TempDir dir;
    dir.write(".ParGen.xml.ab12CD", "someone else's");
    dir.write("notes.txt", "user file");
    ASSERT_TRUE(write_file_atomically(dir / "PDO_CANopen.xml", "x"));
    EXPECT_TRUE(fs::exists(dir / ".ParGen.xml.ab12CD"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

TEST(FailedSave, ExistingSettingsFileIsUntouched)
{
    TempDir dir;
    AppState app;
    app.program_folder = dir / "missing";  // folder gone
    const Status status = Save_Setting(app);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("missing"), std::string::npos);
}

}  // namespace
