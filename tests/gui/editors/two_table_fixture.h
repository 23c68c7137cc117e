#pragma once
// Driving a two-table editor (SDO server, SDO client, PDO) as a user does: showing it, switching pages
// by clicking their tabs, typing cells, ticking check boxes and pressing the buttons.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "state/app_state.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "editors/table_dialog.h"
#include "lang/language.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

// A dialog of type D made on an application state whose project is a temporary folder.
template <class D>
struct TwoTableFixture {
    TempDir folder;
    AppState app;
    std::unique_ptr<D> dialog;

    explicit TwoTableFixture(std::filesystem::path ProjectFiles::*file, const char* file_name)
    {
        Default_Language_Table(app.lang);
        app.project_folder = folder.path();
        app.files.*file = folder / file_name;
        dialog = std::make_unique<D>(app);
    }
    ~TwoTableFixture() { dialog.reset(); }

    void open()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QTabWidget* pages() const { return dialog->template findChild<QTabWidget*>("PageControl1"); }
    GridView* view(int page) const { return dialog->grid_view(page); }
    const Grid& grid(int page) const { return dialog->table(page); }
    std::string cell(int page, int row, int column) const { return grid(page).cell(row, column); }

    void click(const char* name)
    {
        auto* button = dialog->template findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Shows a page the way a user does, by clicking its tab.
    void show_page(int page)
    {
        QTabBar* tabs = pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QCOMPARE(pages()->currentIndex(), page);
    }
    void type_cell(int page, int row, int column, const QString& text)
    {
        type_into_cell(view(page), row, column, text);
    }
    // Types the data cells of a row from column 1 on; a check-box column takes nothing from `texts`.
    void type_row(int page, int row, const QStringList& texts)
    {
        int column = 1;
        for (const QString& text : texts) {
            while (grid(page).column(column).kind == ColumnKind::check_box) ++column;
            type_cell(page, row, column++, text);
        }
    }
    // A click in the middle of a check-box cell, which toggles it.
    void tick(int page, int row, int column)
    {
        GridView* grid_view = view(page);
        grid_view->scrollTo(grid_view->grid_model().cell_index(row, column));
        const QPoint centre = grid_view->visualRect(grid_view->grid_model().cell_index(row, column)).center();
        QTest::mouseClick(grid_view->viewport(), Qt::LeftButton, {}, centre);
    }
    // Every data cell of both tables holds its own text ("r<row>c<column>", "Y" in check boxes).
    void fill_everything()
    {
        for (int page = 0; page < 2; ++page) {
            Grid& g = view(page)->grid();
            for (int r = 1; r <= g.rows(); ++r)
                for (int c = 1; c < g.column_count(); ++c)
                    g.set_cell(r, c, g.column(c).kind == ColumnKind::check_box
                                         ? std::string("Y")
                                         : "r" + std::to_string(r) + "c" + std::to_string(c));
            view(page)->all_cells_changed();
        }
    }
    QString label(const char* name) const
    {
        auto* found = dialog->template findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QString();
    }
};
