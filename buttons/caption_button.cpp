#include "buttons/caption_button.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace wirevane {

namespace {

constexpr QChar kEllipsis = QChar(0x2026);

// No tooltip is wider than a screen, and this many characters are wider than any.
constexpr qsizetype kToolTipLength = 4096;

// The first characters of a text, a surrogate pair kept whole.
QString Beginning(const QString& text, qsizetype length)
{
    if (length >= text.size())
        return text;
    return text.left(text.at(length - 1).isHighSurrogate() ? length + 1 : length);
}

} // namespace

CaptionButton::CaptionButton(QWidget* parent) : QPushButton(parent) {}

void CaptionButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    ShowCaption();
    updateGeometry();
}

QSize CaptionButton::sizeHint() const
{
    // As wide as the caption's first letter and the ellipsis: the layout gives the rest.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = m_caption.left(1) + kEllipsis;
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
}

QSize CaptionButton::minimumSizeHint() const
{
    return sizeHint();
}

void CaptionButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    ShowCaption();
}

void CaptionButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ShowCaption();
}

void CaptionButton::ShowCaption()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // A button file may give a caption megabytes, and eliding lays out all of the text it is
    // given. Every character that shows takes at least a pixel, so a beginning of one character
    // more than the room has pixels elides as the whole caption does.
    const QString shown =
        fontMetrics().elidedText(Beginning(m_caption, std::max(room, 0) + 1), Qt::ElideRight, room);
    setText(shown);
    setToolTip(shown == m_caption ? QString() : Beginning(m_caption, kToolTipLength));
}

} // namespace wirevane
