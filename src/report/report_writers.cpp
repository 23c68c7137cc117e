// The report as one HTML page and as Markdown.
#include "report/report.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/text.h"

namespace {

// The five characters HTML text and attribute values need escaped.
constexpr std::array<bool, 256> Html_Special = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : {'&', '<', '>', '"', '\''}) special[c] = true;
    return special;
}();

std::string_view html_entity(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&#39;";
    }
}

// The first of the five characters at or after `p`, 16 bytes at a time where the processor can.
const char* next_html_special(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
    const __m128i quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\'');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, amp), _mm_cmpeq_epi8(bytes, lt)), _mm_cmpeq_epi8(bytes, gt)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quot), _mm_cmpeq_epi8(bytes, apos)));
        if (const int mask = _mm_movemask_epi8(found); mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p != end; ++p)
        if (Html_Special[static_cast<unsigned char>(*p)]) return p;
    return end;
}

// Appends `text` escaped: the runs between the characters that need it go in whole.
void append_html(std::string& out, std::string_view text)
{
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = next_html_special(run, end); p != end; p = next_html_special(p + 1, end)) {
        out.append(run, static_cast<std::size_t>(p - run));
        out += html_entity(*p);
        run = p + 1;
    }
    out.append(run, static_cast<std::size_t>(end - run));
}

std::string html_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    append_html(out, text);
    return out;
}

// Appends `before`, the escaped `text` and `after`.
void append_html(std::string& out, std::string_view before, std::string_view text, std::string_view after)
{
    out += before;
    append_html(out, text);
    out += after;
}

// Kept to what the PDF writer's HTML subset understands too, so that both look alike.
constexpr std::string_view Html_Style =
    "body{font-family:sans-serif;font-size:10pt;color:#000}"
    "h1{font-size:16pt}h2{font-size:13pt;margin-top:14pt}h3{font-size:11pt}"
    "table{border-collapse:collapse;margin-bottom:8pt}"
    "th,td{border:1px solid #888;padding:2px 4px;text-align:left;vertical-align:top}"
    "th{background-color:#e8e8e8}"
    "td.label{font-weight:bold}"
    "table.sign-off td{height:28pt;width:14em}";

void html_facts(std::string& out, const std::vector<ReportFact>& facts)
{
    if (facts.empty()) return;
    out += "<table>\n";
    for (const ReportFact& fact : facts) {
        append_html(out, "<tr><td class=\"label\">", fact.label, "</td><td>");
        append_html(out, {}, fact.value, "</td></tr>\n");
    }
    out += "</table>\n";
}

// The page's text as it is made. Without a taker it is kept whole; with one it is handed on in parts
// of about Part_Size bytes, each made valid UTF-8 on its own. A part is only cut after a whole row or
// element, so after an ASCII byte: no UTF-8 sequence, good or broken, spans two parts, and the parts
// come to what the whole page, made valid at once, would be.
class HtmlPage {
public:
    static constexpr std::size_t Part_Size = 64 * 1024;

    HtmlPage(const PartWriter* take, std::size_t whole_size) : take_(take)
    {
        text.reserve(take_ ? Part_Size + Part_Size / 4 : whole_size);
    }

    std::string text;

    // The point after a whole element, where a part may end.
    void may_cut()
    {
        if (take_ && text.size() >= Part_Size) hand_on();
    }
    // False when the taker refused a part; nothing more is made after that.
    bool going() const { return ok_; }
    bool finish()
    {
        hand_on();
        return ok_;
    }
    std::string whole() { return as_valid_utf8(std::move(text)); }

private:
    void hand_on()
    {
        if (ok_ && !text.empty()) ok_ = is_valid_utf8(text) ? (*take_)(text) : (*take_)(utf8_encode(utf8_decode(text)));
        text.clear();
    }

    const PartWriter* take_;
    bool ok_ = true;
};

void html_table(HtmlPage& page, const ReportTable& table, std::string_view table_class = {})
{
    std::string& out = page.text;
    if (!table.title.empty()) append_html(out, "<h3>", table.title, "</h3>\n");
    out += table_class.empty() ? std::string("<table>") : "<table class=\"" + std::string(table_class) + "\">";
    out += "\n<thead><tr>";
    for (const std::string& header : table.headers) append_html(out, "<th>", header, "</th>");
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        out += "<tr>";
        for (const std::string& cell : row) append_html(out, "<td>", cell, "</td>");
        out += "</tr>\n";
        page.may_cut();
        if (!page.going()) return;
    }
    out += "</tbody></table>\n";
}

void append_markdown(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '<' || c == '[' || c == ']') out += '\\';
        if (c == '\n' || c == '\r') {
            out += ' ';
            continue;
        }
        out += c;
    }
}

