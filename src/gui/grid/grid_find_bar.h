#pragma once
// The find bar of a table editor: a text field, Previous and Next, Match case (off at first) and a
// close button, in a band under the grids; hidden until the user asks for it. It searches the grid of
// the page shown, from its current cell on, row by row and round past the end; the cell found becomes
// current. Ctrl+F opens it, F3 and Shift+F3 find the next and the previous cell, Enter in the field
// the next one, and Esc closes it and gives the focus back to the grid.
#include <QKeyCombination>
#include <functional>

#include "gui/grid/grid_band.h"
#include "lang/language.h"

class GridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

inline constexpr QKeyCombination Find_Key = Qt::CTRL | Qt::Key_F;
inline constexpr QKeyCombination Find_Next_Key{Qt::NoModifier, Qt::Key_F3};
inline constexpr QKeyCombination Find_Previous_Key = Qt::SHIFT | Qt::Key_F3;

class GridFindBar final : public GridBand {
    Q_OBJECT
public:
    // `target` gives the grid to search, the one of the page shown.
    GridFindBar(std::function<GridView*()> target, QWidget* parent);

    // Captions, hints and accessible names from the language table.
    void Set_Lang(const Language& lang);
    // Shows the bar and puts the focus in its field, with the text selected; the field has a clear
    // button from the first showing on.
    void open();
    // Makes the next (forward) or previous cell holding the field's text current and returns true.
    // Without a match the bar says so and nothing moves; with an empty field the bar opens instead.
    bool find(bool forward);
    // Installs Ctrl+F, F3 and Shift+F3 on `window`, working wherever its focus is.
    void install_keys(QWidget* window);

private:
    void say(const QString& status);

    QString not_found_;
    QLabel* L_Find = nullptr;
    QLineEdit* E_Find = nullptr;
    QPushButton* Btn_Find_Previous = nullptr;
    QPushButton* Btn_Find_Next = nullptr;
    QCheckBox* CB_Match_Case = nullptr;
    QLabel* L_Find_Status = nullptr;
    QToolButton* Btn_Find_Close = nullptr;
};
