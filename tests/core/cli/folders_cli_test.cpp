// lint and check over several configuration folders: each folder's result as it would be alone, its
// lines after the folder, in JSON one object per folder, and the worst exit code of them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/json_text.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Copies of examples/demo, each spoilt in its own way, and a folder that does not exist.
class Folders {
public:
    Folders()
    {
        const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";
        for (const char* name : {"clean", "conflict", "bad-row", "not-xml"}) fs::copy(demo, dir_ / name);
        // Two PDOs on one COB-ID: a warning of lint, nothing the editors refuse.
        replace(dir_ / "conflict" / "PDO_CANopen.xml", "COB-ID=\"0x305\"", "COB-ID=\"0x185\"");
        // An Index that is no number: the SDO server editor refuses it, the image cannot be built.
        replace(dir_ / "bad-row" / "SDO_Server_CANopen.xml", "Index=\"0x2001\"", "Index=\"zz\"");
        std::ofstream(dir_ / "not-xml" / "PDO_CANopen.xml") << "<broken";
    }
    std::string operator()(const std::string& name) const { return (dir_ / name).string(); }

private:
    static void replace(const fs::path& file, const std::string& from, const std::string& to)
    {
        std::string text = read_all(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary) << text;
    }
    TempDir dir_;
};

// Every line of `text` after "folder: ".
std::string prefixed(const std::string& text, const std::string& folder)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out += folder + ": " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}

struct FoldersCase {
    const char* command;                // lint or check, with its flags after the folders
    std::vector<std::string> options;
    std::vector<std::string> folders;  // names in Folders
    int code;                          // the worst of the folders'
};

const FoldersCase folders_cases[] = {
    // the folders' own codes: clean 0, a warning or a refused row 1, unreadable 2
    {"lint", {}, {"clean", "clean"}, 0},
    {"lint", {}, {"clean", "conflict"}, 1},
    {"lint", {}, {"conflict", "clean"}, 1},
    {"lint", {}, {"bad-row", "not-xml", "clean"}, 2},
    {"lint", {}, {"missing", "clean"}, 2},
    {"check", {}, {"clean", "conflict"}, 0},
    {"check", {}, {"clean", "bad-row"}, 1},
    {"check", {"--all"}, {"bad-row", "clean", "bad-row"}, 1},
    {"check", {}, {"not-xml", "bad-row"}, 2},
    {"check", {}, {"clean", "missing"}, 2},
};

Args command_line(const FoldersCase& c, const Folders& folders, const std::vector<std::string>& names,
                  bool json = false)
{
    Args args{c.command};
    for (const std::string& name : names) args.push_back(folders(name));
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (json) args.push_back("--json");
    return args;
}

TEST(CliFolders, EachLineStartsWithItsFolderAndTheWorstCodeWins)
{
    const Folders folders;
    for (const FoldersCase& c : folders_cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.folders.front() + " " + c.folders.back());
        std::string out, err;
        int worst = 0;
        for (const std::string& name : c.folders) {
            const CliRun alone = run(command_line(c, folders, {name}));
            out += prefixed(alone.out, folders(name));
            err += alone.err;
            worst = std::max(worst, alone.code);
        }
        const CliRun together = run(command_line(c, folders, c.folders));
        EXPECT_EQ(together.code, c.code);
        EXPECT_EQ(worst, c.code);
        EXPECT_EQ(together.out, out);
        EXPECT_EQ(together.err, err);
    }
}

TEST(CliFolders, JsonIsAnArrayOfOneObjectPerFolder)
{
    const Folders folders;
    for (const FoldersCase& c : folders_cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.folders.front() + " " + c.folders.back());
        const std::string key = std::string(c.command) == "lint" ? "findings" : "failures";
        std::string out = "[\n";
        for (std::size_t i = 0; i < c.folders.size(); ++i) {
            const CliRun alone = run(command_line(c, folders, {c.folders[i]}, true));
            out += "  {\"folder\": " + json_quote(folders(c.folders[i])) + ", ";
            if (alone.code == 2) {
                // The reason without the command's name in front of it.
                const std::string reason = alone.err.substr(alone.err.find(": ") + 2);
                out += "\"error\": " + json_quote(reason.substr(0, reason.size() - 1)) + "}";
            } else {
                std::string nested;
                for (const char ch : alone.out.substr(0, alone.out.size() - 1))
                    nested += ch == '\n' ? "\n  " : std::string(1, ch);
                out += "\"" + key + "\": " + nested + "}";
            }
            out += i + 1 < c.folders.size() ? ",\n" : "\n";
        }
        out += "]\n";
        const CliRun together = run(command_line(c, folders, c.folders, true));
        EXPECT_EQ(together.code, c.code);
        EXPECT_EQ(together.out, out);
    }
}

TEST(CliFolders, OneFolderPrintsNoFolder)
{
    const Folders folders;
    const std::pair<Args, std::string> cases[] = {
        {{"check", folders("clean")}, "OK\n"},
        {{"check", folders("clean"), "--json"}, "[]\n"},
        {{"lint", folders("clean")}, "information "},
    };
    for (const auto& [args, starts] : cases) {
        SCOPED_TRACE(args[0]);
        const CliRun r = run(args);
        EXPECT_EQ(r.out.rfind(starts, 0), 0u) << r.out;
        EXPECT_EQ(r.out.find(folders("clean")), std::string::npos);
    }
}

// A JSON output stays JSON when its input cannot be read: an object naming the error, exit 2.
TEST(CliFolders, AnUnreadableInputGivesAJsonError)
{
    TempDir dir;
    const std::string missing = (dir.path() / "missing").string();
    const std::vector<std::string> cases[] = {
        {"check", missing, "--json"},
        {"check", missing, "--all", "--json"},
        {"lint", missing, "--json"},
        {"diff", missing, dir.path().string(), "--json"},
        {"check", dir.path().string(), "--json", "--language", missing},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out.rfind("{\"error\": \"", 0), 0u) << r.out;
        EXPECT_TRUE(r.out.ends_with("\"}\n")) << r.out;
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