std::string markdown_escape(std::string_view text)
{
    std::string out;
    append_markdown(out, text);
    return out;
}

void markdown_table(std::string& out, const std::vector<std::string>& headers,
                    const std::vector<std::vector<std::string>>& rows)
{
    out += "|";
    for (const std::string& header : headers) {
        out += ' ';
        append_markdown(out, header);
        out += " |";
    }
    out += "\n|";
    for (std::size_t i = 0; i < headers.size(); ++i) out += " --- |";
    out += "\n";
    for (const auto& row : rows) {
        out += "|";
        for (const std::string& cell : row) {
            out += ' ';
            append_markdown(out, cell);
            out += " |";
        }
        out += "\n";
    }
    out += "\n";
}

// About the bytes a page of the report takes, so that it is allocated once: the texts, and the markup
// around each of them.
std::size_t report_size(const Report& report)
{
    constexpr std::size_t markup = 24;
    std::size_t size = 2048 + report.title.size() * 2;
    const auto add_facts = [&](const std::vector<ReportFact>& facts) {
        for (const ReportFact& fact : facts) size += fact.label.size() + fact.value.size() + 2 * markup;
    };
    add_facts(report.heading);
    const auto add_section = [&](const ReportSection& section) {
        size += section.title.size() + markup;
        add_facts(section.facts);
        for (const std::string& paragraph : section.paragraphs) size += paragraph.size() + markup;
        for (const ReportTable& table : section.tables) {
            size += table.title.size() + 4 * markup;
            for (const std::string& header : table.headers) size += header.size() + markup;
            for (const auto& row : table.rows) {
                size += markup;
                for (const std::string& cell : row) size += cell.size() + markup / 2;
            }
        }
    };
    for (const ReportSection& section : report.sections) add_section(section);
    add_section(report.sign_off);
    return size + size / 8;
}

void make_html(HtmlPage& page, const Report& report)
{
    std::string& out = page.text;
    // A language we can't name is better left unsaid than misnamed.
    out += "<!DOCTYPE html>\n";
    out += report.language.empty() ? "<html>" : "<html lang=\"" + html_escape(report.language) + "\">";
    out += "\n<head>\n<meta charset=\"utf-8\">\n<title>" + html_escape(report.title) + "</title>\n<style>" +
           std::string(Html_Style) + "</style>\n</head>\n<body>\n<h1>" + html_escape(report.title) + "</h1>\n";
    html_facts(out, report.heading);
    const auto section_html = [&](const ReportSection& section, std::string_view table_class) {
        append_html(out, "<h2>", section.title, "</h2>\n");
        html_facts(out, section.facts);
        for (const std::string& paragraph : section.paragraphs) {
            append_html(out, "<p>", paragraph, "</p>\n");
            page.may_cut();
        }
        for (const ReportTable& table : section.tables) html_table(page, table, table_class);
    };
    for (const ReportSection& section : report.sections) {
        if (!page.going()) return;
        section_html(section, {});
    }
    if (!report.sign_off.title.empty()) section_html(report.sign_off, "sign-off");
    out += "</body>\n</html>\n";
}

}  // namespace

std::string report_html(const Report& report)
{
    HtmlPage page(nullptr, report_size(report));
    make_html(page, report);
    // Declared UTF-8: whatever bytes the files held, the page is.
    return page.whole();
}

bool report_html_in_parts(const Report& report, const PartWriter& take)
{
    HtmlPage page(&take, 0);
    make_html(page, report);
    return page.finish();
}

std::string report_markdown(const Report& report)
{
    std::string out = "# " + markdown_escape(report.title) + "\n\n";
    out.reserve(report_size(report));
    std::vector<ReportSection> sections = report.sections;
    if (!report.heading.empty()) {
        std::vector<std::vector<std::string>> rows;
        for (const ReportFact& fact : report.heading) rows.push_back({fact.label, fact.value});
        markdown_table(out, {"", ""}, rows);
    }
    if (!report.sign_off.title.empty()) sections.push_back(report.sign_off);
    for (const ReportSection& section : sections) {
        out += "## " + markdown_escape(section.title) + "\n\n";
        if (!section.facts.empty()) {
            std::vector<std::vector<std::string>> rows;
            for (const ReportFact& fact : section.facts) rows.push_back({fact.label, fact.value});
            markdown_table(out, {"", ""}, rows);
        }
        for (const std::string& paragraph : section.paragraphs) out += "- " + markdown_escape(paragraph) + "\n";
        if (!section.paragraphs.empty()) out += "\n";
        for (const ReportTable& table : section.tables) {
            if (!table.title.empty()) out += "### " + markdown_escape(table.title) + "\n\n";
            markdown_table(out, table.headers, table.rows);
        }
    }
    return as_valid_utf8(std::move(out));
}
