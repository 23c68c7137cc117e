/*
 * Draws a block per PDO, a heading over eight boxes, and keeps one box as the current one for the
 * keyboard, the focus frame and the accessible description. The geometry methods build on each
 * other from the font's line height up to frame_rect and box_rect, and painting, hit testing and
 * tooltips share them, so a change of layout belongs there. set_frames has to be called again
 * whenever the borrowed vector changes, because the current frame and the widget's height are
 * adjusted there. Clicks and movement keys end in move_to, which repaints and emits current_moved;
 * a double-click or Enter emits frame_activated.
 */
#include "analysis/pdo_frames_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {
constexpr int Margin = 8;
constexpr int Gap = 4;  // between two boxes
constexpr int Frame_Bytes = 8;
constexpr int Min_Box_Width = 64;

// A box whose byte has a row at its other end, one whose byte has none, one past the Dimension.
const QColor Linked_Colour(0xFF, 0xFF, 0xFF);
const QColor Unlinked_Colour(0xFF, 0xE8, 0xB0);
const QColor Unused_Colour(0xE4, 0xE4, 0xE4);

// Tells which way the data flows: the other ends of a receive PDO's bytes are destinations, those
// of a transmit PDO's are sources.
bool is_receive(const PdoFrame& frame) { return frame.pdo.row.table == ProjectTable::pdo_receive; }

// 'TPDO COB-ID 0x185 "UPS uptime"'.
QString pdo_words(const PdoFrame& frame)
{
    QString words = to_qt(frame.pdo.what);
    if (!frame.pdo.mnemonic.empty()) words += QStringLiteral(" \"") + to_qt(frame.pdo.mnemonic) + QStringLiteral("\"");
    return words;
}

// `text` in at most two lines of `width`, broken between words where it can, the rest elided.
QString two_lines(const QString& text, const QFont& font, int width)
{
    // The layout serves only to find where the first line breaks; the remainder is cut to one line
    // by elidedText.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(width);
    layout.endLayout();
    const int cut = first.isValid() ? first.textLength() : 0;
    // Empty text yields no valid line and a cut of 0, and text that fits on one line has its cut
    // at the end; both go back unchanged.
    if (cut <= 0 || cut >= text.size()) return text;
    return text.left(cut).trimmed() + QLatin1Char('\n') +
           QFontMetrics(font).elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width);
}

// Takes the parts as a vector so that callers can pass a braced list.
QString filled(const Language& lang, int message, std::vector<std::string> parts)
{
    return to_qt(fill_placeholders(lang.text(message), parts));
}
}  // namespace

PdoFramesView::PdoFramesView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The background is filled before paintEvent runs, so the painting code need not clear the
    // space around the boxes.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    update_size();
}

void PdoFramesView::set_frames(const std::vector<PdoFrame>* frames, const Language* lang)
{
    frames_ = frames;
    lang_ = lang;
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order. With frame 5 current and a new list of three, frame 2 becomes current; the current
    // byte stays.
    current_frame_ = std::clamp(current_frame_, 0, std::max(frame_count() - 1, 0));
    if (lang_ && frame_count() > 0) setAccessibleDescription(tooltip_text(current_frame_, current_byte_));
    else setAccessibleDescription(QString());
    update_size();
    update();
}

int PdoFramesView::frame_count() const { return frames_ ? static_cast<int>(frames_->size()) : 0; }

int PdoFramesView::line_height() const { return fontMetrics().height(); }
int PdoFramesView::heading_height() const { return line_height() + 6; }
int PdoFramesView::box_height() const { return 3 * line_height() + 10; }  // the address, two of the label
// The last 12 pixels are the space under the boxes. They count for the spacing of the blocks but
// lie outside frame_rect, so a click there hits no frame.
int PdoFramesView::block_height() const { return heading_height() + box_height() + 12; }

int PdoFramesView::box_width() const
{
    // At a width of 800 this is (800 - 16 - 28) / 8 = 94 pixels, the remainder staying free on the
    // right. Below a width of 556 the boxes keep their 64 pixels.
    return std::max(Min_Box_Width, (width() - 2 * Margin - (Frame_Bytes - 1) * Gap) / Frame_Bytes);
}

QSize PdoFramesView::minimumSizeHint() const
{
    // Room for at least one block, so that the text shown when there are no PDOs has a place.
    const int height = std::max(frame_count(), 1) * block_height() + Margin;
    return {2 * Margin + Frame_Bytes * Min_Box_Width + (Frame_Bytes - 1) * Gap, height};
}

QSize PdoFramesView::sizeHint() const { return minimumSizeHint(); }

