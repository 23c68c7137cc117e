#include "gui/wrapping_rows.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

namespace {

// A tree view asks a delegate for a row's height without telling it how wide the row is; this one
// measures the text at the width the column leaves the row.
class WrappingRowDelegate final : public QStyledItemDelegate {
public:
    explicit WrappingRowDelegate(QTreeView& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int levels = list_.rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++levels;
        const int width = list_.header()->sectionSize(index.column()) - levels * list_.indentation();
        QStyleOptionViewItem wrapped = option;
        wrapped.features |= QStyleOptionViewItem::WrapText;
        // The style wraps only within a valid rectangle: one at least a pixel high.
        wrapped.rect = QRect(0, 0, std::max(width, 1), std::max(option.rect.height(), 1));
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QTreeView& list_;
};

}  // namespace

void wrap_long_rows(QTreeView& list)
{
    auto* delegate = new WrappingRowDelegate(list);
    list.setItemDelegate(delegate);
    list.setWordWrap(true);
    list.setUniformRowHeights(false);
    list.setTextElideMode(Qt::ElideNone);
    // The view keeps each row's height until its items are laid out again; a new width asks for that.
    QObject::connect(list.header(), &QHeaderView::sectionResized, delegate,
                     [delegate] { emit delegate->sizeHintChanged(QModelIndex()); });
}
