#pragma once

#include "core/measurement.h"
#include "terminal/traffic/log_file.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace wirevane {

// Readings as CSV that spreadsheet programs on both systems read: UTF-8 with no byte-order mark,
// CR LF line ends, one reading a line:
//   time,elapsed_s,series,value,unit,mode,reading
//   2026-12-08T19:32:24.123+09:00,0.000,meter,-0.01234,V,AC,AC -12.34 mV
// time in local time with milliseconds and the UTC offset; elapsed_s since the first reading;
// value in SI base units, empty for over-range; text fields quoted where CSV requires it.
std::string CsvHeaderLine();
std::string CsvLine(const Measurement& m, std::chrono::system_clock::time_point first);

// The lines of readings that come in time order, counted from the first: the local time of a
// second is worked out once for all the readings in it, which a save of millions of readings
// spends most of its time on otherwise.
class CsvLines {
public:
    explicit CsvLines(std::chrono::system_clock::time_point first) : m_first(first) {}
    // Adds the reading's line to the text.
    void Append(std::string& text, const Measurement& m);

private:
    std::chrono::system_clock::time_point m_first;
    std::optional<long long> m_second; // of the two texts below
    std::string m_secondText;          // "2026-12-08T19:32:24"
    std::string m_offsetText;          // "+09:00"
};

// Writes each reading as it comes, gathered and flushed as the traffic log is: the owner calls
// FlushIfDue at least every LogFile::kFlushInterval, so a killed program loses at most about
// twice that. The first write error closes the file; failure() says why.
class CsvRecorder : public MeasurementSink {
public:
    // Creates or replaces the file and writes the header. The file is made as saved files are:
    // a device, a FIFO or a link that names nothing is refused, and left as it was. An error
    // text, empty on success.
    std::u16string Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    void AddMeasurement(const Measurement& m) override;
    void FlushIfDue(LogFile::Clock::time_point now = LogFile::Clock::now());

    const std::optional<platform::FileError>& failure() const { return m_file.failure(); }

private:
    LogFile m_file;
    std::optional<CsvLines> m_lines;
    std::string m_line;
};

// Gives the readings to save one at a time, in their order, into m; false when there are no more.
using ReadingSource = std::function<bool(Measurement& m)>;
// Told how many readings are saved so far, every CsvSaveProgressStep of them; false gives the
// save up, and the file stays as it was.
using CsvSaveProgress = std::function<bool(uint64_t saved)>;
inline constexpr uint64_t kCsvSaveProgressStep = 16384;

// Saves readings as a file that replaces the old one whole, elapsed_s counted from the first of
// them, with the same file rules as CsvRecorder::Open. The text goes out in pieces, so readings
// of any number cost no more memory than a piece. An error text, empty on success.
std::u16string SaveCsv(const std::filesystem::path& path, const ReadingSource& next,
                       const CsvSaveProgress& progress = {});

} // namespace wirevane
