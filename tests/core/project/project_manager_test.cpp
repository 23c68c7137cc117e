// Renaming, copying, deleting, exporting and importing configurations.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "format/project_format.h"
#include "project/project_archive.h"
#include "project/project_manager.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// Links are listed but not followed, since the iterator does not enter linked folders by default.
// Iteration order is unspecified, so the names are sorted by byte: "PDO_CANopen.xml" comes before
// "ParGen.xml" ('D' is below 'a') and "bin" comes last. A folder that does not exist sets the
// error code and gives an empty list, so an empty result means "nothing there" in either case.
std::vector<std::string> entries_of(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        names.push_back(it->path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A projects folder inside a temporary directory. It sits one level down, so that a test can also
// see what lands beside it.
struct Projects {
    TempDir dir;
    // Initialised from dir, so dir has to stay declared above it.
    fs::path folder = dir / "PROJECTS";
    Projects() { fs::create_directories(folder); }
    // Paths given to dir.write start at the temporary directory, not at folder, so the "PROJECTS/"
    // here has to match the name used for folder. The 300 equal bytes of bank.bin give copies and
    // archives something to be compared with.
    void make(const std::string& name) const
    {
        dir.write("PROJECTS/" + name + "/ParGen.xml", "<Par_Gen/>");
        dir.write("PROJECTS/" + name + "/bin/bank.bin", std::string(300, '\x5a'));
    }
};

TEST(RenameConfiguration, NamesFollowTheRulesOfNewConfiguration)
{
    struct Case {
        const char* to;
        CreateOutcome outcome;
    };
    // Only the first name is accepted. The others cover an empty name, separators, a parent
    // folder, quotes and a name in use, each with the outcome that creating a configuration of
    // that name would give.
    const Case cases[] = {
        {"Plant B", CreateOutcome::created},
        {"", CreateOutcome::empty_name},
        {"a/b", CreateOutcome::cannot_create},
        {"..", CreateOutcome::cannot_create},
        {"say \"hi\"", CreateOutcome::cannot_create},
        {"Other", CreateOutcome::already_exists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // A fresh folder for each case, because the accepted rename takes "Plant A" away from the
        // cases after it.
        Projects p;
        p.make("Plant A");
        p.make("Other");
        const ProjectChange renamed = rename_configuration(p.folder, "Plant A", c.to);
        EXPECT_EQ(renamed.outcome, c.outcome);
        // The source is gone exactly when the rename succeeded; each refusal has to leave it in
        // place.
        EXPECT_EQ(fs::exists(p.folder / "Plant A"), c.outcome != CreateOutcome::created);
        if (c.outcome == CreateOutcome::created) {
            EXPECT_TRUE(fs::exists(p.folder / c.to / "bin" / "bank.bin"));
        }
    }
}

TEST(RenameConfiguration, ChangingOnlyTheCaseAndAMissingSource)
{
    Projects p;
    p.make("plant");
    // A target that differs from its source only in case must not be taken for another
    // configuration that already exists.
    EXPECT_TRUE(rename_configuration(p.folder, "plant", "Plant"));
    EXPECT_TRUE(fs::is_directory(p.folder / "Plant"));
    const ProjectChange missing = rename_configuration(p.folder, "gone", "New");
    EXPECT_EQ(missing.outcome, CreateOutcome::cannot_create);
    // The message names the source that was not found, and the target must not appear as a side
    // effect.
    EXPECT_NE(missing.error.find("gone"), std::string::npos);
    EXPECT_FALSE(fs::exists(p.folder / "New"));
}

TEST(CopyConfiguration, CopiesFilesAndFoldersButNoLinks)
{
    Projects p;
    p.make("Plant A");
    // A link to a folder outside the configuration. Following it would pull foreign files into the
    // copy; the expected list shows that the link itself is left out as well.
    fs::create_symlink("/etc", p.folder / "Plant A" / "outside");
    ASSERT_TRUE(copy_configuration(p.folder, "Plant A", "Plant B"));
    EXPECT_EQ(entries_of(p.folder / "Plant B"), (std::vector<std::string>{"ParGen.xml", "bin", "bin/bank.bin"}));
    EXPECT_EQ(read_all(p.folder / "Plant B" / "bin" / "bank.bin"), std::string(300, '\x5a'));
    // A second copy to the same name is refused rather than merged into the first.
    EXPECT_EQ(copy_configuration(p.folder, "Plant A", "Plant B").outcome, CreateOutcome::already_exists);
}

TEST(DeleteConfiguration, MovesTheFolderToTheHomeTrashWithItsInfo)
{
    Projects p;
    p.make("Plant A");
    // The first value is the data folder and the third the home. The first one decides the place
    // here: the trash is data/Trash, not something below home.
    const UserEnvironment environment{(p.dir / "data").string(), {}, (p.dir / "home").string()};
    ASSERT_EQ(home_trash(environment), p.dir / "data" / "Trash");
    // The result converts to true on success, and its value then tells a move to the trash from a
    // removal for good.
    const Loaded<DeleteOutcome> first = delete_configuration(p.folder, "Plant A", environment);
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.value, DeleteOutcome::trashed);
    EXPECT_FALSE(fs::exists(p.folder / "Plant A"));
    const fs::path trash = p.dir / "data" / "Trash";
    EXPECT_TRUE(fs::exists(trash / "files" / "Plant A" / "bin" / "bank.bin"));
    const std::string info = read_all(trash / "info" / "Plant A.trashinfo");
    // rfind with position 0 can match only at the very start, so this checks a prefix: the group
    // line has to come first and Path right after it.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    // The path is percent-encoded, a blank becoming %20, while its slashes stay as they are.
    EXPECT_NE(info.find("/PROJECTS/Plant%20A\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;

    // A second configuration of the same name does not replace the first in the trash.
    p.make("Plant A");
    ASSERT_TRUE(delete_configuration(p.folder, "Plant A", environment));
    // The number goes into both names, "Plant A 2" and "Plant A 2.trashinfo", because a trashed
    // folder and its info file belong together by name.
    EXPECT_TRUE(fs::exists(trash / "files" / "Plant A 2"));
    EXPECT_TRUE(fs::exists(trash / "info" / "Plant A 2.trashinfo"));
    EXPECT_TRUE(fs::exists(trash / "files" / "Plant A" / "bin" / "bank.bin"));
}

TEST(DeleteConfiguration, WithoutAHomeTheFolderIsRemovedAndAMissingOneIsAnError)
{
    Projects p;
    p.make("Plant A");
    // An environment without values gives no place for a trash, so the folder is removed for good
    // and the outcome says so.
    const Loaded<DeleteOutcome> deleted = delete_configuration(p.folder, "Plant A", UserEnvironment{});
    ASSERT_TRUE(deleted) << deleted.error;
    EXPECT_EQ(deleted.value, DeleteOutcome::removed);
    EXPECT_FALSE(fs::exists(p.folder / "Plant A"));
    // The folder went with the call before, so the same call now fails instead of reporting a
    // removal that did not happen.
    EXPECT_FALSE(delete_configuration(p.folder, "Plant A", UserEnvironment{}));
    // ".." would mean the directory that holds PROJECTS, so it has to be refused before anything
    // is removed.
    EXPECT_FALSE(delete_configuration(p.folder, "..", UserEnvironment{}));
    EXPECT_TRUE(fs::exists(p.folder));
}

// A trash on another file system than the configurations (here /dev/shm, a tmpfs): the folder is
// copied there, then removed. Skipped where /dev/shm is missing or on the same file system.
struct OtherFileSystemTrash {
    // Stays empty when no second file system can be used; the tests read that as their sign to
    // skip.
    fs::path data;
    // Two paths lie on the same file system when their st_dev is equal. In that case a plain
    // rename would do and the copying under test would not run.
    OtherFileSystemTrash()
    {
        struct stat shm {}, temp {};
        if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &temp) != 0 ||
            shm.st_dev == temp.st_dev || ::access("/dev/shm", W_OK) != 0)
            return;
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/dev/shm/velmarion-trash-XXXXXX";
        if (::mkdtemp(name) != nullptr) data = name;
    }
    // The error code overload keeps remove_all from throwing out of a destructor. The check for an
    // empty path covers the skipped case, where no folder was made.
    ~OtherFileSystemTrash()
    {
        std::error_code ignored;
        if (!data.empty()) fs::remove_all(data, ignored);
    }
    UserEnvironment environment() const { return UserEnvironment{data.string(), {}, {}}; }
};

TEST(DeleteConfiguration, ToATrashOnAnotherFileSystemKeepsLinksAndFifos)
{
    OtherFileSystemTrash other;
    if (other.data.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
    Projects p;
    p.make("Plant A");
    // A relative link inside the configuration. It has to arrive with the same target text, not as
    // a second copy of ParGen.xml.
    fs::create_symlink("ParGen.xml", p.folder / "Plant A" / "link");
    // Opening a FIFO to read it blocks until a writer comes, so a copy has to make a new FIFO
    // instead of reading this one.
    ASSERT_EQ(::mkfifo((p.folder / "Plant A" / "bin" / "pipe").c_str(), 0640), 0);
    ::chmod((p.folder / "Plant A" / "ParGen.xml").c_str(), 0600);
    const Loaded<DeleteOutcome> deleted = delete_configuration(p.folder, "Plant A", other.environment());
    ASSERT_TRUE(deleted) << deleted.error;
    EXPECT_FALSE(fs::exists(p.folder / "Plant A"));
    const fs::path trashed = other.data / "Trash" / "files" / "Plant A";
    EXPECT_EQ(entries_of(trashed),
              (std::vector<std::string>{"ParGen.xml", "bin", "bin/bank.bin", "bin/pipe", "link"}));
    EXPECT_EQ(fs::read_symlink(trashed / "link"), "ParGen.xml");
    // symlink_status looks at the entry itself and does not open it.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(trashed / "bin" / "pipe")));
    EXPECT_EQ(read_all(trashed / "bin" / "bank.bin"), std::string(300, '\x5a'));
    // The 0600 set above has to survive the copy; otherwise a private file could become readable
    // to others in the trash.
    EXPECT_EQ(fs::status(trashed / "ParGen.xml").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DeleteConfiguration, ACopyToTheTrashThatFailsNamesTheReasonAndDeletesNothing)
{
    OtherFileSystemTrash other;
    if (other.data.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
    Projects p;
    p.make("Plant A");
    // 5000 bytes are above the limit of 1000 set below, while the 300 bytes of bank.bin and the
    // short ParGen.xml stay under it. Only this file can fail, so the message has to name it.
    p.dir.write("PROJECTS/Plant A/SNMP_Manager.xml", std::string(5000, 'x'));
    // A full trash, as a file size limit: the write stops short and the next says why.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process. When it is ignored, the write fails with EFBIG
        // instead, whose text is "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Loaded<DeleteOutcome> deleted = delete_configuration(p.folder, "Plant A", other.environment());
        // A failed expectation in the child would not reach the parent's result, so the checks are
        // folded into the exit code. The child leaves through _exit, which runs no destructors;
        // ~OtherFileSystemTrash would otherwise remove the trash that the parent still looks at.
        const bool named = deleted.error.find("SNMP_Manager.xml") != std::string::npos &&
                           deleted.error.find("File too large") != std::string::npos &&
                           deleted.error.find("nothing was deleted") != std::string::npos;
        ::_exit(!deleted && named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFEXITED comes first because the exit code means something only if no signal ended the
    // child.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_all(p.folder / "Plant A" / "SNMP_Manager.xml"), std::string(5000, 'x'));
    // Neither the half-made copy nor its info file may stay behind in the trash.
    EXPECT_TRUE(entries_of(other.data / "Trash" / "files").empty());
    EXPECT_TRUE(entries_of(other.data / "Trash" / "info").empty());

    // A socket cannot be kept: refused with its name, the configuration stays whole.
    const fs::path socket_path = p.folder / "Plant A" / "control";
    const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and at most one byte less than its size is copied, so the path
    // always ends in a zero.
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    // bind is what creates the "control" entry in the folder. Closing the descriptor later does
    // not remove it.
    ASSERT_EQ(::bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Loaded<DeleteOutcome> refused = delete_configuration(p.folder, "Plant A", other.environment());
    ::close(socket_fd);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("control"), std::string::npos) << refused.error;
    EXPECT_TRUE(fs::exists(p.folder / "Plant A" / "SNMP_Manager.xml"));
    // The refusal must not leave the files that can be copied in the trash either.
    EXPECT_TRUE(entries_of(other.data / "Trash" / "files").empty());
}

// The arguments are the state, the name before and the name after; an empty name after stands for
// a deletion. The result tells whether the active configuration was concerned.
TEST(FollowConfigurationChange, TheActiveConfigurationFollowsARenameAndADeletion)
{
    Projects p;
    p.make("Plant B");
    AppState app;
    app.projects_folder = p.folder;
    app.settings.projectname = "Plant A";
    // The active one is "Plant A", so a change to "Other" returns false and leaves the state
    // alone.
    EXPECT_FALSE(follow_configuration_change(app, "Other", "Plant C"));
    // Another configuration whose name differs only in case is not the active one.
    EXPECT_FALSE(follow_configuration_change(app, "plant a", "Other"));
    EXPECT_FALSE(follow_configuration_change(app, "PLANT A", ""));
    EXPECT_EQ(app.settings.projectname, "Plant A");
    ASSERT_TRUE(follow_configuration_change(app, "Plant A", "Plant B"));
    EXPECT_EQ(app.settings.projectname, "Plant B");
    // The name alone is not enough: the folder and the path of each file are derived from it and
    // have to move along, or later reads would go to the old folder.
    EXPECT_EQ(app.project_folder, p.folder / "Plant B");
    EXPECT_EQ(app.files.ParGen, p.folder / "Plant B" / "ParGen.xml");
    // After the deletion of the active configuration no project is open, rather than another one
    // being picked.
    ASSERT_TRUE(follow_configuration_change(app, "Plant B", ""));
    EXPECT_EQ(app.settings.projectname, "");
    EXPECT_FALSE(app.has_project());
}

TEST(ConfigurationArchive, ExportAndImportGiveTheSameFiles)
{
    Projects p;
    p.make("Plant A");
    // The two bytes C3 A8 are one UTF-8 letter; they have to come back unchanged, without any
    // conversion of the text.
    p.dir.write("PROJECTS/Plant A/PDO_CANopen.xml", "<PDO \xC3\xA8/>");
    // An extra file that is no part of a configuration. It is missing from the expected list
    // below, so the archive does not take whatever lies in the folder.
    p.dir.write("PROJECTS/Plant A/notes.txt", "not part of the configuration");
    const fs::path archive = p.dir / "Plant A.zip";
    const Status exported = export_configuration(p.folder, "Plant A", archive);
    ASSERT_TRUE(exported) << exported.error;
    EXPECT_EQ(archive_configuration_name(archive).value, "Plant A");
    EXPECT_EQ(import_configuration(p.folder, archive, "Plant A").outcome, CreateOutcome::already_exists);
    // The target name is an argument of its own, so an archive of "Plant A" can become "Plant B"
    // while "Plant A" still exists.
    const ProjectChange imported = import_configuration(p.folder, archive, "Plant B");
    ASSERT_TRUE(imported) << imported.error;
    EXPECT_EQ(entries_of(p.folder / "Plant B"),
              (std::vector<std::string>{"PDO_CANopen.xml", "ParGen.xml", "bin", "bin/bank.bin"}));
    for (const char* file : {"PDO_CANopen.xml", "ParGen.xml", "bin/bank.bin"})
        EXPECT_EQ(read_all(p.folder / "Plant B" / file), read_all(p.folder / "Plant A" / file)) << file;
    EXPECT_EQ(list_configurations(p.folder).size(), 2u);  // no unpacking folder is left behind
}

// The archive holds what every reader reads: the files behind links too; a file there that cannot be
// read fails the export instead of leaving the configuration out of its own archive.
TEST(ConfigurationArchive, ExportTakesTheFilesAsTheReadersDo)
{
    Projects p;
    // Made by hand instead of with make(), so there is no bin folder and none is expected in the
    // copy.
    fs::create_directories(p.folder / "Linked");
    p.dir.write("elsewhere/ParGen.xml", "<Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV></Par_Gen>");
    p.dir.write("elsewhere/PDO_CANopen.xml", "<DeviceNet_Master_to_PDO/>");
    fs::create_symlink(p.dir / "elsewhere" / "ParGen.xml", p.folder / "Linked" / "ParGen.xml");
    fs::create_symlink(p.dir / "elsewhere" / "PDO_CANopen.xml", p.folder / "Linked" / "PDO_CANopen.xml");
    fs::create_symlink(p.dir / "elsewhere" / "gone.xml", p.folder / "Linked" / "SNMP_Manager.xml");  // dangling: absent
    const fs::path archive = p.dir / "Linked.zip";
    const Status exported = export_configuration(p.folder, "Linked", archive);
    ASSERT_TRUE(exported) << exported.error;
    ASSERT_TRUE(import_configuration(p.folder, archive, "Copy"));
    // Two files only: the dangling link counts as an absent file and neither fails the export nor
    // leaves an entry.
    EXPECT_EQ(entries_of(p.folder / "Copy"), (std::vector<std::string>{"PDO_CANopen.xml", "ParGen.xml"}));
    EXPECT_EQ(read_all(p.folder / "Copy" / "ParGen.xml"), "<Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV></Par_Gen>");
    // The import writes a regular file, so the copy no longer depends on the "elsewhere" folder.
    EXPECT_FALSE(fs::is_symlink(p.folder / "Copy" / "ParGen.xml"));

    // A FIFO in place of a file: no reader takes it, and the export says so.
    ASSERT_EQ(::mkfifo((p.folder / "Linked" / "SDO_Client_CANopen.xml").c_str(), 0644), 0);
    // Leaving the file out silently would give an archive that looks complete, so the export fails
    // and names it.
    const Status refused = export_configuration(p.folder, "Linked", p.dir / "Refused.zip");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("SDO_Client_CANopen.xml"), std::string::npos) << refused.error;
}

// An import killed half-way leaves its working folder; the next import removes it, and only when its
// process is gone.
TEST(ConfigurationArchive, AKilledImportsFolderIsRemovedByTheNext)
{
    Projects p;
    p.make("Plant A");
    const fs::path archive = p.dir / "Plant A.zip";
    ASSERT_TRUE(export_configuration(p.folder, "Plant A", archive));
    // A process that has ended: a child reaped at once.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The process number in the name tells whose working folder it is. This one belongs to the
    // ended child, the next to the test itself, which is certainly running.
    const fs::path stale = p.folder / (".import-" + std::to_string(gone) + "-x1y2z3");
    const fs::path running = p.folder / (".import-" + std::to_string(::getpid()) + "-a1b2c3");
    // dir.write takes a path relative to the temporary directory, so the full path is cut back to
    // that first.
    p.dir.write((stale.lexically_relative(p.dir.path()) / "ParGen.xml").string(), "half");
    fs::create_directories(running);
    ASSERT_TRUE(import_configuration(p.folder, archive, "Plant B"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));  // its import may still finish
    // The running import's folder is still on disk but does not show up as a configuration.
    auto names = list_configurations(p.folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Plant A", "Plant B"}));
}

// A write that stops short (the disk filled up) is reported with the system's reason for it, not with
// whatever errno held before. A file size limit stands in for the full disk, in a child process.
TEST(ConfigurationArchive, AWriteThatStopsShortNamesTheReason)
{
    Projects p;
    const std::string big(5000, 'x');
    // Written before the fork and therefore without the limit. The write that stops short in the
    // child is the unpacking of 5000 bytes against a limit of 1000.
    const fs::path archive = write_archive(p.dir / "big.zip", {{"Plant/ParGen.xml", big.c_str()}});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // As with the trash, the child reports through its exit code and leaves without running
        // destructors.
        const ProjectChange imported = import_configuration(p.folder, archive, "Plant");
        ::_exit(!imported && imported.error.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(list_configurations(p.folder).empty());
}

TEST(ConfigurationArchive, AnArchiveOfNoFilesIsRefused)
{
    Projects p;
    // A name that ends in a slash is a folder in a zip. The archive thus has an entry and is
    // readable, yet there is nothing to import.
    const fs::path archive = write_archive(p.dir / "empty.zip", {{"Plant/", "x"}});
    const ProjectChange imported = import_configuration(p.folder, archive, "Plant");
    EXPECT_EQ(imported.outcome, CreateOutcome::cannot_create);
    EXPECT_NE(imported.error.find("the archive holds no files"), std::string::npos) << imported.error;
    EXPECT_TRUE(list_configurations(p.folder).empty());
}

TEST(ConfigurationArchive, RefusesEntriesThatWouldLeaveTheFolderAndWritesNothing)
{
    struct Case {
        const char* what;
        std::vector<ArchiveEntry> entries;
        const char* reason;
    };
    // In "parent" and "link" a good entry comes first: it must not be written before the bad one
    // is found. Unpacked in PROJECTS, "P/../../evil.txt" would end up beside PROJECTS, which is
    // where the last check looks. The null content marks the entry that is a link.
    const Case cases[] = {
        {"parent", {{"P/ParGen.xml", "x"}, {"P/../../evil.txt", "x"}}, "leaves its folder"},
        {"absolute", {{"/tmp/evil.txt", "x"}}, "absolute path"},
        {"backslash", {{"P\\..\\evil.txt", "x"}}, "backslash"},
        {"link", {{"P/ParGen.xml", "x"}, {"P/bin", nullptr}}, "is a link"},
        {"dot part", {{"P/./ParGen.xml", "x"}}, "\".\" part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Projects p;
        const fs::path archive = write_archive(p.dir / "in.zip", c.entries);
        const ProjectChange imported = import_configuration(p.folder, archive, "New");
        EXPECT_EQ(imported.outcome, CreateOutcome::cannot_create);
        EXPECT_NE(imported.error.find(c.reason), std::string::npos) << imported.error;
        // entries_of is used here because it also shows a working folder left behind, which
        // list_configurations would pass over.
        EXPECT_TRUE(entries_of(p.folder).empty());
        EXPECT_FALSE(fs::exists(p.dir / "evil.txt"));
    }
}

TEST(ConfigurationArchive, RefusesTooManyEntriesAndTooManyBytes)
{
    Projects p;
    std::vector<ArchiveEntry> many;
    std::vector<std::string> names;
    // The loop includes the limit itself, so it makes one entry more than Archive_Entry_Limit: the
    // smallest number that has to be refused.
    for (std::size_t i = 0; i <= Archive_Entry_Limit; ++i) names.push_back("P/f" + std::to_string(i));
    for (const std::string& name : names) many.push_back({name, "x"});
    const ProjectChange crowded = import_configuration(p.folder, write_archive(p.dir / "many.zip", many), "New");
    EXPECT_NE(crowded.error.find("entries"), std::string::npos) << crowded.error;

    // Zeros pack small: only the unpacked size tells.
    const std::string zeros(Archive_Size_Limit + 1, '\0');
    int code = 0;
    zip_t* zip = zip_open((p.dir / "big.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // With a last argument of 0 libzip does not take over the buffer, and it reads it only in
    // zip_close, so zeros has to live until then.
    zip_file_add(zip, "P/bin/bank.bin", zip_source_buffer(zip, zeros.data(), zeros.size(), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    // The archive itself stays below 1 MiB, which shows that its size on disk could not have been
    // the reason for the refusal.
    EXPECT_LT(fs::file_size(p.dir / "big.zip"), 1024u * 1024u);
    const ProjectChange big = import_configuration(p.folder, p.dir / "big.zip", "New");
    EXPECT_NE(big.error.find("bytes"), std::string::npos) << big.error;
    EXPECT_TRUE(entries_of(p.folder).empty());
}

TEST(ConfigurationArchive, AFlatArchiveIsNamedAfterItsFileAndAnUnreadableOneIsAnError)
{
    Projects p;
    const fs::path archive = write_archive(p.dir / "Line 3.zip", {{"ParGen.xml", "<Par_Gen/>"}, {"bin/bank.bin", "b"}});
    EXPECT_EQ(archive_configuration_name(archive).value, "Line 3");
    ASSERT_TRUE(import_configuration(p.folder, archive, "Line 3"));
    EXPECT_EQ(read_all(p.folder / "Line 3" / "ParGen.xml"), "<Par_Gen/>");
    EXPECT_EQ(read_all(p.folder / "Line 3" / "bin" / "bank.bin"), "b");

    const fs::path junk = p.dir.write("junk.zip", "not an archive");
    // Asking for the name already fails on a file that is no zip, so a caller can find out before
    // it starts an import.
    EXPECT_FALSE(archive_configuration_name(junk));
    const ProjectChange refused = import_configuration(p.folder, junk, "Junk");
    EXPECT_EQ(refused.outcome, CreateOutcome::cannot_create);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(fs::exists(p.folder / "Junk"));
}

}  // namespace
