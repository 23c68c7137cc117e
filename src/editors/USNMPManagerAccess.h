#pragma once
// The "Set SNMP Manager Access" dialog: the SNMP Manager rules of the active configuration, one grid of
// 512 rows kept in SNMP_Manager.xml.
#include <QDialog>
#include <string>
#include <vector>

#include "state/app_state.h"
#include "editors/row_operations.h"
#include "editors/snmp_file.h"

class GridView;
class QPushButton;
class TitleBand;

class TFSNMPManagerAccess final : public QDialog {
    Q_OBJECT
public:
    explicit TFSNMPManagerAccess(AppState& app, QWidget* parent = nullptr);
    ~TFSNMPManagerAccess() override;

    void Set_Lang();
    // Checks the rules up to the first blank IP address; on the first failure shows its message and
    // returns false.
    bool Controllo_dati();

    // The rules as the grid holds them.
    const SnmpTable& table() const { return table_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_buttons(QWidget* strip);
    void FormShow();
    void Btn_OKClick();

    AppState& app_;
    SnmpTable table_;
    CopyFlags Do_Copy_SNMP{TableDialog::snmp_manager};
    std::vector<std::string> Hint_SNMP;

    TitleBand* title_ = nullptr;
    GridView* ACG_SNMP = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
};
