#include "chart/model/decimation.h"

#include <algorithm>
#include <cmath>

namespace wirevane::chart {

int ColumnOf(int64_t timeMs, int64_t fromMs, int64_t toMs, int columns)
{
    const int64_t span = std::max<int64_t>(toMs - fromMs, 1);
    const int64_t column = (timeMs - fromMs) * columns / span;
    return static_cast<int>(std::clamp<int64_t>(column, 0, columns - 1));
}

namespace {

void Take(ColumnRange& column, const PointBlock& block)
{
    if (block.stats.count == 0)
        return;
    if (!column.any) {
        column = {true, block.stats.min, block.stats.max, block.first, block.stats.last};
        return;
    }
    column.min = std::min(column.min, block.stats.min);
    column.max = std::max(column.max, block.stats.max);
    column.last = block.stats.last;
}

} // namespace

Decimated Decimate(const SeriesRing& ring, int64_t fromMs, int64_t toMs, int columns)
{
    Decimated result;
    if (columns <= 0 || toMs < fromMs)
        return result;
    result.columns.resize(static_cast<std::size_t>(columns));
    const auto columnOf = [&](int64_t timeMs) {
        return static_cast<std::size_t>(ColumnOf(timeMs, fromMs, toMs, columns));
    };
    std::size_t i = ring.LowerBound(fromMs);
    while (i < ring.size()) {
        // Times never go backwards, so a block whose first and last points share a column has
        // all its points there.
        if (const PointBlock* block = ring.WholeBlockAt(i)) {
            const int64_t lastMs = ring[i + SeriesRing::kBlockPoints - 1].timeMs;
            const std::size_t column = columnOf(ring[i].timeMs);
            if (lastMs <= toMs && columnOf(lastMs) == column) {
                result.stats.Add(block->stats);
                Take(result.columns[column], *block);
                i += SeriesRing::kBlockPoints;
                continue;
            }
        }
        const ChartPoint& point = ring[i++];
        if (point.timeMs > toMs)
            break;
        PointBlock one;
        one.Add(point.value);
        result.stats.Add(one.stats);
        Take(result.columns[columnOf(point.timeMs)], one);
    }
    return result;
}

} // namespace wirevane::chart
