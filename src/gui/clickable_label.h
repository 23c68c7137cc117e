#pragma once
// A label that reports a left click: pictures and names the user clicks (language flags, the maker's
// address, the About picture).
#include <QLabel>

class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
