#pragma once
#include <QDialog>

#include "state/app_state.h"

class ClickableLabel;
class QLabel;
class QPushButton;

// About: the software's description, code, version, the manual's code and the language file's version.
// Its labels are fixed texts, not taken from the language table.
class TFAbout final : public QDialog {
public:
    explicit TFAbout(const AppState& app, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show_values();

    const AppState& app_;
    ClickableLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;   // software description
    QLabel* Label9 = nullptr;   // software code
    QLabel* Label10 = nullptr;  // software version
    QLabel* Label12 = nullptr;  // document code of the manual
    QLabel* Label7 = nullptr;   // language version
    QLabel* Label4 = nullptr;   // the maker's web address
    QPushButton* Btn_OK = nullptr;
};

inline constexpr std::string_view Document_Code = "KM84Q13";
