#pragma once
// The band across the top of every dialog: the software code in large grey letters (`L_SW_Code`) and,
// under it, a line that says what the dialog is for (`L_SW_Desc`). The dialog sets that line from its
// Set_Lang; the code is fixed.
#include <QWidget>

class QLabel;

class TitleBand final : public QWidget {
public:
    explicit TitleBand(QWidget* parent);
    void set_description(const QString& text);
    QLabel* code_label() const { return L_SW_Code; }
    QLabel* description_label() const { return L_SW_Desc; }

private:
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
};

// The looks of the title texts, shared by the band and by the main window's own title area.
void style_software_code(QLabel* label, int pixel_size);
void style_grey_bold(QLabel* label);
