// What stands where a file should be read is not always a file: a FIFO, a link that loops, a path through
// a file, or a file far too large. Every reader refuses these at once, naming the path and the reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "state/app_state.h"
#include "cli/commands.h"
#include "common/file_io.h"
#include "common/xml_io.h"
#include "core/hostile/project_readers.h"
#include "lang/language.h"
#include "support/temp_dir.h"

namespace {

using namespace hostile;

// Runs `read` while a FIFO stands at `fifo`. A reader that waits for a writer would hang the test for
// ever; so when it is still waiting after a long while, the test opens the FIFO for writing itself and
// closes it again, which lets the reader go on (to an empty file), and records the failure.
template <class Result>
Result without_waiting(const fs::path& fifo, std::function<Result()> read)
{
    auto running = std::async(std::launch::async, std::move(read));
    if (running.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader of " << fifo << " waited for a writer";
        do {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        } while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
    }
    return running.get();
}

void make_fifo(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

TEST(HostileSpecialFiles, AFifoInPlaceOfAProjectFileIsRefused)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        TempDir dir;
        make_fifo(dir / "project" / reader.file);
        const Outcome outcome =
            without_waiting<Outcome>(dir / "project" / reader.file, [&] { return reader.read(dir / "project"); });
        EXPECT_NE(outcome.error.find((dir / "project" / reader.file).string()), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("not a regular file"), std::string::npos) << outcome.error;
        EXPECT_TRUE(outcome.untouched);
    }
}

struct CliRun {
    int code;
    std::string out, err;
};

CliRun run_cli_on(const Args& args)
{
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

// The other readers of outside files, each with what it makes of the file: its error text.
struct OtherReader {
    const char* what;
    const char* file;  // inside the test's folder
    std::string (*read)(const fs::path& folder);
};

const OtherReader other_readers[] = {
    {"settings", "Velmarion.xml", [](const fs::path& f) { return read_settings(f / "Velmarion.xml").error; }},
    {"start-up", "Velmarion.xml",
     [](const fs::path& f) {
         AppState app;
         return start_up(app, f, f);
     }},
    {"language file", "It.lng",
     [](const fs::path& f) {
         Language lang;
         return Read_Language_File(lang, f / "It.lng") ? std::string() : read_file(f / "It.lng").error;
     }},
    {"velmarion-cli language", "It.lng",
     [](const fs::path& f) { return run_cli_on({"language", "--file", (f / "It.lng").string()}).err; }},
    {"velmarion-cli check --language", "It.lng",
     [](const fs::path& f) {
         fs::create_directory(f / "project");
         return run_cli_on({"check", (f / "project").string(), "--language", (f / "It.lng").string()}).err;
     }},
    {"velmarion-cli dump-image", "bank.bin",
     [](const fs::path& f) { return run_cli_on({"dump-image", (f / "bank.bin").string()}).err; }},
};

TEST(HostileSpecialFiles, AFifoInPlaceOfAnyOtherFileIsRefused)
{
    for (const OtherReader& reader : other_readers) {
        SCOPED_TRACE(reader.what);
        TempDir dir;
        make_fifo(dir / reader.file);
        const std::string error =
            without_waiting<std::string>(dir / reader.file, [&] { return reader.read(dir.path()); });
        EXPECT_NE(error.find((dir / reader.file).string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

// A file that is there but cannot be read is unreadable, with the system's reason; it is no missing
// file. (A file without read permission would show it too, but not to root, who runs these tests; a
// link that loops is refused to anyone.)
TEST(HostileSpecialFiles, AProjectFileThatCannotBeOpenedIsUnreadableNotMissing)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        TempDir dir;
        fs::create_directory(dir / "project");
        fs::create_symlink(reader.file, dir / "project" / reader.file);
        const Outcome outcome = reader.read(dir / "project");
        EXPECT_EQ(outcome.error.find("not found"), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("cannot read " + (dir / "project" / reader.file).string()), std::string::npos)
            << outcome.error;
        EXPECT_NE(outcome.error.find(std::strerror(ELOOP)), std::string::npos) << outcome.error;
        EXPECT_TRUE(outcome.untouched);
    }
}

TEST(HostileSpecialFiles, SettingsThatCannotBeOpenedAreReportedNotTakenAsMissing)
{
    TempDir dir;
    fs::create_symlink("Velmarion.xml", dir / "Velmarion.xml");
    const Loaded<Settings> loaded = read_settings(dir / "Velmarion.xml");
    EXPECT_NE(loaded.error.find((dir / "Velmarion.xml").string()), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(std::strerror(ELOOP)), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.value, Settings{});
}

TEST(HostileSpecialFiles, XmlReadingGivesTheSystemsReason)
{
    TempDir dir;
    const fs::path file = dir.write("file.txt", "x");
    const struct {
        fs::path path;
        int reason;
    } cases[] = {
        {file / "ParGen.xml", ENOTDIR},  // a path through a file
        {dir / "missing.xml", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        pugi::xml_document doc;
        const Status loaded = load_xml_file(doc, c.path);
        EXPECT_EQ(loaded.error, "cannot read " + c.path.string() + ": " + std::strerror(c.reason));
    }
}

// --- Sizes --------------------------------------------------------------------------------------------

std::string demo(std::string_view file)
{
    return read_all(fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo" / file);
}

// The demo file with a comment after the root's start tag, so that the whole file has `size` bytes.
std::string padded_demo(std::string_view file, std::size_t size)
{
    std::string bytes = demo(file);
    const std::size_t fill = size - bytes.size() - 7;
    return bytes.insert(bytes.find('>') + 1, "<!--" + std::string(fill, 'c') + "-->");
}

TEST(HostileSpecialFiles, AProjectFileOverTheLimitIsRefusedBeforeItIsRead)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        TempDir dir;
        const fs::path file = dir.write("project/" + std::string(reader.file),
                                        padded_demo(reader.file, Read_Size_Limit + 1));
        const Outcome outcome = reader.read(dir / "project");
        EXPECT_EQ(outcome.error, "cannot read " + file.string() + ": too large (" +
                                     std::to_string(Read_Size_Limit + 1) + " bytes; at most " +
                                     std::to_string(Read_Size_Limit) + " are read)");
        EXPECT_TRUE(outcome.untouched);
    }
}

TEST(HostileSpecialFiles, SettingsAndLanguageFilesOverTheLimitAreRefused)
{
    const std::string big(Read_Size_Limit + 1, ' ');
    for (const OtherReader& reader : other_readers) {
        if (std::string_view(reader.what) == "velmarion-cli dump-image") continue;  // an image has one size
        SCOPED_TRACE(reader.what);
        TempDir dir;
        dir.write(reader.file, big);
        const std::string error = reader.read(dir.path());
        EXPECT_NE(error.find((dir / reader.file).string()), std::string::npos) << error;
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
}

}  // namespace
