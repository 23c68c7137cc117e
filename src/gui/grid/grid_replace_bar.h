#pragma once
// The replace bar of a table editor, under the find bar: the text to replace, its replacement, Whole
// cell, In the selection, Replace All and a close button; hidden until the user asks for it. Replace
// All changes the grid of the page shown, in the selection or in the whole table, the find text matched
// with its case exactly, and says how many cells it replaced; the change is one step of Undo, and cells
// whose column refuses the result (a list column takes only its items) are listed as a paste lists them.
// Ctrl+H opens it, Enter in either field replaces, Esc closes it and gives the focus back to the grid.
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

inline constexpr QKeyCombination Replace_Key = Qt::CTRL | Qt::Key_H;

class GridReplaceBar final : public GridBand {
    Q_OBJECT
public:
    // `target` gives the grid to change, the one of the page shown.
    GridReplaceBar(std::function<GridView*()> target, QWidget* parent);

    void Set_Lang(const Language& lang);
    // Shows the bar and puts the focus in its find field, with the text selected.
    void open();
    // Replaces as the bar says and shows the count; the number of cells replaced (0 with an empty find
    // text). Rows in use are changed without the Paste Row question: changing them is what was asked.
    int replace_all();
    // Installs Ctrl+H on `window`, working wherever its focus is.
    void install_keys(QWidget* window);

private:
    const Language* lang_ = nullptr;
    QLabel* L_Replace_Find = nullptr;
    QLineEdit* E_Replace_Find = nullptr;
    QLabel* L_Replace_With = nullptr;
    QLineEdit* E_Replace_With = nullptr;
    QCheckBox* CB_Whole_Cell = nullptr;
    QCheckBox* CB_In_Selection = nullptr;
    QPushButton* Btn_Replace_All = nullptr;
    QLabel* L_Replace_Status = nullptr;
    QToolButton* Btn_Replace_Close = nullptr;
};
