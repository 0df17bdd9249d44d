#include "chart/chart_window.h"
#include "chart/model/held_readings.h"
#include "platform/same_file.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <algorithm>

namespace wirevane {

namespace {

// A save shorter than this shows no progress dialog.
constexpr int kSaveProgressAfterMs = 400;

const QString kCsvFilter = QStringLiteral("CSV (*.csv);;All Files (*)");

std::filesystem::path AskForCsv(QWidget* parent, const QString& title,
                                const std::filesystem::path& folder)
{
    QFileDialog dialog(parent, title, QString::fromStdU16String(folder.u16string()), kCsvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return std::filesystem::path(dialog.selectedFiles().front().toStdU16String());
}

void ShowFailure(QWidget* parent, const std::filesystem::path& path, const std::u16string& error)
{
    QMessageBox::critical(parent, parent->windowTitle(),
                          QStringLiteral("%1\n%2").arg(QString::fromStdU16String(path.u16string()),
                                                       QString::fromStdU16String(error)));
}

} // namespace

std::u16string ChartWindow::RecordingRefusal(const std::filesystem::path& file) const
{
    if (!m_recorder.IsOpen() || !platform::SameFile(file, m_csvPath))
        return {};
    return tr("CSV を記録中のファイルです。記録を停止してから選んでください。").toStdU16String();
}

std::u16string ChartWindow::StartCsv(const std::filesystem::path& path)
{
    if (std::u16string why = fileInUse(path); !why.empty())
        return why;
    StopCsv();
    std::u16string error = m_recorder.Open(path);
    if (error.empty()) {
        m_csvPath = path;
        m_csvFlush.start();
    }
    ShowCsvState();
    return error;
}

void ChartWindow::StopCsv()
{
    m_csvFlush.stop();
    if (!m_recorder.IsOpen())
        return;
    m_recorder.Close();
    ShowCsvState();
}

void ChartWindow::FlushCsv()
{
    m_recorder.FlushIfDue();
    if (!m_recorder.failure())
        return;
    const QString why = QString::fromStdString(m_recorder.failure()->message);
    StopCsv();
    m_csvPane->setText(
        tr("CSV 記録停止: %1: %2").arg(QString::fromStdU16String(m_csvPath.u16string()), why));
}

std::u16string ChartWindow::SaveCsvTo(const std::filesystem::path& path,
                                      const CsvSaveProgress& progress)
{
    // The save puts a new file in the old one's place, and the recording would go on writing
    // into the old one, gone from the folder, losing all it wrote from then on.
    if (std::u16string why = RecordingRefusal(path); !why.empty())
        return why;
    if (std::u16string why = fileInUse(path); !why.empty())
        return why;
    chart::HeldReadings held(m_model);
    m_saving = true;
    const std::u16string error = SaveCsv(
        path, [&held](Measurement& m) { return held.Next(m); }, progress);
    m_saving = false;
    std::vector<Measurement> heldBack;
    heldBack.swap(m_heldBack);
    for (const Measurement& m : heldBack)
        TakeIntoChart(m);
    return error;
}

void ChartWindow::StartCsvFrom(QWidget* dialogParent)
{
    const std::filesystem::path path = AskForCsv(dialogParent, tr("CSV 記録開始"), m_filesFolder());
    if (path.empty())
        return;
    const std::u16string error = StartCsv(path);
    if (!error.empty())
        ShowFailure(dialogParent, path, error);
}

void ChartWindow::SaveCsvFrom(QWidget* dialogParent)
{
    const std::filesystem::path path = AskForCsv(dialogParent, tr("CSV に保存"), m_filesFolder());
    if (path.empty())
        return;
    // A chart of many full series takes seconds to save; the dialog shows how far it is and
    // lets the user give up, and the window goes on taking readings meanwhile.
    const uint64_t total = chart::HeldReadings(m_model).total();
    QProgressDialog progress(tr("CSV に保存しています..."), tr("キャンセル"), 0, 1000,
                             dialogParent);
    progress.setWindowTitle(tr("CSV に保存"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kSaveProgressAfterMs);
    const std::u16string error = SaveCsvTo(path, [&](uint64_t saved) {
        progress.setValue(static_cast<int>(saved * 1000 / std::max<uint64_t>(total, 1)));
        return !progress.wasCanceled();
    });
    const bool cancelled = progress.wasCanceled();
    progress.reset();
    if (!error.empty() && !cancelled)
        ShowFailure(dialogParent, path, error);
}

void ChartWindow::ShowCsvState()
{
    const bool recording = m_recorder.IsOpen();
    m_startCsv->setEnabled(!recording);
    m_stopCsv->setEnabled(recording);
    m_csvPane->setText(
        recording ? tr("CSV 記録中: %1").arg(QString::fromStdU16String(m_csvPath.u16string()))
                  : QString());
}

} // namespace wirevane
