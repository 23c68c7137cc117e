/*
 * Shortens long texts for the PDF and hands the drawing to a separately loaded module, whose load
 * error becomes the result.
 */
#include "report/report_pdf.h"

#include "common/module_loader.h"
#include "report/report_pdf_module.h"

std::string pdf_cell_text(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        // Counting before the increment lets exactly 1000 characters pass whole; the 1001st one's
        // first byte is the cut, so no UTF-8 sequence is split.
        if (characters++ == Pdf_Cell_Limit) return text.substr(0, at) + Pdf_Cut_Mark;
    }
    return text;
}

Loaded<std::string> report_pdf(const Report& report, PaperSize paper, const PdfProgress& progress)
{
    const Loaded<const ReportPdfModule*>& module = module_table<ReportPdfModule>(Report_Pdf_Module_File);
    if (!module) return {{}, module.error};
    return module.value->write(report, paper, progress);
}
