// Saves interrupted by a kill, and saves the system refuses, for every kind of file the program writes:
// the target always holds the old content or the new, whole; a failed save gives the system's reason,
// leaves the old file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "state/app_state.h"
#include "common/file_io.h"
#include "editing/pargen_file.h"
#include "editing/table_files.h"
#include "editing/snmp_file.h"
#include "eds/eds.h"
#include "image/image_build.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Every data cell of rows 1..rows, so that each row counts as filled.
void fill(Grid& grid, int rows, const std::string& tag)
{
    // Rows past the end of the grid are left out, and column 0 is not written. The number makes
    // cells differ: tag "s" in row 2, column 3 gives "s203".
    for (int r = 1; r <= std::min(rows, grid.rows()); ++r)
        for (int c = 1; c < grid.column_count(); ++c) grid.set_cell(r, c, tag + std::to_string(r * 100 + c));
}

// Two versions of one kind of file, the second much longer, so that a kill often lands inside a save.
Communication_Parameters pargen(int version)
{
    Communication_Parameters values;
    // Version 0 is the short text and any other value the long one; the builders below follow the
    // same rule.
    values.SNMP_Name_of_Station = version ? std::string(200000, 'n') : "short";
    return values;
}
SnmpTable snmp(int version)
{
    SnmpTable table;
    fill(table.rules, version ? 512 : 2, version ? "long" : "s");
    return table;
}
SdoServerTables sdo_server(int version)
{
    SdoServerTables tables;
    fill(tables.read, version ? 512 : 1, "r");
    fill(tables.write, version ? 512 : 1, "w");
    return tables;
}
SdoClientTables sdo_client(int version)
{
    SdoClientTables tables;
    fill(tables.read, version ? 256 : 1, "r");
    fill(tables.write, version ? 256 : 1, "w");
    return tables;
}
PdoTables pdo(int version)
{
    PdoTables tables;
    fill(tables.receive, version ? 30 : 1, version ? "a long receive cell " : "r");
    fill(tables.transmit, version ? 30 : 1, version ? "a long transmit cell " : "t");
    return tables;
}
// Both versions have the same size and differ in every byte, so a mixture of the two can only be
// noticed by comparing content, not length.
ImageBytes image(int version) { return ImageBytes(Image_Size, version ? 0xA5 : 0x11); }
Settings settings(int version)
{
    Settings s;
    s.projectname = version ? std::string(100000, 'p') : "short";
    return s;
}
// Only the year differs between the versions, and it is the only thing that tells the two EDS
// texts apart.
LocalDateTime eds_time(int version) { return {version ? 2031 : 2024, 1, 1, 0, 0}; }

// One kind of file: where it lands in a folder, its real save function and the bytes of each version.
struct SaveKind {
    // The members are plain function pointers, so the lambdas in the table must not capture
    // anything; all they need comes in as folder and version.
    const char* name;
    fs::path (*target)(const fs::path& folder);
    Status (*save)(const fs::path& folder, int version);
    // The expected content is built without reading the saved file, so a test can compare it with
    // what is on disk.
    std::string (*bytes)(int version);
};

