#pragma once
// What the find and the replace bars of a table editor share: a band under the grids, hidden until the
// user asks for it, that Esc or its close button hides, clearing its status and giving the focus back
// to the grid of the page shown.
#include <QWidget>
#include <functional>

class GridView;
class QKeyEvent;
class QLabel;
class QToolButton;

class GridBand : public QWidget {
protected:
    // `target` gives the grid the band works on, the one of the page shown.
    GridBand(std::function<GridView*()> target, QWidget* parent);

    // The grid of the page shown, or nullptr.
    GridView* target() const { return target_ ? target_() : nullptr; }
    // The close button (named `name`, a cross) and the status line that closing clears; made here.
    QToolButton* make_close_button(const char* name);
    QLabel* make_status(const char* name);
    void close_bar();
    // Esc would otherwise reach the dialog, which takes it for Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<GridView*()> target_;
    QLabel* status_ = nullptr;
};
