/*
 * Finds the language files of a folder and does the arithmetic for showing them in pages of six.
 * The listing gives a sorted vector of file names; the page functions work from its size alone,
 * and language_index turns a page and slot back into a position in that vector. Pages and slots
 * count from 1, positions from 0, so a position holds only for the listing it was worked out for.
 */
#include "options/language_list.h"

#include <algorithm>

#include "common/text.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view extension = ".lng";

bool is_language_file(const fs::directory_entry& entry)
{
    // is_regular_file follows a link to its target, so links need the second test.
    std::error_code ec;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
    const std::string name = entry.path().filename().string();
    return name.size() > extension.size() && name.ends_with(extension);
}

bool before_ignoring_case(const std::string& a, const std::string& b)
{
    const std::string la = ascii_lower(a);
    const std::string lb = ascii_lower(b);
    // Names equal but for case keep one order on every run.
    return la != lb ? la < lb : a < b;
}
}  // namespace

std::vector<std::string> list_language_files(const fs::path& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An error while opening or advancing ends the loop without an exception.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (is_language_file(*it)) files.push_back(it->path().filename().string());
    std::sort(files.begin(), files.end(), before_ignoring_case);
    return files;
}

int language_page_count(std::size_t file_count)
{
    // Rounds up: 13 files give (13 + 5) / 6 = 3 pages.
    return static_cast<int>((file_count + Languages_Per_Page - 1) / Languages_Per_Page);
}

int languages_on_page(std::size_t file_count, int page)
{
    // Signed, because a page past the end goes below zero: of 13 files, page 3 has 13 - 12 = 1
    // left, page 4 has -5.
    const long long left = static_cast<long long>(file_count) - static_cast<long long>(page - 1) * Languages_Per_Page;
    return static_cast<int>(std::min<long long>(left, Languages_Per_Page));
}

std::size_t language_index(int page, int slot)
{
    // Page 3, slot 1 gives 12. The result is not checked against the list's size.
    return static_cast<std::size_t>((page - 1) * Languages_Per_Page + (slot - 1));
}

std::string language_name_of(const std::string& file_name)
{
    // Only the length is tested, not the ending; four characters or fewer give an empty name.
    return file_name.size() > extension.size() ? file_name.substr(0, file_name.size() - extension.size()) : std::string();
}

fs::path flag_picture(const fs::path& folder, const std::string& language)
{
    std::error_code ec;
    const fs::path own = folder / (language + ".bmp");
    if (fs::is_regular_file(own, ec)) return own;
    const fs::path fallback = folder / "DefaultFlag.bmp";
    if (fs::is_regular_file(fallback, ec)) return fallback;
    return {};
}
