#pragma once
// The update dialog: the converter's address, what to update, and Execute, which checks with echo
// requests that the converter answers and then runs the update program.
#include <QDialog>
#include <chrono>
#include <functional>
#include <memory>

#include "state/app_state.h"
#include "update/echo_client.h"
#include "update/update_run.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFBoot final : public QDialog {
    Q_OBJECT
public:
    static constexpr int Ethernet_Mode = 1;

    // `echo` reaches the converter; without one the dialog uses the ICMP echo client.
    explicit TFBoot(AppState& app, std::unique_ptr<EchoTransport> echo = nullptr, QWidget* parent = nullptr);
    ~TFBoot() override;

    // Ethernet (1) is the only mode this product shows; the main window sets it before every showing.
    void set_Form_Type(int type) { Form_Type_ = type; }
    int Form_Type() const { return Form_Type_; }

    void Set_Lang();
    // Prepares the dialog at every showing: texts, panels, the last IP address, the remembered choice.
    void FormShow();
    // Execute: echo attempts with the window responsive, then the update program, then a box when the
    // converter did not answer, the address could not be used or the program did not start.
    void Btn_UpdateClick();

    // 0 no echo attempt completed yet, 1 the last attempt got a reply, 2 it got none.
    int ping_res() const { return ping_res_; }
    const UpdateMemory& remembered() const { return memory_; }
    // From the first echo request until the update program has ended (or the wait gave up).
    bool executing() const { return executing_; }

    // How many warnings the configuration check found before this update; with any, a line in the title
    // band says so, with a link that runs `show_check`. It never stops the update.
    void set_check_warnings(int count, std::function<void()> show_check);
    QLabel* check_warnings_label() const { return LL_Check_Warnings; }

    // Replaces the clock that the echo attempts measure their time with (tests make it move only as
    // their echo transport answers).
    void set_clock(std::function<std::chrono::milliseconds()> now);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Cancel, Escape and the window's close do nothing while the echo attempts run: the update program
    // must not start after the dialog was left.
    void reject() override;

private:
    QWidget* build_title_panel();
    void show_check_warnings();
    QWidget* build_ip_panel();
    QWidget* build_options_panel();
    QWidget* build_button_panel();
    void set_tab_order();
    bool KeyPress(QLineEdit* field, const QString& typed);
    IpFields ip_fields() const;
    PingTiming ping_timing() const;
    void show_update_result(const UpdateResult& result);

    AppState& app_;
    std::unique_ptr<EchoTransport> echo_;
    std::function<std::chrono::milliseconds()> clock_;
    UpdateMemory memory_;
    int Form_Type_ = Ethernet_Mode;
    int ping_res_ = 0;
    bool executing_ = false;

    QWidget* P_Title = nullptr;
    QLabel* LL_Check_Warnings = nullptr;  // the configuration check's line, shown only with warnings
    int check_warnings_ = 0;
    std::function<void()> show_check_;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* P_IP_Address = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QWidget* P_Options = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;
};
