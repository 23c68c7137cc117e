#pragma once
// A label that reports a left click: pictures and names the user clicks (language flags, the maker's
// address, the About picture). One that takes the keyboard is reached with Tab and pressed with Enter,
// Return or Space, like a link.
#include <QLabel>

class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // Lets Tab and a click give the label the focus, and Enter, Return or Space press it.
    void take_keyboard();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
