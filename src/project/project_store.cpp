/*
 * Treats a configuration as a folder directly under the projects folder and answers questions
 * about such folders: whether a new name may be used, which names exist, how they sort and where
 * one stands in a list. create_configuration and free_configuration_name_like both go through
 * check_new_configuration_name, so they judge a name alike. list_configurations leaves its names
 * unsorted, and sort_configuration_names puts them in order afterwards. The directory calls take
 * an error_code, so a failure becomes an outcome or a shorter list.
 */
#include "project/project_store.h"

#include <algorithm>

#include "common/names.h"
#include "common/text.h"
#include "lang/messages.h"

namespace fs = std::filesystem;

int message_of(CreateOutcome outcome)
{
    switch (outcome) {
    case CreateOutcome::empty_name: return msg::new_project_empty_name;
    case CreateOutcome::already_exists: return msg::new_project_already_exists;
    case CreateOutcome::cannot_create: return msg::new_project_cannot_create;
    case CreateOutcome::created: break;
    }
    return -1;
}

CreateOutcome check_new_configuration_name(const fs::path& projects_folder, const std::string& name)
{
    if (name.empty()) return CreateOutcome::empty_name;
    // A separator or "." / ".." would reach outside the projects folder; a double quote would split the
    // update program's arguments later, a name of blanks only would not survive the settings file.
    if (!is_usable_configuration_name(name)) return CreateOutcome::cannot_create;
    // An error counts as no such folder; a plain file of this name passes here too, and
    // create_directory then refuses it.
    std::error_code ec;
    // A folder that differs only in letter case clashes where the file system ignores case.
    if (fs::is_directory(projects_folder / name, ec)) return CreateOutcome::already_exists;
    return CreateOutcome::created;
}

CreateOutcome create_configuration(const fs::path& projects_folder, const std::string& name)
{
    if (const CreateOutcome checked = check_new_configuration_name(projects_folder, name);
        checked != CreateOutcome::created)
        return checked;
    const fs::path folder = projects_folder / name;
    std::error_code ec;
    // create_directory also returns false, without an error, when the folder has appeared since
    // the check, so both the result and ec count.
    if (!fs::create_directory(folder, ec) || ec) return CreateOutcome::cannot_create;
    fs::create_directories(folder / "bin", ec);
    return CreateOutcome::created;
}

std::vector<std::string> list_configurations(const fs::path& projects_folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(projects_folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A code of its own, so that one entry whose type cannot be read is skipped instead of
        // ending the loop through ec.
        std::error_code type_ec;
        std::string name = it->path().filename().string();
        if (it->is_directory(type_ec) && !name.starts_with(Unpack_Folder_Prefix)) names.push_back(std::move(name));
    }
    return names;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares the digit runs at the starts of `a` and `b` by value and takes them off both; leading
// zeros are no part of the value, so "007" and "7" compare equal here.
int compare_numbers(std::string_view& a, std::string_view& b)
{
    const auto take_run = [](std::string_view& text) {
        std::size_t end = 0;
        while (end < text.size() && is_digit(text[end])) ++end;
        std::string_view run = text.substr(0, end);
        text.remove_prefix(end);
        const std::size_t first = run.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : run.substr(first);
    };
    const std::string_view x = take_run(a);
    const std::string_view y = take_run(b);
    // Without leading zeros the longer run is the larger number (10 against 9), and equal lengths
    // compare digit by digit, so no conversion can overflow.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int natural_compare(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        if (is_digit(a.front()) && is_digit(b.front())) {
            // Both runs hold at least one digit here, so the views shrink and the loop ends.
            if (const int order = compare_numbers(a, b); order != 0) return order;
            continue;
        }
        // Unsigned, so that bytes above 127, as in UTF-8 names, sort after ASCII.
        const auto x = static_cast<unsigned char>(folded(a.front()));
        const auto y = static_cast<unsigned char>(folded(b.front()));
        if (x != y) return x < y ? -1 : 1;
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    return a.empty() == b.empty() ? 0 : a.empty() ? -1 : 1;
}

}  // namespace

bool natural_less(std::string_view a, std::string_view b)
{
    const int order = natural_compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

void sort_configuration_names(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return natural_less(a, b); });
}

int Search_Open_Conf(const std::vector<std::string>& names, const std::string& snc)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equal_ignoring_ascii_case(names[i], snc)) return static_cast<int>(i);
    return -1;
}

std::string free_configuration_name_like(const std::filesystem::path& projects_folder, const std::string& name)
{
    // A candidate refused for another reason than already_exists is returned too; otherwise an
    // unusable name would keep the loop running for good.
    for (int n = 2;; ++n) {
        std::string candidate = name + " " + std::to_string(n);
        if (check_new_configuration_name(projects_folder, candidate) != CreateOutcome::already_exists)
            return candidate;
    }
}
