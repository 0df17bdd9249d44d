#pragma once

#include "chart/model/chart_model.h"
#include "core/measurement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wirevane::chart {

// What the chart holds, as readings again, one at a time and oldest first (readings of the same
// time in the order of their series, each series' in the order they came), so that saving a full
// chart holds one reading at a time rather than a copy of them all. The displayed text is not
// kept per point; it is rebuilt from the mode, the value and the unit. The model must not change
// while its readings are read.
class HeldReadings {
public:
    explicit HeldReadings(const ChartModel& model);

    // The next reading into m, whose strings are reused; false once every reading was given.
    bool Next(Measurement& m);
    uint64_t total() const { return m_total; }

private:
    const ChartModel& m_model;
    std::vector<std::size_t> m_next; // per series, the index of its next point
    uint64_t m_total = 0;
};

} // namespace wirevane::chart
