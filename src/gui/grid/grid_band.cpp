/*
 * Gives the bars their common way of closing: the close button and a plain Esc both end in
 * close_bar.
 */
#include "gui/grid/grid_band.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "gui/control.h"
#include "gui/grid/grid_view.h"

GridBand::GridBand(std::function<GridView*()> target, QWidget* parent) : QWidget(parent), target_(std::move(target)) {}

QToolButton* GridBand::make_close_button(const char* name)
{
    auto* button = control<QToolButton>(this, name);
    button->setText(QStringLiteral("\u2715"));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, &GridBand::close_bar);
    return button;
}

QLabel* GridBand::make_status(const char* name)
{
    status_ = control<QLabel>(this, name);
    return status_;
}

void GridBand::close_bar()
{
    // Hidden first, because Qt moves the focus on when the widget holding it is hidden; the grid
    // must get it last.
    hide();
    // Null in a band that never called make_status.
    if (status_) status_->clear();
    if (GridView* view = target()) view->setFocus(Qt::OtherFocusReason);
}

void GridBand::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close_bar();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
