#pragma once
// The converter's data area as a grid of its bytes in the Configuration Check window.
#include <QWidget>

#include "analysis/analysis.h"
#include "lang/language.h"

// The 2000 bytes of the data area, 50 to a line, each coloured by its ByteState.
class MemoryMapView final : public QWidget {
    Q_OBJECT
public:
    explicit MemoryMapView(QWidget* parent);
    void set_analysis(const ConfigurationAnalysis* analysis, const Language* lang);
    // The byte under a point of the widget, or -1.
    int byte_at(QPoint point) const;
    QRect cell_rect(int byte) const;
    static QColor state_colour(ByteState state);
    QSize sizeHint() const override;

signals:
    void byte_activated(int byte);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const ConfigurationAnalysis* analysis_ = nullptr;
    const Language* lang_ = nullptr;
    int current_ = 0;
};
