#include "mib/oid_delegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyle>
#include <QToolTip>

#include "common/text.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "mib/mib_names.h"

namespace {
constexpr std::size_t Completions = 200;

// The same test as in resolve_oid: such text is not looked up as a name.
bool looks_numeric(std::string_view text) { return !text.empty() && (text.front() == '.' || (text.front() >= '0' && text.front() <= '9')); }
}  // namespace

QString oid_tooltip(const MibDatabase& database, const Language& lang, std::string_view cell_text)
{
    const std::string text(trim(cell_text));
    if (text.empty()) return {};
    const std::optional<OidArcs> oid = resolve_oid(database, text);
    if (!oid) {
        // A malformed number is not an unknown name, so it gets no message here.
        if (looks_numeric(text)) return {};
        return to_qt(fill_placeholders(lang.text(msg::mib_unknown_name), std::vector<std::string>{text}));
    }
    const MibObject* object = object_at(database, *oid);
    if (!object) return {};
    QStringList lines;
    lines << to_qt(oid_name(database, *oid).value_or(object->name));
    lines << to_qt(numeric_oid_text(*oid));
    QStringList facts;
    if (!object->syntax.empty()) facts << to_qt(object->syntax);
    if (!object->access.empty()) facts << to_qt(object->access);
    facts << to_qt(mib_kind_name(object->kind));
    lines << facts.join(QStringLiteral(", "));
    if (!object->description.empty()) {
        // net-snmp keeps the MIB's line breaks and indentation; a tooltip reads better as one paragraph.
        lines << to_qt(object->description).simplified();
    }
    return lines.join(QLatin1Char('\n'));
}

OidDelegate::OidDelegate(const MibNames& names, const Language& lang, QAbstractItemView* view)
    : GridDelegate(view), names_(names), lang_(lang)
{
}

QWidget* OidDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = GridDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return editor;
    auto* model = new QStringListModel(line);
    auto* completer = new QCompleter(model, line);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setModelSorting(QCompleter::UnsortedModel);
    line->setCompleter(completer);
    // The list follows the typed text: only the names that fit it, so that thousands are never listed.
    connect(line, &QLineEdit::textEdited, completer, [this, model, completer](const QString& typed) {
        const std::string text = from_qt(typed.trimmed());
        QStringList items;
        if (!text.empty() && !looks_numeric(text) && text.find('.') == std::string::npos) {
            const std::size_t colons = text.find("::");
            const QString module = colons == std::string::npos ? QString() : to_qt(text.substr(0, colons + 2));
            for (const std::string& name : complete_mib_names(*names_.database(), text, Completions))
                items << module + to_qt(name);
        }
        if (items == model->stringList()) return;
        model->setStringList(items);
        // The list is as wide as its longest name ("IF-MIB::ifInBroadcastPkts"), not as the cell.
        QAbstractItemView* popup = completer->popup();
        int widest = 0;
        for (const QString& item : items) widest = std::max(widest, popup->fontMetrics().horizontalAdvance(item));
        const int chrome = 2 * popup->frameWidth() + popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           4 * popup->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
        popup->setMinimumWidth(widest + chrome);
    });
    return editor;
}

void OidDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        GridDelegate::setModelData(editor, model, index);
        return;
    }
    // The temporary shared pointer keeps the database alive for the whole call. A name that is not
    // known is stored as typed.
    model->setData(index, to_qt(oid_cell_text(*names_.database(), from_qt(line->text()))), Qt::EditRole);
}

QString OidDelegate::cell_tooltip(const QModelIndex& index) const
{
    QStringList parts;
    const QString note = index.data(Qt::ToolTipRole).toString();
    if (!note.isEmpty()) parts << note;
    const QString mib = oid_tooltip(*names_.database(), lang_, from_qt(index.data(Qt::EditRole).toString()));
    if (!mib.isEmpty()) parts << mib;
    return parts.join(QStringLiteral("\n\n"));
}

bool OidDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                            const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return GridDelegate::helpEvent(event, view, option, index);
    const QString tip = cell_tooltip(index);
    // Without the hide, the tooltip of the cell the mouse came from could stay on screen over this
    // one.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
