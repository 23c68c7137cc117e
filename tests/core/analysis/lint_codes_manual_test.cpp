// The manual page of velmarion-cli lists every code that lint prints, and no other.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "analysis/analysis.h"
#include "common/file_io.h"

namespace {

// The codes of the LINT CODES section of the manual page's include file: the bold tag of each entry
// (".TP", then ".B code"), roff's "\-" read as "-".
std::set<std::string> codes_in_manual_page()
{
    const Loaded<std::string> page =
        read_file(std::filesystem::path(VELMARION_SOURCE_DIR) / "packaging" / "velmarion-cli.h2m");
    EXPECT_TRUE(page) << page.error;
    std::set<std::string> codes;
    std::istringstream in(page.value);
    bool in_section = false;
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line) {
        if (line.starts_with("[")) in_section = line == "[LINT CODES]";
        if (!in_section || previous != ".TP" || !line.starts_with(".B ")) continue;
        std::string code;
        for (std::size_t i = 3; i < line.size(); ++i)
            if (!(line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-')) code += line[i];
        codes.insert(code);
    }
    return codes;
}

TEST(LintCodes, TheManualPageListsEachCodeLintPrints)
{
    const std::set<std::string> listed = codes_in_manual_page();
    std::set<std::string> printed;
    for (int kind = 0; kind <= static_cast<int>(FindingKind::totals); ++kind)
        printed.insert(std::string(finding_code(static_cast<FindingKind>(kind))));
    EXPECT_EQ(listed, printed);
    EXPECT_TRUE(listed.contains("cob-id-twice"));
}

}  // namespace
