#include "chart/model/held_readings.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace wirevane::chart {

namespace {

void SetReadingText(std::string& text, MeasureMode mode, double value, const std::string& unit)
{
    text = mode == MeasureMode::Ac ? "AC " : mode == MeasureMode::Dc ? "DC " : "";
    if (std::isnan(value)) {
        text += "OL";
    } else {
        // Ten significant digits, as the meter's and the line's readings never carry more.
        char number[32];
        const auto written =
            std::to_chars(number, number + sizeof number, value, std::chars_format::general, 10);
        text.append(number, written.ptr);
    }
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
}

} // namespace

HeldReadings::HeldReadings(const ChartModel& model)
    : m_model(model), m_next(model.series().size(), 0)
{
    for (const auto& series : model.series())
        m_total += series->ring.size();
}

bool HeldReadings::Next(Measurement& m)
{
    const auto& series = m_model.series();
    std::size_t oldest = series.size();
    for (std::size_t s = 0; s < series.size(); ++s) {
        if (m_next[s] == series[s]->ring.size())
            continue;
        if (oldest == series.size() ||
            series[s]->ring[m_next[s]].timeMs < series[oldest]->ring[m_next[oldest]].timeMs)
            oldest = s;
    }
    if (oldest == series.size())
        return false;
    const ChartSeries& from = *series[oldest];
    const ChartPoint& point = from.ring[m_next[oldest]++];
    m.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(point.timeMs));
    m.series = from.name;
    m.value.reset();
    if (!std::isnan(point.value))
        m.value = point.value;
    m.unit = from.unit;
    m.mode = from.mode;
    SetReadingText(m.reading, from.mode, point.value, from.unit);
    return true;
}

} // namespace wirevane::chart
