#pragma once
// The OID column of the SNMP Manager editor: a name typed into a cell (sysUpTime.0,
// SNMPv2-MIB::sysUpTime.0) is kept as its numeric OID, the cell's editor completes names, and the
// cell's tooltip tells what the MIBs know of its object.
#include <QString>
#include <string_view>

#include "gui/grid/grid_delegates.h"
#include "lang/language.h"
#include "mib/mib_database.h"

class MibNames;

// The tooltip of an OID cell: the object's name with the instance, the numeric OID, syntax, access and
// kind, and its description when a MIB file gave one; for a name the MIBs don't know, that it is
// unknown; empty for an empty cell or a numeric OID no object covers.
QString oid_tooltip(const MibDatabase& database, const Language& lang, std::string_view cell_text);

class OidDelegate final : public GridDelegate {
    Q_OBJECT
public:
    // `names` and `lang` must outlive the delegate.
    OidDelegate(const MibNames& names, const Language& lang, QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The cell's note (from the configuration check) first, then what the MIBs know of its OID.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The whole tooltip of a cell, as helpEvent shows it.
    QString cell_tooltip(const QModelIndex& index) const;

private:
    const MibNames& names_;
    const Language& lang_;
};
