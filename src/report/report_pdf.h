#pragma once
// The report as PDF, drawn with Qt's PDF writer in a module of its own (velmarion_pdf_module, built with
// the windows), loaded on the first call. The header is Qt-free so that the command-line tool can include it.
#include <cstddef>
#include <functional>
#include <string>

#include "common/result.h"
#include "report/report.h"

enum class PaperSize { a4, letter };

// Told after each row is drawn, with the rows drawn so far and the rows in all (table rows, facts and
// paragraphs); returning false stops the drawing, and the result is then the error Pdf_Cancelled.
using PdfProgress = std::function<bool(std::size_t done, std::size_t total)>;
inline constexpr const char* Pdf_Cancelled = "cancelled";

// The characters of one cell or paragraph that the PDF shows; a longer text is cut there and ends in
// Pdf_Cut_Mark. So is a cell that would not fit on one page. The HTML and Markdown keep every character.
inline constexpr std::size_t Pdf_Cell_Limit = 1000;
inline constexpr const char* Pdf_Cut_Mark = " [\u2026]";
// The text as the PDF shows it: at most Pdf_Cell_Limit characters (UTF-8 code points), then the mark.
std::string pdf_cell_text(const std::string& text);

// The PDF's bytes: landscape pages of `paper`, numbered at the foot, every table's header row repeated
// on each page it runs onto. The time grows with the report's size, not faster. Needs a Qt GUI
// application, which may run on another thread; when there is none (the command-line tool) one is made
// on the offscreen platform for the call. Fails when Qt cannot lay the pages out, `progress` stops
// or the module cannot be loaded (the error names its file).
Loaded<std::string> report_pdf(const Report& report, PaperSize paper, const PdfProgress& progress = {});
