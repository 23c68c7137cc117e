#include "gui/grid/grid_delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "gui/grid/grid_model.h"
#include "gui/qt_text.h"

namespace {
bool is_check_cell(const QModelIndex& index)
{
    return index.flags().testFlag(Qt::ItemIsUserCheckable) && index.flags().testFlag(Qt::ItemIsEnabled);
}

QStyle* style_of(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

void toggle(QAbstractItemModel* model, const QModelIndex& index)
{
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
}  // namespace

GridDelegate::GridDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const int held = static_cast<int>(index.data(Qt::EditRole).toString().size());
        line->setMaxLength(std::max(static_cast<int>(Cell_Text_Limit), held));
    }
    return editor;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (view_ && index == view_->currentIndex()) option->font.setBold(true);
}

QRect GridDelegate::check_rect(const QStyleOptionViewItem& option) const
{
    const QStyle* style = style_of(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paint_cell(painter, option, index);
    if (!index.data(GridModel::Note_Role).isValid()) return;
    // A cell with a note has a red corner, as spreadsheets mark a comment.
    const QRect r = option.rect;
    const int size = std::max(5, r.height() / 3);
    const QPoint corner[] = {r.topRight() - QPoint(size, 0), r.topRight(), r.topRight() + QPoint(0, size)};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xD0, 0x20, 0x20));
    painter->drawPolygon(corner, 3);
    painter->restore();
}

void GridDelegate::paint_cell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!is_check_cell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = style_of(cell);
    QStyleOptionViewItem box = cell;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    box.rect = check_rect(box);
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    box.state |= box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, box.widget);
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(editor);
    if (widget && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool control = static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier;
        if (control && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            // Ctrl+Tab leaves the table from an open editor too: the edit is kept, the editor closed, and
            // the key handed to the view, which moves the focus on.
            auto* key_event = static_cast<QKeyEvent*>(event);
            QWidget* view = widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            if (view)
                QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, key_event->modifiers()));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The base delegate commits from the event queue and lets the key reach the view as well,
            // so the view would move on before the commit and once more after it, and the late commit
            // would name an editor the view had already closed.
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (!is_check_cell(index)) return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !check_rect(option).contains(mouse->position().toPoint()))
            return false;
        toggle(model, index);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The release that follows a double-click toggles again; the double-click itself must not start
        // anything else on the cell.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && check_rect(option).contains(mouse->position().toPoint());
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        toggle(model, index);
        return true;
    }
    default: return false;
    }
}

ListDelegate::ListDelegate(const ColumnDef& column, QAbstractItemView* view)
    : GridDelegate(view), editable_(column.kind == ColumnKind::editable_list), items_(new QStringListModel(this))
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(column.items.size()));
    for (const std::string_view item : column.items) items.append(to_qt(item));
    items_->setStringList(items);
}

void ListDelegate::set_items(const QStringList& items) { items_->setStringList(items); }

QStringList ListDelegate::items() const { return items_->stringList(); }

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = GridDelegate::sizeHint(option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The same measure as the combo box editor's own size hint, for this one text and without a frame.
    const QFontMetrics metrics(cell.font);
    QStyleOptionComboBox combo;
    combo.state = cell.state;
    combo.direction = cell.direction;
    combo.palette = cell.palette;
    combo.fontMetrics = metrics;
    combo.editable = editable_;
    combo.frame = false;
    combo.currentText = index.data(Qt::EditRole).toString();
    const QSize text(metrics.horizontalAdvance(combo.currentText), metrics.height());
    size.setWidth(std::max(size.width(), style_of(cell)->sizeFromContents(QStyle::CT_ComboBox, &combo, text,
                                                                            cell.widget).width()));
    return size;
}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable_);
    // Typed text is a cell value, not a new item for every other cell's list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setModel(items_);
    // The combo box matches typed text to its items ignoring case unless its completer is
    // case-sensitive, and would store "Public" for a community typed as "public".
    if (QCompleter* completer = combo->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
    combo->setFrame(false);
    return combo;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (!editable_) return;
    combo->setEditText(text);
    // As in a text cell, a key that opens the editor replaces the text instead of adding to it.
    combo->lineEdit()->selectAll();
}

void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    if (editable_) {
        model->setData(index, combo->currentText(), Qt::EditRole);
    } else if (combo->currentIndex() >= 0) {
        model->setData(index, combo->currentText(), Qt::EditRole);
    }
}
