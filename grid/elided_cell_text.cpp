#include "grid/elided_cell_text.h"

#include <algorithm>

namespace wirevane {

// Eliding lays out all of the text it is given, and a cell may hold megabytes from a settings
// file; every paint of its row then kept the window busy for seconds. Every character that shows
// takes at least a pixel, so a beginning of one character more than the label has pixels is
// already too wide, and elides as the whole text does.
QString ElidedCellText(const QFontMetrics& metrics, const QString& text, int width)
{
    qsizetype length = std::max(width, 0) + 1;
    if (length >= text.size())
        return metrics.elidedText(text, Qt::ElideRight, width);
    if (text.at(length - 1).isHighSurrogate())
        ++length;
    return metrics.elidedText(text.left(length), Qt::ElideRight, width);
}

} // namespace wirevane
