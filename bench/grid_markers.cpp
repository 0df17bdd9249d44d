#include "core/run_state.h"
#include "core/send_table.h"
#include "grid/send_table_columns.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using wirevane::CGridListCtrlGroups;
using wirevane::RowImage;
using wirevane::RunState;
using wirevane::SendTable;

// The send table's grid, its columns set up before the table takes it.
struct TableGrid {
    TableGrid() { wirevane::SetUpSendTableColumns(grid); }
    CGridListCtrlGroups grid;
};

// The grid with its 100 rows × 7 cells filled, as start-up leaves it.
struct FilledTable : TableGrid {
    FilledTable() { table.FillAtStartup(); }
    void Show()
    {
        grid.resize(620, 560);
        grid.show();
        QApplication::processEvents();
    }
    RunState run;
    SendTable table{grid, run};
};

// Building the send table's grid and filling its rows, as start-up does.
void BM_FillTable(benchmark::State& state)
{
    for (auto _ : state) {
        FilledTable filled;
        benchmark::DoNotOptimize(filled.grid.GetCellText(99, SendTable::kDelayColumn));
    }
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

// One run step's marking of a row: its marker and its status text, then the row repainted.
// With range(0) = 1 the whole visible list is repainted instead of the row alone.
void BM_MarkerUpdate(benchmark::State& state)
{
    FilledTable filled;
    filled.Show();
    CGridListCtrlGroups& grid = filled.grid;
    SendTable& table = filled.table;
    const bool wholeList = state.range(0) != 0;
    int step = 0;
    for (auto _ : state) {
        const int row = step % 20;
        const auto image = static_cast<RowImage>(1 + step % 4);
        table.SetRowImage(row, image);
        table.SetRowStatus(row, step % 2 ? u"送信する" : u" ");
        if (wholeList) {
            grid.viewport()->repaint();
        } else {
            const QRect cell = grid.Geometry().CellRect(row, SendTable::kNumberColumn);
            grid.viewport()->repaint(0, cell.top(), grid.viewport()->width(), cell.height());
        }
        ++step;
    }
}
BENCHMARK(BM_MarkerUpdate)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A paint of a row whose send data is range(0) characters, as a settings file may give it: the
// cell shows a beginning and an ellipsis, whatever the length.
void BM_PaintLongCell(benchmark::State& state)
{
    FilledTable filled;
    CGridListCtrlGroups& grid = filled.grid;
    grid.SetCellText(0, SendTable::kDataColumn,
                     std::u16string(static_cast<std::size_t>(state.range(0)), u'5'));
    filled.Show();
    const QRect cell = grid.Geometry().CellRect(0, SendTable::kDataColumn);
    for (auto _ : state)
        grid.viewport()->repaint(cell);
}
BENCHMARK(BM_PaintLongCell)->Arg(100)->Arg(8'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
