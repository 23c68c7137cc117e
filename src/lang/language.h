#pragma once
// The language table: 1200 numbered texts, built-in English first, then a language file over them.
#include <array>
#include <filesystem>
#include <string>
#include <span>
#include <string_view>

#include "common/text.h"

inline constexpr int Language_Size = 1200;

struct Language {
    std::array<std::string, Language_Size> texts;
    std::string version = "NO VER.";
    // The language the texts are in: "English" for the built-in texts, else the name Load_Language
    // ended with.
    std::string name = "English";
    // Its code ("en", "de"), as documents name it; empty when a language file was applied that gives
    // none.
    std::string code = "en";

    // The text at `index`; an index outside 0..1199 gives an empty text.
    const std::string& text(int index) const;
};

// The built-in English text of one slot (" " for a slot without a text of its own).
std::string_view built_in_text(int index);

// Empties the table and refills it with the built-in texts in index order.
void Default_Language_Table(Language& lang);
// The built-in texts as one table, for core functions called without the user's language.
const Language& built_in_language();

// Applies one language file (its text, with or without a byte-order mark) to the table; may set the
// version. The code is the file's own (slot msg::language_code), or empty when it gives none. Lines
// that don't follow the grammar are skipped.
void apply_language_text(Language& lang, std::string_view file_bytes);

// Applies the language file at `file`. Returns false when the file cannot be read (nothing changes).
bool Read_Language_File(Language& lang, const std::filesystem::path& file);

// Defaults, version "NO VER.", then `<language_folder>/<language_name>.lng`, falling back to English
// (and changing `language_name` to "English") when that file is missing or the name is not a plain
// file name. English, Deutsch and Italiano have their codes even when their files give none.
void Load_Language(Language& lang, std::string& language_name, const std::filesystem::path& language_folder);

// `text` with "%1" .. "%9" replaced by parts[0] .. parts[8]; a placeholder without its part stays as
// it is.
std::string fill_placeholders(std::string_view text, std::span<const std::string> parts);
// The same, appended to `out`.
void append_placeholders(std::string& out, std::string_view text, std::span<const std::string> parts);
