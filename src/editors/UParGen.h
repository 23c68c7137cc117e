#pragma once
// The "Set Communication" dialog: the converter's own parameters on its Ethernet side (SNMP Manager)
// and its CAN side (CANopen), kept in ParGen.xml of the active configuration.
#include <QDialog>
#include <array>

#include "state/app_state.h"
#include "editing/pargen_file.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractButton;
class TitleBand;

class TFParGen final : public QDialog {
    Q_OBJECT
public:
    explicit TFParGen(AppState& app, QWidget* parent = nullptr);

    void Set_Lang();
    // Runs the checks in order; on the first failure shows its message and returns false.
    bool Controllo_Dati();
    // Stacks the two group boxes and the buttons and sizes the window from the boxes' state.
    void Move_GroupBoxs();

    // The values as the controls hold them.
    Communication_Parameters values() const;
    // Whether the user changed something since the dialog was shown.
    bool Is_Change() const { return is_change_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build_snmp_manager_box();
    void build_canopen_box();
    void build_buttons();
    void connect_change_signals();
    void Collapse_Expand_Creation();
    void FormShow();
    void FormActivate();
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_GB_Collapse(QGroupBox* box);
    void Btn_GB_Expande(QGroupBox* box);
    void set_box_expanded(QGroupBox* box, bool expanded);
    void show_values(const Communication_Parameters& values);

    // Which control shows which value: the texts and the check boxes of the record.
    struct TextBinding {
        std::string Communication_Parameters::*value;
        QLineEdit* TFParGen::*edit;
    };
    struct CheckBinding {
        bool Communication_Parameters::*value;
        QCheckBox* TFParGen::*box;
    };
    static const TextBinding text_bindings[17];
    static const CheckBinding check_bindings[4];

    AppState& app_;
    bool is_change_ = false;
    bool GB_SNMP_Manager_Visible = true;
    bool GB_CANopen_Visible = true;

    TitleBand* title_ = nullptr;
    QGroupBox* GB_SNMP_Manager = nullptr;
    QLabel* L_SNMP_Manager_IP_Add = nullptr;
    QLineEdit* E_IP1_SNMP_Manager = nullptr;
    QLineEdit* E_IP2_SNMP_Manager = nullptr;
    QLineEdit* E_IP3_SNMP_Manager = nullptr;
    QLineEdit* E_IP4_SNMP_Manager = nullptr;
    QLabel* L_SNMP_Manager_SM_Add = nullptr;
    QLineEdit* E_SM1_SNMP_Manager = nullptr;
    QLineEdit* E_SM2_SNMP_Manager = nullptr;
    QLineEdit* E_SM3_SNMP_Manager = nullptr;
    QLineEdit* E_SM4_SNMP_Manager = nullptr;
    QCheckBox* CB_SNMP_Manager_En_GAT = nullptr;
    QLineEdit* E_GAT1_SNMP_Manager = nullptr;
    QLineEdit* E_GAT2_SNMP_Manager = nullptr;
    QLineEdit* E_GAT3_SNMP_Manager = nullptr;
    QLineEdit* E_GAT4_SNMP_Manager = nullptr;
    QLabel* L_SNMP_Manager_Name_Station = nullptr;
    QLineEdit* E_SNMP_Manager_Name_Station = nullptr;
    QAbstractButton* Btn_SNMP_Manager_Collapse = nullptr;
    QAbstractButton* Btn_SNMP_Manager_Expande = nullptr;

    QGroupBox* GB_CANopen = nullptr;
    QLabel* L_CANopen_IDDev = nullptr;
    QLineEdit* E_ID_CANopen = nullptr;
    QLabel* L_CANopen_Baud = nullptr;
    QComboBox* CB_Baud_CANopen = nullptr;
    QCheckBox* CB_Set_Ope_CANopen = nullptr;
    QCheckBox* CB_Net_Ope_CANopen = nullptr;
    QLineEdit* E_NO_Delay_CANopen = nullptr;
    QLabel* L_CANopen_SDOc_TO = nullptr;
    QLineEdit* E_SDO_TO_CANopen = nullptr;
    QCheckBox* CB_CANopen_En_Sync = nullptr;
    QLineEdit* E_CANopen_Sync_Time = nullptr;
    QAbstractButton* Btn_CANopen_Collapse = nullptr;
    QAbstractButton* Btn_CANopen_Expande = nullptr;

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The twelve address edits in the order the "." key walks them.
    std::array<QLineEdit*, 12> address_chain_{};
};
