// The analysis as text for the terminal, as JSON and as CSV for scripts.
#include <array>
#include <ostream>

#include "analysis/analysis.h"
#include "common/json_text.h"
#include "common/text.h"

namespace {

// The names go through json_quote, while the row number stays bare, so a script reads it as a
// number.
std::string row_json(const TableRow& row)
{
    return "{\"file\": " + json_quote(table_file_name(row.table)) + ", \"table\": " +
           json_quote(table_section(row.table)) + ", \"row\": " + std::to_string(row.row) + "}";
}

// Both arrays are indexed by the enumerator's value, so their order must follow ByteAccess and
// ByteState. An enumerator added there without a name here would index past the end, as operator[]
// does not check.
constexpr std::array<std::string_view, 3> access_names{"write", "read", "use"};
constexpr std::array<std::string_view, 5> state_names{"free", "written", "read", "read-and-written", "conflict"};

std::string_view access_name(ByteAccess access) { return access_names[static_cast<std::size_t>(access)]; }
std::string_view state_name(ByteState state) { return state_names[static_cast<std::size_t>(state)]; }

// Calls visit(byte, uses) for every used byte in order.
template <class Visit>
void for_each_used_byte(const ConfigurationAnalysis& analysis, Visit visit)
{
    // Relies on memory being sorted by byte, which puts the uses of one byte side by side. Uses of
    // bytes 4, 4, 7 give visit(4, two uses) and then visit(7, one use); unsorted input would visit
    // a byte more than once.
    const std::vector<ByteUse>& memory = analysis.memory;
    for (std::size_t a = 0; a < memory.size();) {
        std::size_t b = a + 1;
        while (b < memory.size() && memory[b].byte == memory[a].byte) ++b;
        // The span looks into analysis.memory and copies nothing, so a visitor must not keep it
        // beyond the analysis.
        visit(int{memory[a].byte}, std::span(memory).subspan(a, b - a));
        a = b;
    }
}

// Fields are parted by one space, with the message last because it holds spaces of its own. The
// line goes onto the end of `out`, so callers can gather many lines in one string.
void append_finding_line(std::string& out, const Finding& f, const Language& lang)
{
    out += severity_name(severity(f.kind));
    out += ' ';
    out += finding_code(f.kind);
    out += ' ';
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        if (i > 0) out += ',';
        append_row_place(out, f.rows[i]);
    }
    // A finding without rows, such as the totals, gets a dash, so that the message does not slide
    // into the place of the rows.
    if (f.rows.empty()) out += '-';
    out += ' ';
    append_finding_text(out, f, lang);
    out += '\n';
}

}  // namespace

std::string findings_text(const ConfigurationAnalysis& analysis, const Language& lang)
{
    std::string out;
    // 160 bytes a line is only an estimate to spare reallocations; longer lines still fit, as the
    // string grows.
    out.reserve(analysis.findings.size() * 160);
    for (const Finding& f : analysis.findings) append_finding_line(out, f, lang);
    return out;
}

void write_findings_text(std::ostream& out, const ConfigurationAnalysis& analysis, const Language& lang)
{
    // A block at a time: a large configuration's findings come to hundreds of kilobytes, and holding
    // them whole only costs fresh memory.
    constexpr std::size_t block_size = 16384;
    std::string block;
    // The size is tested after a whole line was added, so a block may pass block_size by part of a
    // line. The spare 1024 bytes take that overshoot without a reallocation; a still longer line
    // makes the string grow.
    block.reserve(block_size + 1024);
    for (const Finding& f : analysis.findings) {
        append_finding_line(block, f, lang);
        if (block.size() >= block_size) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    // Writes what is left below a full block. Without this the last lines would be lost, and a
    // short report would print nothing at all.
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::string findings_json(const ConfigurationAnalysis& analysis, const Language& lang)
{
    std::string out = "[";
    for (std::size_t i = 0; i < analysis.findings.size(); ++i) {
        const Finding& f = analysis.findings[i];
        // The comma goes before each element but the first, so none trails after the last, which
        // JSON forbids.
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"severity\": " + json_quote(severity_name(severity(f.kind))) +
               ", \"code\": " + json_quote(finding_code(f.kind)) + ", \"message\": " + json_quote(finding_text(f, lang)) +
               ", \"rows\": [";
        for (std::size_t r = 0; r < f.rows.size(); ++r) out += (r == 0 ? "" : ", ") + row_json(f.rows[r]);
        out += "]}";
    }
    // No findings give "[]" on one line; otherwise the closing bracket gets a line of its own.
    return out + (analysis.findings.empty() ? "]\n" : "\n]\n");
}

std::string memory_map_text(const ConfigurationAnalysis& analysis)
{
    std::string out;
    for_each_used_byte(analysis, [&](int byte, std::span<const ByteUse> uses) {
        out += std::to_string(byte) + " " + std::string(state_name(analysis.state_of(byte)));
        for (const ByteUse& use : uses) {
            out += ' ';
            out += access_name(use.access);
            out += '=';
            append_row_place(out, use.row);
        }
        out += "\n";
    });
    return out;
}

std::string memory_map_json(const ConfigurationAnalysis& analysis)
{
    std::string out = "[";
    // The visitor gets the byte but no running index, so this flag tells when to leave out the
    // comma. Still true at the end, it means that no byte is used and the array closes as "[]".
    bool first = true;
    for_each_used_byte(analysis, [&](int byte, std::span<const ByteUse> uses) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"byte\": " + std::to_string(byte) + ", \"state\": " + json_quote(state_name(analysis.state_of(byte)));
        // Goes through the uses once for each kind of access. All three keys are written even when
        // their list is empty, so a script need not test for them.
        for (const ByteAccess access : {ByteAccess::write, ByteAccess::read, ByteAccess::use}) {
            static constexpr std::array<std::string_view, 3> keys{"writers", "readers", "users"};
            out += ", \"" + std::string(keys[static_cast<std::size_t>(access)]) + "\": [";
            bool first_row = true;
            for (const ByteUse& use : uses) {
                if (use.access != access) continue;
                out += (first_row ? "" : ", ") + row_json(use.row);
                first_row = false;
            }
            out += "]";
        }
        out += "}";
    });
    return out + (first ? "]\n" : "\n]\n");
}

std::string memory_map_csv(const ConfigurationAnalysis& analysis)
{
    // One line for each use: a byte with two writers and a reader takes three. Fields are not
    // quoted, so the file and table names must hold no comma, quote or line break.
    std::string out = "byte,access,file,table,row\r\n";
    for (const ByteUse& use : analysis.memory)
        out += std::to_string(use.byte) + "," + std::string(access_name(use.access)) + "," +
               std::string(table_file_name(use.row.table)) + "," + std::string(table_section(use.row.table)) + "," +
               std::to_string(use.row.row) + "\r\n";
    return out;
}
