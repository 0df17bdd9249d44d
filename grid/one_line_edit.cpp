#include "grid/one_line_edit.h"

#include <QLineEdit>
#include <utility>

namespace wirevane {

namespace {

qsizetype FirstLineBreak(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('\r') || text.at(at) == QLatin1Char('\n'))
            return at;
    }
    return -1;
}

// The piece a change put in lies between what it kept of the text at either end; a piece with a
// line break is cut there.
void KeepFirstLineOfPiece(QLineEdit& edit, const QString& previous, const QString& text)
{
    if (FirstLineBreak(text) < 0)
        return;
    qsizetype head = 0;
    while (head < previous.size() && head < text.size() && previous.at(head) == text.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < previous.size() - head && tail < text.size() - head &&
           previous.at(previous.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    const QString piece = text.mid(head, text.size() - head - tail);
    const qsizetype cut = FirstLineBreak(piece);
    if (cut < 0)
        return;
    edit.setText(text.left(head) + piece.left(cut) + text.right(tail));
    edit.setCursorPosition(int(head + cut));
}

} // namespace

// What such a box holds is saved as one line of a settings file, which turns a line break into a
// blank: a row would send a line break until the next save and a blank after it. A paste is
// taken up to its first line break, so the box, the row and the file hold the same text.
void KeepOneLine(QLineEdit& edit)
{
    QObject::connect(&edit, &QLineEdit::textChanged, &edit,
                     [&edit, before = edit.text()](const QString& text) mutable {
                         KeepFirstLineOfPiece(edit, std::exchange(before, text), text);
                     });
}

} // namespace wirevane
