#pragma once
// How the cells of a GridView are painted and edited, per column kind. Text columns use the plain
// line editor of the base delegate; check-box columns have no editor at all: the box is painted in the
// middle of the cell and a click on it or the Space key toggles it; list columns get a ListDelegate.
#include <QStringList>
#include <QStyledItemDelegate>

#include "format/grid.h"

class QAbstractItemView;
class QStringListModel;

// The delegate of every column: the current cell's text is bold, check boxes are centred and toggle.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QAbstractItemView* view);

    // The cell, then the mark of a cell that has a note.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the check box of a check-box cell is drawn (and where a click toggles it).
    QRect check_rect(const QStyleOptionViewItem& option) const;

    // A text cell's line edit takes at most Cell_Text_Limit characters (more when the cell already holds
    // more: setMaxLength would cut it).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Enter or Return in an open editor commits it at once and ends the edit with SubmitModelCache,
    // consuming the key; the view decides whether the focus moves on.
    bool eventFilter(QObject* editor, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paint_cell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QAbstractItemView* view_;
};

// The editor of a list or editable-list column: a combo box over the column's items. A list takes only
// its items (a cell whose text is not among them is left as it is unless the user picks an item); an
// editable list also takes free text. The items can be replaced while the program runs; every editor
// shares the one item model, so a long list is not copied for each edit.
class ListDelegate final : public GridDelegate {
    Q_OBJECT
public:
    ListDelegate(const ColumnDef& column, QAbstractItemView* view);

    void set_items(const QStringList& items);
    QStringList items() const;
    bool editable() const { return editable_; }

    // Wide enough for the cell's text in the editor, drop-down button included.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool editable_;
    QStringListModel* items_;
};