const SaveKind save_kinds[] = {
    {"settings", [](const fs::path& f) { return settings_file(f); },
     [](const fs::path& f, int v) {
         // The settings file lands in program_folder, so that has to be the test's folder before
         // Save_Setting runs.
         AppState app;
         app.program_folder = f;
         app.settings = settings(v);
         return Save_Setting(app);
     },
     [](int v) { return settings_text(settings(v)); }},
    {"ParGen.xml", [](const fs::path& f) { return f / "ParGen.xml"; },
     [](const fs::path& f, int v) { return Save_ParGen_File(f / "ParGen.xml", pargen(v)); },
     [](int v) { return pargen_file_text(pargen(v)); }},
    {"SNMP_Manager.xml", [](const fs::path& f) { return f / "SNMP_Manager.xml"; },
     [](const fs::path& f, int v) { return Save_SNMP_File(f / "SNMP_Manager.xml", snmp(v)); },
     [](int v) { return snmp_file_text(snmp(v)); }},
    {"SDO_Server_CANopen.xml", [](const fs::path& f) { return f / "SDO_Server_CANopen.xml"; },
     [](const fs::path& f, int v) { return Save_SDO_Server_File(f / "SDO_Server_CANopen.xml", sdo_server(v)); },
     [](int v) { return sdo_server_file_text(sdo_server(v)); }},
    {"SDO_Client_CANopen.xml", [](const fs::path& f) { return f / "SDO_Client_CANopen.xml"; },
     [](const fs::path& f, int v) { return Save_SDO_Client_File(f / "SDO_Client_CANopen.xml", sdo_client(v)); },
     [](int v) { return sdo_client_file_text(sdo_client(v)); }},
    {"PDO_CANopen.xml", [](const fs::path& f) { return f / "PDO_CANopen.xml"; },
     [](const fs::path& f, int v) { return Save_PDO_File(f / "PDO_CANopen.xml", pdo(v)); },
     [](int v) { return pdo_file_text(pdo(v)); }},
    {"bank.bin", [](const fs::path& f) { return image_file_path(f); },
     [](const fs::path& f, int v) { return Write_Image_File(f, image(v)); },
     [](int v) {
         const ImageBytes b = image(v);
         return std::string(b.begin(), b.end());
     }},
    {"EDS", [](const fs::path& f) { return f / "converter.eds"; },
     [](const fs::path& f, int v) {
         // The tests never create the two input files, so the EDS is made without them and depends
         // on the time alone.
         const EDS_Write_Result written =
             Write_EDS_File(f / "converter.eds", f / "no_PDO.xml", f / "no_SDO_Server.xml", eds_time(v));
         // The result type differs from that of the other saves; only its error text is passed on,
         // to fit the common signature.
         return Status{written.error};
     },
     [](int v) { return eds_text("no_PDO.xml", "no_SDO_Server.xml", eds_time(v)).value.text; }},
    {"content in parts", [](const fs::path& f) { return f / "report.html"; },
     [](const fs::path& f, int v) {
         const std::string part(4000, static_cast<char>('a' + v));
         return write_file_atomically(f / "report.html", [&](const PartWriter& write) {
             // The && chain stops at the first part that fails and hands false back to the save.
             // The empty part adds nothing: three parts of 4000 give the 12000 bytes expected
             // below.
             return write(part) && write("") && write(part) && write(part);
         });
     },
     [](int v) { return std::string(12000, static_cast<char>('a' + v)); }},
};

// Saves the two versions in turn, for ever, in a child process; the parent kills it at a random moment.
pid_t start_saving(const SaveKind& kind, const fs::path& folder)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child never leaves this loop, so it can't return into the test code and run it a
        // second time. It starts with version 0 and alternates; the status is dropped because the
        // parent judges by the file alone.
        for (int i = 0;; ++i) (void)kind.save(folder, i % 2);
    }
    return pid;
}