void PdoFramesView::update_size()
{
    // The height is the frames', whatever the width; the scroll area gives the width.
    setMinimumSize(minimumSizeHint());
    updateGeometry();
}

QRect PdoFramesView::frame_rect(int frame) const
{
    return {Margin, Margin + frame * block_height(), Frame_Bytes * box_width() + (Frame_Bytes - 1) * Gap,
            heading_height() + box_height()};
}

QRect PdoFramesView::box_rect(int frame, int byte) const
{
    const QRect block = frame_rect(frame);
    return {block.left() + byte * (box_width() + Gap), block.top() + heading_height(), box_width(), box_height()};
}

std::pair<int, int> PdoFramesView::place_at(QPoint point) const
{
    // Turned away before the division, which could otherwise give a negative frame; the tests
    // below only check the upper end.
    if (point.y() < Margin) return {-1, -1};
    const int frame = (point.y() - Margin) / block_height();
    if (frame >= frame_count() || !frame_rect(frame).contains(point)) return {-1, -1};
    for (int byte = 0; byte < Frame_Bytes; ++byte)
        if (box_rect(frame, byte).contains(point)) return {frame, byte};
    // Inside the block but in no box: over the heading or in a gap between two boxes. Callers
    // treat both as the frame without a byte.
    return {frame, -1};
}

QString PdoFramesView::tooltip_text(int frame, int byte) const
{
    if (!lang_ || frame < 0 || frame >= frame_count() || byte >= Frame_Bytes) return {};
    const PdoFrame& f = (*frames_)[static_cast<std::size_t>(frame)];
    // A negative byte must be handled before f.bytes is indexed.
    if (byte < 0) return to_qt(row_words(*lang_, f.pdo.row)) + QStringLiteral(": ") + pdo_words(f);
    const FrameByte& b = f.bytes[static_cast<std::size_t>(byte)];
    const std::string place = std::to_string(byte);
    const std::string pdo = from_qt(pdo_words(f));
    // A negative address marks a byte that the PDO does not use; its other ends are not looked at,
    // here or in paint_box.
    if (b.address < 0) return filled(*lang_, msg::frame_byte_unused, {place, pdo, std::to_string(f.pdo.last_place)});
    QString text = filled(*lang_, msg::frame_byte, {place, pdo, std::to_string(b.address)});
    for (const WiringEnd& other : b.others)
        text += QStringLiteral("\n") +
                filled(*lang_, is_receive(f) ? msg::wiring_destination : msg::wiring_source, {wiring_end_text(other)});
    // Says in words what the colour of an unlinked box shows.
    if (b.others.empty())
        text += QStringLiteral("\n") +
                to_qt(lang_->text(is_receive(f) ? msg::frame_byte_no_destination : msg::frame_byte_no_source));
    return text;
}

void PdoFramesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (frame_count() == 0) {
        if (lang_) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin), Qt::AlignLeft | Qt::AlignTop,
                             to_qt(lang_->text(msg::no_pdos)));
        }
        return;
    }
    // Only the frames in the area to paint: a full configuration has a few hundred.
    const int first = std::max(0, (event->rect().top() - Margin) / block_height());
    // With blocks 92 pixels high, an area from y = 200 to 400 gives (200 - 8) / 92 = 2 and (400 -
    // 8) / 92 = 4, so frames 2 to 4 are painted.
    const int last = std::min(frame_count() - 1, (event->rect().bottom() - Margin) / block_height());
    for (int frame = first; frame <= last; ++frame) paint_frame(painter, frame);
}

void PdoFramesView::paint_frame(QPainter& painter, int frame) const
{
    const PdoFrame& f = (*frames_)[static_cast<std::size_t>(frame)];
    const QRect block = frame_rect(frame);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    // The painter's font metrics are those of the bold font set above; measuring with the plain
    // font could let the heading run past its rectangle.
    const QRect heading(block.left(), block.top(), block.width(), heading_height());
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(pdo_words(f), Qt::ElideRight, heading.width()));
    // paint_box draws the byte's place with whatever font is set, so the plain one has to be back
    // before the boxes.
    painter.setFont(font());
    for (int byte = 0; byte < Frame_Bytes; ++byte) paint_box(painter, f, byte, box_rect(frame, byte));
    if (hasFocus() && frame == current_frame_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box_rect(frame, current_byte_).adjusted(1, 1, -1, -1));
    }
}

