#pragma once
// Finding a window's controls by name, and typing into them as a user does.
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include "gui/grid/grid_view.h"

// The child of `parent` named `name`; null, with a warning that names it, when there is none.
template <class W = QWidget>
W* find_child(const QObject* parent, const QString& name)
{
    W* widget = parent->findChild<W*>(name);
    if (!widget) qWarning("no control %s", qPrintable(name));
    return widget;
}

// Replaces an edit's text by typing, as a user who selects all first.
inline void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Types a cell's text as a user does: F2 opens the cell's editor, the old text is replaced by typing,
// and the edit ends as when the user moves on.
inline void type_into_cell(GridView* view, int row, int column, const QString& text)
{
    view->setFocus();
    view->set_current_cell(row, column);
    QTest::keyClick(view, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    QVERIFY(line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    view->finish_editing();
}
