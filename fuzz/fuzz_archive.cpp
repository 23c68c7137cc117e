// Configuration import over any archive: the input is written as a .zip into a fresh folder tree that
// also holds a projects folder with one configuration in it and a file beside, then imported under the
// name the archive proposes (or "Imported" when that name is unusable; an existing one stays, to be
// refused). Whatever the archive holds, the tree afterwards holds everything it held before, unchanged,
// and nothing more but the new configuration's folder, of folders and regular files only; a refused
// import adds nothing at all. The tree is removed after every run.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "common/names.h"
#include "fuzz_support.h"
#include "project/project_archive.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Existing_Name = "Existing";
constexpr std::string_view Fallback_Name = "Imported";

// Each entry below the tree's root by its relative path: its type, and a file's content.
using Listing = std::map<std::string, std::string>;

std::string content_of(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Listing list_tree(const fs::path& root)
{
    Listing listing;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        const std::string name = fs::relative(it->path(), root, ec).generic_string();
        if (fs::is_regular_file(status)) listing[name] = "file:" + content_of(it->path());
        else if (fs::is_directory(status)) listing[name] = "folder";
        else listing[name] = "other";
    }
    if (ec) fuzz::finding("the tree cannot be listed");
    return listing;
}

// A fresh tree in memory: the archive, and PROJECTS holding one configuration; a file beside both.
class Tree {
public:
    explicit Tree(std::string_view archive_bytes)
    {
        std::string pattern = (fuzz::scratch_base() / "velmarion-fuzz-archive-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        fs::create_directories(projects() / Existing_Name / "bin");
        fuzz::write_bytes(projects() / Existing_Name / "ParGen.xml", "<ParGen IP_Address=\"10.0.0.1\"/>");
        fuzz::write_bytes(root_ / "beside.txt", "beside");
        fuzz::write_bytes(archive(), archive_bytes);
    }
    ~Tree()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    fs::path projects() const { return root_ / "PROJECTS"; }
    fs::path archive() const { return root_ / "configuration.zip"; }

private:
    fs::path root_;
};

bool is_inside(const std::string& entry, const std::string& folder)
{
    return entry == folder || entry.starts_with(folder + "/");
}

void check_change(const Listing& before, const Listing& after, const ProjectChange& change, const std::string& name)
{
    for (const auto& [entry, what] : before) {
        const auto kept = after.find(entry);
        if (kept == after.end()) fuzz::finding("the import removed an entry it did not make");
        if (kept->second != what) fuzz::finding("the import changed an entry it did not make");
    }
    const std::string configuration = "PROJECTS/" + name;
    for (const auto& [entry, what] : after) {
        if (before.contains(entry)) continue;
        if (!change) fuzz::finding("a refused import left an entry behind");
        if (!is_inside(entry, configuration)) fuzz::finding("the import wrote outside the new configuration");
        if (what == "other") fuzz::finding("the import made something that is no file or folder");
    }
    if (change && after.find(configuration) == after.end()) fuzz::finding("an import without its configuration");
    if (change && after.at(configuration) != "folder") fuzz::finding("an imported configuration that is no folder");
}

}  // namespace

// libFuzzer counts coverage only in the code it finds at its start: the module is opened before.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const Status module = archive_module_status(); !module) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Tree tree(fuzz::as_text(data, size));
    const Loaded<std::string> proposed = archive_configuration_name(tree.archive());
    const std::string name =
        proposed && is_usable_configuration_name(proposed.value) ? proposed.value : std::string(Fallback_Name);

    const Listing before = list_tree(tree.root());
    const ProjectChange change = import_configuration(tree.projects(), tree.archive(), name);
    const Listing after = list_tree(tree.root());
    check_change(before, after, change, name);
    if (name == Existing_Name && change.outcome != CreateOutcome::already_exists)
        fuzz::finding("an import over an existing configuration");
    if (!change && change.outcome == CreateOutcome::cannot_create && change.error.empty())
        fuzz::finding("an import refused without a reason");
    return 0;
}