void PdoFramesView::paint_box(QPainter& painter, const PdoFrame& frame, int byte, QRect box) const
{
    const FrameByte& b = frame.bytes[static_cast<std::size_t>(byte)];
    const bool used = b.address >= 0;
    painter.setPen(QPen(QColor(used ? 0x80 : 0xB8, used ? 0x80 : 0xB8, used ? 0x80 : 0xB8), 1,
                        used ? Qt::SolidLine : Qt::DotLine));
    painter.setBrush(!used ? Unused_Colour : b.others.empty() ? Unlinked_Colour : Linked_Colour);
    // drawRect puts its right and bottom outline one pixel outside the rectangle; taking a pixel
    // off keeps it within the box that place_at tests.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(4, 4, -4, -4);
    const QRect top(inner.left(), inner.top(), inner.width(), line_height());
    // The byte's place in the frame, small and grey, so that the data-area address stands out.
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, QString::number(byte));
    if (!used) return;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // Black rather than the palette's text colour, because the box fills are fixed light colours
    // whatever the palette.
    painter.setPen(QColor(Qt::black));
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, QString::number(b.address));
    painter.setFont(font());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The three lines of text
    // and the 4-pixel insets leave 2 pixels of the box height over.
    const QRect label(inner.left(), top.bottom() + 1, inner.width(), 2 * line_height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignTop, two_lines(to_qt(frame_byte_label(b)), font(), label.width()));
}

bool PdoFramesView::event(QEvent* event)
{
    // The base class hands the other events to the paint, mouse and key handlers, so they must
    // reach it.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const auto [frame, byte] = place_at(help->pos());
    if (frame < 0) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), tooltip_text(frame, byte), this,
                       byte < 0 ? frame_rect(frame) : box_rect(frame, byte));
    return true;
}

void PdoFramesView::mousePressEvent(QMouseEvent* event)
{
    const auto [frame, byte] = place_at(event->position().toPoint());
    // A click on a heading or in a gap picks the frame and keeps the byte, so current_byte_ never
    // becomes -1.
    if (frame >= 0) move_to(frame, byte < 0 ? current_byte_ : byte);
    QWidget::mousePressEvent(event);
}

void PdoFramesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto [frame, byte] = place_at(event->position().toPoint());
    if (frame < 0) return;
    // Moves first, so that whoever handles frame_activated finds this frame current.
    move_to(frame, byte < 0 ? current_byte_ : byte);
    emit frame_activated(frame);
}

void PdoFramesView::keyPressEvent(QKeyEvent* event)
{
    // Also protects the clamp below, whose upper bound would be -1 without frames.
    if (frame_count() == 0) return QWidget::keyPressEvent(event);
    // A page is what the parent shows, not this widget's full height: 600 pixels with blocks of 92
    // make 6 frames. At least 1, so that the page keys still move in a low window.
    const int page = std::max(1, (parentWidget() ? parentWidget()->height() : height()) / block_height());
    int frame = current_frame_;
    int byte = current_byte_;
    switch (event->key()) {
    case Qt::Key_Left: byte -= 1; break;
    case Qt::Key_Right: byte += 1; break;
    case Qt::Key_Up: frame -= 1; break;
    case Qt::Key_Down: frame += 1; break;
    case Qt::Key_PageUp: frame -= page; break;
    case Qt::Key_PageDown: frame += page; break;
    case Qt::Key_Home: frame = 0; break;
    case Qt::Key_End: frame = frame_count() - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit frame_activated(current_frame_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    // Steps past an edge stop there: Right on byte 7 stays in its frame, and a page of 6 up from
    // frame 2 ends at frame 0.
    move_to(std::clamp(frame, 0, frame_count() - 1), std::clamp(byte, 0, Frame_Bytes - 1));
    // The keyboard has no pointer to hover with: the box says what it holds as the pointer's tooltip would.
    const QRect box = box_rect(current_frame_, current_byte_);
    // The global position is worked out after move_to, since a slot on current_moved may have
    // scrolled this widget.
    QToolTip::showText(mapToGlobal(box.center()), tooltip_text(current_frame_, current_byte_), this, box);
}

// Expects a frame and a byte in range, which the callers see to. An unchanged place returns early,
// without a repaint or a signal.
void PdoFramesView::move_to(int frame, int byte)
{
    if (frame == current_frame_ && byte == current_byte_) return;
    // The old block has to be marked for repainting before current_frame_ changes, or its focus
    // frame would stay on the screen.
    update(frame_rect(current_frame_).adjusted(-2, -2, 2, 2));
    current_frame_ = frame;
    current_byte_ = byte;
    update(frame_rect(current_frame_).adjusted(-2, -2, 2, 2));
    setAccessibleDescription(tooltip_text(current_frame_, current_byte_));
    // Reports the whole block with a margin around it, so that scrolling to it brings the heading
    // into view along with the box.
    emit current_moved(frame_rect(current_frame_).adjusted(-Margin, -Margin, Margin, Margin));
}
