// Opening the HTML profile editor on a profile with a long head text, timed from making the
// window through its first paint: the head field takes the text and lays out what it shows.
// The same bytes come in three shapes: one unbroken line (no blank, no line break), one line of
// words (a blank every 40 bytes, no line break), and lines of 80 bytes. The bar: one long line
// costs no more than the same bytes with line breaks.
//
// Sizes are 100 KB, 500 KB and 1 MB, the largest head text a profile file can hold.

#include <memory>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench_calendar.h"
#include "bench_report.h"
#include "settings/html_profile_editor.h"
#include "settings/html_profile_editor_head_field.h"

namespace {

enum Shape { kUnbroken, kWords, kLines };

std::string headText(std::size_t bytes, Shape shape)
{
    const std::string markup = "<metanamecontentcharsetutf8>";
    std::string text;
    text.reserve(bytes + markup.size());
    while (text.size() < bytes)
        text += markup;
    text.resize(bytes);
    // The same bytes, every 40th a blank or every 80th a line break.
    for (std::size_t i = 1; i <= bytes; ++i) {
        if (shape == kWords && i % 40 == 0)
            text[i - 1] = ' ';
        else if (shape == kLines && i % 80 == 0)
            text[i - 1] = '\r';
    }
    return text;
}

void openEditor(benchmark::State& state, Shape shape)
{
    HTMLOptionsDictionary profiles;
    auto profile = std::make_shared<HTMLExportOpts>();
    profile->headTag = headText(static_cast<std::size_t>(state.range(0)) * 1024, shape);
    profiles.setValue("0", profile);
    for (auto _ : state) {
        HTMLcustom& editor = HTMLcustom::show(profiles, {});
        editor.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        // An editor that did not take the whole head text timed something else.
        const bool shown = editor.headField->headText().size() == static_cast<qsizetype>(profile->headTag.size());
        delete &editor;
        if (!shown) {
            couldNotMeasure(state, "the head field does not hold the head text");
            break;
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 1024);
}

void BM_OpenEditorUnbrokenLine(benchmark::State& state) { openEditor(state, kUnbroken); }
void BM_OpenEditorLineOfWords(benchmark::State& state) { openEditor(state, kWords); }
void BM_OpenEditorLines(benchmark::State& state) { openEditor(state, kLines); }

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(500)->Arg(1024)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_OpenEditorLines)->Apply(sizes);
BENCHMARK(BM_OpenEditorLineOfWords)->Apply(sizes);
BENCHMARK(BM_OpenEditorUnbrokenLine)->Apply(sizes);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, std::make_unique<NoDialogs>(), [] {});
}
