/*
 * Lets the user pick one MIB object from a tree that groups scalars and columns under their
 * modules. Each object row carries its index into the database's object list, and the choice is
 * read back through that index, so the list must keep its order while the dialog exists. Filtering
 * hides rows instead of removing them. A hidden current row does not count as chosen, so the OK
 * button is re-evaluated after each filter change as well as after each change of the current row.
 */
#include "mib/choose_oid_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {
// Module rows never get this role, so an invalid value is how the code tells a module from an
// object.
constexpr int Object_Role = Qt::UserRole + 1;  // index into the database's objects, on object items
}  // namespace

ChooseOidDialog::ChooseOidDialog(const MibDatabase& database, const Language& lang, QWidget* parent)
    : QDialog(parent), database_(database)
{
    setObjectName(QStringLiteral("FChooseOid"));
    const QString title = caption_without_dots(lang, msg::mib_choose_oid);
    setWindowTitle(title);
    E_Search = control<QLineEdit>(this, "E_Search");
    E_Search->setClearButtonEnabled(true);
    set_accessible_name(E_Search, title);
    TV_Mib = control<QTreeWidget>(this, "TV_Mib");
    TV_Mib->setColumnCount(3);
    TV_Mib->setHeaderLabels({QStringLiteral("MIB"), QStringLiteral("OID"), QStringLiteral("SYNTAX")});
    TV_Mib->setUniformRowHeights(true);
    TV_Mib->header()->setSectionResizeMode(QHeaderView::Interactive);
    TV_Mib->setColumnWidth(0, 260);
    TV_Mib->setColumnWidth(1, 200);
    set_accessible_name(TV_Mib, QStringLiteral("MIB"));
    Btn_Box = control<QDialogButtonBox>(this, "Btn_Box");
    Btn_Box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The "&" that marks a shortcut key is removed, so that a screen reader gets the plain
    // caption.
    for (QAbstractButton* button : Btn_Box->buttons()) set_accessible_name(button, button->text().remove(QLatin1Char('&')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(E_Search);
    layout->addWidget(TV_Mib, 1);
    layout->addWidget(Btn_Box);
    resize(640, 480);

    // The tree is filled before its signals are connected, so update_buttons() first runs at the
    // end of the constructor, when the whole dialog is set up.
    fill_tree();
    connect(E_Search, &QLineEdit::textChanged, this, &ChooseOidDialog::set_filter);
    connect(TV_Mib, &QTreeWidget::currentItemChanged, this, &ChooseOidDialog::update_buttons);
    connect(TV_Mib, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Activating a module row must not close the dialog, as it stands for no object.
        if (item && item->data(0, Object_Role).isValid()) accept();
    });
    connect(Btn_Box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Btn_Box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Down from the search field goes on into the tree, so the keyboard alone finds and picks.
    E_Search->installEventFilter(this);
    setTabOrder(E_Search, TV_Mib);
    E_Search->setFocus();
    update_buttons();
}

void ChooseOidDialog::fill_tree()
{
    std::map<std::string, QTreeWidgetItem*> modules;
    const std::vector<MibObject>& objects = database_.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MibObject& object = objects[i];
        // Other kinds get no row, so row positions differ from object indices and the index has to
        // be stored with the item.
        if (object.kind != MibKind::scalar && object.kind != MibKind::column) continue;
        // A reference into the map: the first object of a module finds a null entry here, and
        // creating the item fills that entry for the objects that follow.
        QTreeWidgetItem*& module = modules[object.module];
        if (!module) module = new QTreeWidgetItem(QStringList{to_qt(object.module)});
        auto* item = new QTreeWidgetItem(module, QStringList{to_qt(object.name), to_qt(numeric_oid_text(object.oid)),
                                                            to_qt(object.syntax)});
        item->setData(0, Object_Role, static_cast<qulonglong>(i));
    }
    // Modules join the tree only now, with their children attached, in the sorted order of the
    // map's keys.
    QList<QTreeWidgetItem*> top;
    for (const auto& [name, item] : modules) top.append(item);  // by module name
    TV_Mib->addTopLevelItems(top);
}

// A module stays visible while at least one of its objects matches; its own name is not searched.
// An empty filter shows all rows again and collapses the modules.
void ChooseOidDialog::set_filter(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int m = 0; m < TV_Mib->topLevelItemCount(); ++m) {
        QTreeWidgetItem* module = TV_Mib->topLevelItem(m);
        bool any = false;
        for (int c = 0; c < module->childCount(); ++c) {
            QTreeWidgetItem* item = module->child(c);
            // Column 0 is the name and column 1 the numeric OID: " ifin " is trimmed to "ifin" and
            // finds "ifInOctets", while "2.2.1" finds each OID containing those characters.
            const bool shown = wanted.isEmpty() || item->text(0).contains(wanted, Qt::CaseInsensitive) ||
                               item->text(1).contains(wanted);
            item->setHidden(!shown);
            any = any || shown;
        }
        module->setHidden(!any);
        module->setExpanded(any && !wanted.isEmpty());
    }
    // Hiding the current row need not change the current item, so no signal can be relied on to
    // refresh the OK button.
    update_buttons();
}

// Gives null without a current row, on a module row or on a row the filter hides. The pointer
// refers into the database's object list and holds only as long as that list is unchanged.
const MibObject* ChooseOidDialog::chosen() const
{
    const QTreeWidgetItem* item = TV_Mib->currentItem();
    if (!item || item->isHidden()) return nullptr;
    const QVariant index = item->data(0, Object_Role);
    if (!index.isValid()) return nullptr;
    return &database_.objects[static_cast<std::size_t>(index.toULongLong())];
}

// Compares object addresses, not names, so the row found is the very object the lookup returned.
// Gives false for an unknown name and for an object whose kind has no row.
bool ChooseOidDialog::select(std::string_view name)
{
    const MibObject* wanted = find_mib_object(database_, name);
    if (!wanted) return false;
    for (int m = 0; m < TV_Mib->topLevelItemCount(); ++m) {
        QTreeWidgetItem* module = TV_Mib->topLevelItem(m);
        for (int c = 0; c < module->childCount(); ++c) {
            QTreeWidgetItem* item = module->child(c);
            if (&database_.objects[static_cast<std::size_t>(item->data(0, Object_Role).toULongLong())] != wanted)
                continue;
            // The module is opened first, so that the row can be scrolled into view.
            module->setExpanded(true);
            TV_Mib->setCurrentItem(item);
            TV_Mib->scrollToItem(item);
            return true;
        }
    }
    return false;
}

void ChooseOidDialog::update_buttons()
{
    if (QPushButton* ok = Btn_Box->button(QDialogButtonBox::Ok)) ok->setEnabled(chosen() != nullptr);
}

bool ChooseOidDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == E_Search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        TV_Mib->setFocus();
        // A visible choice is kept; otherwise the first visible object row becomes current,
        // passing over the module rows that the iterator also visits.
        if (!chosen()) {
            for (QTreeWidgetItemIterator it(TV_Mib, QTreeWidgetItemIterator::NotHidden); *it; ++it)
                if ((*it)->data(0, Object_Role).isValid()) {
                    TV_Mib->setCurrentItem(*it);
                    break;
                }
        }
        // Returning true consumes the key press, so the search field does not handle it too.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
