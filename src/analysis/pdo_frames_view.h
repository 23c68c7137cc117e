#pragma once
// The PDOs of the configuration as pictures of their CAN frames in the Configuration Check window: for
// each PDO a heading (direction, COB-ID, mnemonic) over a row of eight boxes, one per byte of the frame,
// each with the data-area byte it carries and the mnemonic of the rows at that byte's other end.
#include <QWidget>
#include <vector>

#include "analysis/wiring.h"
#include "lang/language.h"

class PdoFramesView final : public QWidget {
    Q_OBJECT
public:
    explicit PdoFramesView(QWidget* parent);
    // Shows `frames`, which the caller keeps, in the language of `lang`; the current frame stays where
    // it was as long as there is one.
    void set_frames(const std::vector<PdoFrame>* frames, const Language* lang);

    int frame_count() const;
    int current_frame() const { return current_frame_; }
    int current_byte() const { return current_byte_; }
    // The whole block of a frame (heading and boxes), and the box of byte 0..7 of its frame.
    QRect frame_rect(int frame) const;
    QRect box_rect(int frame, int byte) const;
    // The frame under a point and the byte of its box there (-1 over the heading); frame -1 elsewhere.
    std::pair<int, int> place_at(QPoint point) const;
    // What the tooltip of a box says (byte -1: the heading's).
    QString tooltip_text(int frame, int byte) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Double-click or Enter on a frame.
    void frame_activated(int frame);
    // The current box moved to `area`, which should be scrolled into view.
    void current_moved(QRect area);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int line_height() const;
    int heading_height() const;
    int box_height() const;
    int block_height() const;
    int box_width() const;
    void paint_frame(QPainter& painter, int frame) const;
    void paint_box(QPainter& painter, const PdoFrame& frame, int byte, QRect box) const;
    void move_to(int frame, int byte);
    void update_size();

    const std::vector<PdoFrame>* frames_ = nullptr;
    const Language* lang_ = nullptr;
    int current_frame_ = 0;
    int current_byte_ = 0;
};
