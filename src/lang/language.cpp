#include "lang/language.h"

#include <utility>

#include "common/file_io.h"
#include "common/names.h"
#include "common/text.h"
#include "lang/messages.h"

namespace fs = std::filesystem;

// An index outside the table gives a shared empty string; it is static so that the returned
// reference stays valid.
const std::string& Language::text(int index) const
{
    static const std::string none;
    return index >= 0 && index < Language_Size ? texts[static_cast<std::size_t>(index)] : none;
}

void Default_Language_Table(Language& lang)
{
    for (int i = 0; i < Language_Size; ++i) lang.texts[static_cast<std::size_t>(i)] = built_in_text(i);
    lang.code = std::string(built_in_text(msg::language_code));
    lang.name = "English";
}

const Language& built_in_language()
{
    static const Language english = [] {
        Language lang;
        Default_Language_Table(lang);
        return lang;
    }();
    return english;
}

namespace {

constexpr std::string_view pilcrow = "\xC2\xB6";  // U+00B6 in UTF-8

void apply_line(Language& lang, std::string_view line, bool& version_found)
{
    const std::string_view t = trim(line);
    if (t.substr(0, 3) == "STR") {
        const std::size_t equals = t.find('=');
        // The index is what stands between "STR" and the one character just before the "=".
        const long long index_length = equals == std::string_view::npos ? -1 : static_cast<long long>(equals) - 4;
        const std::string_view index_text =
            index_length > 0 ? trim(t.substr(3, static_cast<std::size_t>(index_length))) : std::string_view{};
        const int index = Text_To_Int(index_text, -1);
        if (index >= 0 && index < Language_Size) {
            std::string_view value = trim(t.substr(equals + 1));
            if (const std::size_t comment = value.find("/#/"); comment != std::string_view::npos)
                value = trim(value.substr(0, comment));
            if (value.empty()) return;
            if (value.substr(0, pilcrow.size()) == pilcrow) value.remove_prefix(pilcrow.size());
            if (const std::size_t end = value.find(pilcrow); end != std::string_view::npos)
                value = value.substr(0, end);
            lang.texts[static_cast<std::size_t>(index)] = std::string(value);
            if (index == msg::language_code) lang.code = std::string(value);
        }
    }
    if (!version_found && ascii_upper(t.substr(0, 9)) == "//VERSION") {
        lang.version = std::string(trim(t.substr(9)));
        version_found = true;
    }
}

}  // namespace


void apply_language_text(Language& lang, std::string_view file_bytes)
{
    const std::string text = decode_text_file(file_bytes);
    const std::string_view all(text);
    bool version_found = false;
    // A file without a code of its own is in a language we can't name.
    lang.code.clear();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = all.size();
        apply_line(lang, all.substr(start, end - start), version_found);
        // CR LF, LF and CR each end one line.
        start = end + (all.substr(end, 2) == "\r\n" ? 2 : 1);
    }
}

// On a read failure `lang` is left as it was.
bool Read_Language_File(Language& lang, const fs::path& file)
{
    const Loaded<std::string> bytes = read_file(file);
    if (!bytes) return false;
    apply_language_text(lang, bytes.value);
    return true;
}

void Load_Language(Language& lang, std::string& language_name, const fs::path& language_folder)
{
    Default_Language_Table(lang);
    lang.version = "NO VER.";
    std::error_code ec;
    // The languages the program ships are known by their names, should their files give no code.
    const auto known_code = [&lang] {
        constexpr std::pair<std::string_view, std::string_view> shipped[] = {
            {"English", "en"}, {"Deutsch", "de"}, {"Italiano", "it"}};
        if (!lang.code.empty()) return;
        for (const auto& [name, code] : shipped)
            if (lang.name == name) lang.code = std::string(code);
    };
    if (is_single_folder_name(language_name)) {
        const fs::path file = language_folder / (language_name + ".lng");
        if (fs::is_regular_file(file, ec)) {
            Read_Language_File(lang, file);
            lang.name = language_name;
            known_code();
            return;
        }
    }
    language_name = "English";
    lang.name = language_name;
    const fs::path english = language_folder / "English.lng";
    if (fs::is_regular_file(english, ec)) Read_Language_File(lang, english);
    known_code();
}

std::string fill_placeholders(std::string_view text, std::span<const std::string> parts)
{
    std::string out;
    out.reserve(text.size() + 16);
    append_placeholders(out, text, parts);
    return out;
}

void append_placeholders(std::string& out, std::string_view text, std::span<const std::string> parts)
{
    std::size_t start = 0;  // the text from here on is not yet in `out`
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] < '1' || text[i + 1] > '9') continue;
        const auto part = static_cast<std::size_t>(text[i + 1] - '1');
        if (part >= parts.size()) continue;
        out.append(text, start, i - start);
        out += parts[part];
        start = i + 2;
        ++i;
    }
    out.append(text, start);
}
