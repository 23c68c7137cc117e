// The report of the largest configuration as PDF against the same report as HTML, each with the model
// it is made from: what "Export Report..." does off the window thread. Also the PDF of a table whose
// cells are far longer than any the editors write (a hand-made file), where the time must stay linear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "maximal_configuration.h"
#include "offscreen_app.h"
#include "report/report.h"
#include "report/report_pdf.h"

namespace {

Loaded<Report> maximal_report()
{
    Language lang;
    Default_Language_Table(lang);
    return make_report(Maximal_Configuration::get().folder(), ReportOptions{&lang, "-"});
}

void BM_Report_Html_Of_Maximal_Configuration(benchmark::State& state)
{
    for (auto _ : state) {
        const Loaded<Report> report = maximal_report();
        if (!report) state.SkipWithError("report");
        const std::string html = report_html(report.value);
        benchmark::DoNotOptimize(html.data());
    }
}
BENCHMARK(BM_Report_Html_Of_Maximal_Configuration)->Unit(benchmark::kMillisecond);

// Seconds of the fastest of `runs` calls.
template <class Work>
double fastest(int runs, Work work)
{
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Also reported: how many times the HTML of the same data (model and page) this takes.
void BM_Report_Pdf_Of_Maximal_Configuration(benchmark::State& state)
{
    offscreen_application();
    const double html = fastest(5, [] { benchmark::DoNotOptimize(report_html(maximal_report().value).data()); });
    double pdf_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Loaded<Report> report = maximal_report();
        if (!report) state.SkipWithError("report");
        const Loaded<std::string> pdf = report_pdf(report.value, PaperSize::a4);
        if (!pdf) state.SkipWithError(pdf.error.c_str());
        benchmark::DoNotOptimize(pdf.value.data());
        pdf_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_html"] = pdf_seconds / static_cast<double>(state.iterations()) / html;
}
BENCHMARK(BM_Report_Pdf_Of_Maximal_Configuration)->Unit(benchmark::kMillisecond);

// 100 rows of four cells of `range(0)` characters: words of seven letters, as text wraps.
void BM_Report_Pdf_Of_Long_Cells(benchmark::State& state)
{
    offscreen_application();
    std::string cell;
    while (cell.size() < static_cast<std::size_t>(state.range(0))) cell += "abcdefg ";
    cell.resize(static_cast<std::size_t>(state.range(0)));
    Report report{"long cells", {ReportSection{"Table", {}, {}, {ReportTable{"", {"A", "B", "C", "D"}, {}}}}}};
    for (int r = 0; r < 100; ++r) report.sections[0].tables[0].rows.push_back({cell, cell, cell, cell});
    for (auto _ : state) {
        const Loaded<std::string> pdf = report_pdf(report, PaperSize::a4);
        if (!pdf) state.SkipWithError(pdf.error.c_str());
        benchmark::DoNotOptimize(pdf.value.data());
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Report_Pdf_Of_Long_Cells)->Arg(100)->Arg(3000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
