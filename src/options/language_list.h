#pragma once
// The languages the Options dialog offers: the language files of the language folder, six to a page.
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int Languages_Per_Page = 6;

// File names (with their ".lng" extension) of the language files in `folder`, sorted without regard
// to the case of a-z. Only plain files count: folders and symbolic links are skipped, and so is a file
// called just ".lng", which names no language. Empty when the folder is missing or unreadable.
std::vector<std::string> list_language_files(const std::filesystem::path& folder);

// Whole pages of six needed for `file_count` languages (0 for none).
int language_page_count(std::size_t file_count);

// Languages shown on `page` (from 1): at most six; 0 or less when the page holds none.
int languages_on_page(std::size_t file_count, int page);

// Position in the list of slot `slot` (1 to 6) on `page` (from 1).
std::size_t language_index(int page, int slot);

// The language's name: the file name without its last four characters (the ".lng" extension).
std::string language_name_of(const std::string& file_name);

// The flag of `language`: `<folder>/<language>.bmp`, else `<folder>/DefaultFlag.bmp`, else an empty
// path when neither exists.
std::filesystem::path flag_picture(const std::filesystem::path& folder, const std::string& language);
