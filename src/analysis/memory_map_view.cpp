/*
 * Paints the data area as a grid of coloured cells and lets a byte be picked with the mouse or the
 * keyboard. cell_rect and byte_at convert between byte numbers and pixels in opposite directions,
 * and painting, tooltips and input rely on them. The analysis and the language come in through
 * set_analysis as borrowed pointers; without an analysis the cells paint as free and no tooltip
 * shows. current_ is the byte that carries the focus frame, and a double-click or Enter reports a
 * byte through byte_activated.
 */
#include "analysis/memory_map_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <array>

#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {
constexpr int Bytes_Per_Line = 50;
constexpr int Cell = 12;
}  // namespace

MemoryMapView::MemoryMapView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

void MemoryMapView::set_analysis(const ConfigurationAnalysis* analysis, const Language* lang)
{
    analysis_ = analysis;
    lang_ = lang;
    update();
}

QSize MemoryMapView::sizeHint() const
{
    // Rounds up to whole lines: 2000 bytes at 50 a line give 40 lines, so 601 by 481 pixels. The
    // extra pixel holds the right and bottom outline, which drawRect puts one pixel outside its
    // rectangle.
    return {Bytes_Per_Line * Cell + 1, (Data_Area_Bytes + Bytes_Per_Line - 1) / Bytes_Per_Line * Cell + 1};
}

QRect MemoryMapView::cell_rect(int byte) const
{
    return {(byte % Bytes_Per_Line) * Cell, (byte / Bytes_Per_Line) * Cell, Cell, Cell};
}

int MemoryMapView::byte_at(QPoint point) const
{
    // Integer division rounds towards zero, so x = -5 would land in column 0 without this test.
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / Cell;
    const int byte = point.y() / Cell * Bytes_Per_Line + column;
    // Without the column test, a point right of the last column would count as a byte of the next
    // line.
    return column < Bytes_Per_Line && byte < Data_Area_Bytes ? byte : -1;
}

QColor MemoryMapView::state_colour(ByteState state)
{
    switch (state) {
    case ByteState::free: return QColor(0xF2, 0xF2, 0xF2);
    case ByteState::written: return QColor(0x7F, 0xB3, 0xF0);
    case ByteState::read: return QColor(0xA6, 0xDC, 0x9A);
    case ByteState::read_and_written: return QColor(0x3E, 0x9E, 0x6E);
    case ByteState::conflict: return QColor(0xE5, 0x48, 0x48);
    }
    return Qt::white;
}

void MemoryMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int byte = 0; byte < Data_Area_Bytes; ++byte) {
        const ByteState state = analysis_ ? analysis_->state_of(byte) : ByteState::free;
        painter.setBrush(state_colour(state));
        painter.drawRect(cell_rect(byte));
    }
    if (hasFocus()) {
        // Painted after the cells, since the neighbours drawn later would cover its edges.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell_rect(current_).adjusted(1, 1, -1, -1));
    }
}

bool MemoryMapView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !analysis_ || !lang_) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int byte = byte_at(help->pos());
    if (byte < 0) {
        QToolTip::hideText();
        return true;
    }
    const std::string parts[] = {std::to_string(byte)};
    QString text = to_qt(fill_placeholders(lang_->text(msg::byte_number), parts));
    // Indexed by the value of use.access, so the order here must follow that enumeration.
    static constexpr std::array<int, 3> access_words{msg::access_writes, msg::access_reads, msg::access_uses};
    for (const ByteUse& use : analysis_->uses_of(byte))
        text += QStringLiteral("\n") + to_qt(lang_->text(access_words[static_cast<std::size_t>(use.access)])) +
                QStringLiteral(": ") + to_qt(row_words(*lang_, use.row));
    QToolTip::showText(help->globalPos(), text, this, cell_rect(byte));
    return true;
}

void MemoryMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int byte = byte_at(event->position().toPoint());
    if (byte < 0) return;
    current_ = byte;
    update();
    emit byte_activated(byte);
}

void MemoryMapView::keyPressEvent(QKeyEvent* event)
{
    // Left from byte 50 goes to 49, the end of the line above, while Up from byte 30 gives -20 and
    // changes nothing.
    int next = current_;
    switch (event->key()) {
    case Qt::Key_Left: next -= 1; break;
    case Qt::Key_Right: next += 1; break;
    case Qt::Key_Up: next -= Bytes_Per_Line; break;
    case Qt::Key_Down: next += Bytes_Per_Line; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit byte_activated(current_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    if (next < 0 || next >= Data_Area_Bytes) return;
    current_ = next;
    update();
    if (analysis_ && lang_) {
        // A made-up tooltip event at the middle of the cell gives keyboard users the same text as
        // the pointer gets.
        QHelpEvent tip(QEvent::ToolTip, cell_rect(current_).center(), mapToGlobal(cell_rect(current_).center()));
        MemoryMapView::event(&tip);
    }
}
