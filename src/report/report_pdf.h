#pragma once
// The report as PDF, laid out by Qt's text document and PDF writer (library velmarion_report_pdf).
// The header is Qt-free so that the command-line tool can include it.
#include <string>

#include "common/result.h"
#include "report/report.h"

enum class PaperSize { a4, letter };

// The PDF's bytes: landscape pages of `paper`, numbered at the foot, every table's header row repeated
// on each page it runs onto. Needs a Qt GUI application; when there is none (the command-line tool) one
// is made on the offscreen platform for the call. Fails only when Qt cannot lay the pages out.
Loaded<std::string> report_pdf(const Report& report, PaperSize paper);
