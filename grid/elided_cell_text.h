#pragma once

#include <QFontMetrics>
#include <QString>

namespace wirevane {

// The text as a label of the given width shows it: whole when it fits, else its beginning and an
// ellipsis.
QString ElidedCellText(const QFontMetrics& metrics, const QString& text, int width);

} // namespace wirevane
