#pragma once
// One project file through its editor: the loader over any bytes, the editor's check over whatever was
// loaded, and the save text. Whatever loads cleanly must survive a save and a reload unchanged: the
// saved text of the reloaded values equals the first saved text.
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "lang/check_failure.h"
#include "lang/language.h"

namespace fuzz {

template <class Value>
void project_file_round(const std::uint8_t* data, std::size_t size, const char* file_name,
                        Loaded<Value> (*load)(const std::filesystem::path&),
                        std::optional<CheckFailure> (*check)(const Value&), std::string (*text)(const Value&))
{
    static const Language lang = [] {
        Language table;
        Default_Language_Table(table);
        return table;
    }();
    const std::filesystem::path file = scratch() / file_name;
    write_bytes(file, as_text(data, size));
    const Loaded<Value> loaded = load(file);
    if (const std::optional<CheckFailure> failure = check(loaded.value))
        if (compose(*failure, lang).empty()) finding("a failed check without text");
    const std::string saved = text(loaded.value);
    if (!loaded) return;

    write_bytes(file, saved);
    const Loaded<Value> again = load(file);
    if (!again) finding("a saved file does not load");
    if (text(again.value) != saved) finding("a saved file loads as something else");
}

}  // namespace fuzz