// The names in the folder of `file`.
std::vector<std::string> names_beside(const fs::path& file)
{
    // The directory iterator also gives names that start with a dot, so a hidden temporary file
    // would show up here. The order is unspecified, which does no harm where a single name is
    // expected.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(InterruptedSave, EveryKindOfFileIsAlwaysOldOrNewWhole)
{
    // The fixed seed gives the same delays on each run, though where in a save the kill lands
    // still depends on scheduling.
    std::mt19937 random(12345);
    // Microseconds, both ends included: from a kill that may come before the first save starts up
    // to 15 ms of saving.
    std::uniform_int_distribution<int> delay_us(0, 15000);
    for (const SaveKind& kind : save_kinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const fs::path target = kind.target(dir.path());
        const std::string old_bytes = kind.bytes(0);
        const std::string new_bytes = kind.bytes(1);
        // If the versions were equal, the check after each kill could not tell old from new.
        ASSERT_NE(old_bytes, new_bytes);
        // The target must exist before the first kill, since a missing file would be neither
        // version. Reading it back also proves that bytes() matches what the save really writes.
        ASSERT_TRUE(kind.save(dir.path(), 0));
        ASSERT_EQ(read_all(target), old_bytes);
        for (int round = 0; round < 25; ++round) {
            const pid_t child = start_saving(kind, dir.path());
            // This must come before the kill: a failed fork gives -1, and kill(-1) would signal
            // every process this one may signal.
            ASSERT_GT(child, 0);
            ::usleep(static_cast<useconds_t>(delay_us(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // The child has been waited for by now, so nothing writes to the folder while the file
            // is read.
            const std::string now = read_all(target);
            // The message gives the size only, as the content can run to hundreds of thousands of
            // bytes. A failure ends the whole test, including the kinds not yet tried.
            ASSERT_TRUE(now == old_bytes || now == new_bytes) << "round " << round << ": " << now.size() << " bytes";
        }
        // The next successful save leaves nothing but the target.
        ASSERT_TRUE(kind.save(dir.path(), 1));
        EXPECT_EQ(read_all(target), new_bytes);
        // SIGKILL can't be caught, so a killed child had no chance to tidy up; whatever the 25
        // rounds left must be gone after this one save.
        EXPECT_EQ(names_beside(target), std::vector<std::string>{target.filename().string()});
    }
}

TEST(InterruptedSave, StaleTemporariesOfOtherFilesAreKept)
{
    TempDir dir;
    // The name has the shape of a temporary file, but for ParGen.xml, while the save below is for
    // PDO_CANopen.xml.
    dir.write(".ParGen.xml.ab12CD", "someone else's");
    dir.write("notes.txt", "user file");
    ASSERT_TRUE(write_file_atomically(dir / "PDO_CANopen.xml", "x"));
    EXPECT_TRUE(fs::exists(dir / ".ParGen.xml.ab12CD"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

TEST(FailedSave, AMissingFolderIsNamedWithTheSystemsReason)
{
    for (const SaveKind& kind : save_kinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        // The folder is never created, and the last check also proves that the save did not create
        // it.
        const fs::path folder = dir / "gone";
        const Status status = kind.save(folder, 0);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find(folder.string()), std::string::npos) << status.error;
        EXPECT_NE(status.error.find("No such file or directory"), std::string::npos) << status.error;
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

TEST(FailedSave, AFolderWhereTheFileShouldBeIsLeftAsItWas)
{
    for (const SaveKind& kind : save_kinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const fs::path target = kind.target(dir.path());
        fs::create_directories(target);
        // The file inside makes the folder non-empty, so a save that removed or replaced it would
        // be noticed. The path is made relative because write() is given names within the
        // temporary folder.
        dir.write(fs::relative(target / "inside.txt", dir.path()).string(), "kept");
        const Status status = kind.save(dir.path(), 0);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find(target.string()), std::string::npos) << status.error;
        EXPECT_NE(status.error.find("Is a directory"), std::string::npos) << status.error;
        EXPECT_EQ(read_all(target / "inside.txt"), "kept");
        EXPECT_EQ(names_beside(target), std::vector<std::string>{target.filename().string()});
    }
}

// Lowers this process's file size limit for its lifetime, as a full disk would stop a write; a write
// past the limit then fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_limit_);
        // The signal is ignored before the limit drops; by default SIGXFSZ would end the test
        // process at the first write that is too long.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_limit_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes back up first, so the default handler is never in
    // force while the limit is low.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_limit_);
        std::signal(SIGXFSZ, old_handler_);
    }
    // A copy would restore the old limit when it is destroyed, while the original is still meant
    // to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST(FailedSave, AWriteTheSystemRefusesLeavesTheOldFile)
{
    for (const SaveKind& kind : save_kinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const fs::path target = kind.target(dir.path());
        ASSERT_TRUE(kind.save(dir.path(), 0));
        // Declared outside the block so that it outlives the limit; the checks and any output they
        // write then run under the normal limit.
        Status status;
        {
            // Version 1 of each kind must be longer than 64 bytes, or its save would succeed. The
            // old file was written before the limit applied, so it may be longer too.
            const FileSizeLimit limit(64);
            status = kind.save(dir.path(), 1);
        }
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find(target.string()), std::string::npos) << status.error;
        EXPECT_NE(status.error.find("File too large"), std::string::npos) << status.error;
        EXPECT_EQ(read_all(target), kind.bytes(0));
        EXPECT_EQ(names_beside(target), std::vector<std::string>{target.filename().string()});
    }
}

}  // namespace
