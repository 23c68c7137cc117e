#pragma once
// The table of velmarion_pdf_module, the module that holds the PDF writer over QtGui
// (common/module_loader.h). A change to the table or to a type it passes gives `interface` a new number.
#include <cstdint>

#include "report/report_pdf.h"

struct ReportPdfModule {
    static constexpr std::uint32_t interface = 1;
    Loaded<std::string> (*write)(const Report& report, PaperSize paper, const PdfProgress& progress);
};

inline constexpr const char* Report_Pdf_Module_File = "velmarion_pdf_module.so";
