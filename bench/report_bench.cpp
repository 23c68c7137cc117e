// The commissioning report of the largest configuration: the model (every file read, the analysis, the
// image and the EDS identity) and its HTML and Markdown, what "Export Report..." does off the window thread.
#include <benchmark/benchmark.h>

#include "lang/language.h"
#include "maximal_configuration.h"
#include "report/report.h"

namespace {

void BM_Make_Report(benchmark::State& state)
{
    Language lang;
    Default_Language_Table(lang);
    for (auto _ : state) {
        const Loaded<Report> report = make_report(Maximal_Configuration::get().folder(), ReportOptions{&lang, "-"});
        if (!report) state.SkipWithError("report");
        benchmark::DoNotOptimize(report.value.sections.data());
    }
}
BENCHMARK(BM_Make_Report)->Unit(benchmark::kMillisecond);

void BM_Report_Html_And_Markdown(benchmark::State& state)
{
    Language lang;
    Default_Language_Table(lang);
    const Loaded<Report> report = make_report(Maximal_Configuration::get().folder(), ReportOptions{&lang, "-"});
    if (!report) state.SkipWithError("report");
    for (auto _ : state) {
        const std::string html = report_html(report.value);
        const std::string markdown = report_markdown(report.value);
        benchmark::DoNotOptimize(html.data());
        benchmark::DoNotOptimize(markdown.data());
    }
}
BENCHMARK(BM_Report_Html_And_Markdown)->Unit(benchmark::kMillisecond);

// What `velmarion-cli report --format html` does in its process: the model, then the page.
void BM_Report_Html_Command(benchmark::State& state)
{
    Language lang;
    Default_Language_Table(lang);
    for (auto _ : state) {
        const Loaded<Report> report = make_report(Maximal_Configuration::get().folder(), ReportOptions{&lang, "-"});
        if (!report) state.SkipWithError("report");
        const std::string html = report_html(report.value);
        benchmark::DoNotOptimize(html.data());
    }
}
BENCHMARK(BM_Report_Html_Command)->Unit(benchmark::kMillisecond);

}  // namespace
