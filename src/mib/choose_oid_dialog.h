#pragma once
// "Choose OID...": the scalars and table columns the MIBs know, as a tree of modules and their objects,
// with a search field that keeps the objects whose name or numeric OID holds the text.
#include <QDialog>
#include <string_view>

#include "lang/language.h"
#include "mib/mib_database.h"

class QDialogButtonBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class ChooseOidDialog final : public QDialog {
    Q_OBJECT
public:
    // `database` must outlive the dialog.
    ChooseOidDialog(const MibDatabase& database, const Language& lang, QWidget* parent = nullptr);

    // The object of the current item; null when a module or nothing is current.
    const MibObject* chosen() const;
    // Makes the object of that name (`name` or `MODULE::name`) current, opening its module; false when
    // the tree does not hold it.
    bool select(std::string_view name);
    // Shows only the objects whose name or numeric OID contains `text` (ignoring case).
    void set_filter(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_tree();
    void update_buttons();

    const MibDatabase& database_;
    QLineEdit* E_Search = nullptr;
    QTreeWidget* TV_Mib = nullptr;
    QDialogButtonBox* Btn_Box = nullptr;
};
