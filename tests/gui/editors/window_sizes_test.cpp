// The table editors can be made larger than their first size, and come back at the size the user gave
// them, in the next run too: the settings file keeps it per window.
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "common/file_io.h"
#include "gui/grid/grid_view.h"
#include "editors/USNMPManagerAccess.h"
#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace {

using MakeEditor = std::function<std::unique_ptr<TableEditorDialog>(AppState&)>;

template <class D>
MakeEditor maker()
{
    return [](AppState& app) { return std::make_unique<D>(app); };
}

const struct {
    const char* window;
    MakeEditor make;
} editors[] = {
    {"FSNMPManagerAccess", maker<TFSNMPManagerAccess>()},
    {"FSet_SDO_Server_Access", maker<TFSet_SDO_Server_Access>()},
    {"FSet_SDO_Client_Access", maker<TFSet_SDO_Client_Access>()},
    {"FSet_PDO_Access", maker<TFSet_PDO_Access>()},
};

// One run of the program in `data`: its state as start-up leaves it.
std::unique_ptr<AppState> start_run(const TempDir& data)
{
    auto app = std::make_unique<AppState>();
    start_up(*app, data.path());
    return app;
}

}  // namespace

Q_DECLARE_METATYPE(QSize)

class WindowSizesTest : public QObject {
    Q_OBJECT

private slots:
    void a_resized_editor_comes_back_at_its_size_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("close_by");
        QTest::addColumn<QSize>("size");
        for (int i = 0; i < int(std::size(editors)); ++i) {
            QTest::addRow("%s, closed by Cancel", editors[i].window) << i << "Btn_Cancel" << QSize(1100, 720);
            QTest::addRow("%s, closed by its box", editors[i].window) << i << "" << QSize(900, 480);
        }
    }
    void a_resized_editor_comes_back_at_its_size()
    {
        QFETCH(int, editor);
        QFETCH(QString, close_by);
        QFETCH(QSize, size);
        TempDir data;
        {
            std::unique_ptr<AppState> app = start_run(data);
            std::unique_ptr<TableEditorDialog> dialog = editors[editor].make(*app);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QSize first = dialog->size();
            const int rows_height = dialog->grid_view(0)->viewport()->height();
            QVERIFY(dialog->maximumWidth() > size.width() && dialog->maximumHeight() > size.height());
            dialog->resize(size);  // as the user drags the window's corner
            QCOMPARE(dialog->size(), size);
            QVERIFY(size != first);
            // The grid takes what the window gains: more of its rows are in view.
            QCOMPARE(dialog->grid_view(0)->viewport()->height() - rows_height, size.height() - first.height());
            if (close_by.isEmpty())
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(close_by), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            // Kept at once: the settings file holds it before the program ends.
            const Loaded<Settings> saved = read_settings(settings_file(data.path()));
            QVERIFY2(saved, saved.error.c_str());
            QCOMPARE(kept_window_size(saved.value, editors[editor].window),
                     std::optional<WindowSize>(WindowSize{size.width(), size.height()}));
            QCOMPARE(saved.value.window_sizes.size(), std::size_t{1});  // the others keep theirs

            // Shown again in the same run, it has the size it was closed at.
            dialog->show();
            QCOMPARE(dialog->size(), size);
            dialog->close();
        }
        // The next run: the window is created at that size, before it is shown.
        std::unique_ptr<AppState> app = start_run(data);
        std::unique_ptr<TableEditorDialog> dialog = editors[editor].make(*app);
        QCOMPARE(dialog->size(), size);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->size(), size);
        // Another editor keeps its own first size.
        const auto& next = editors[(editor + 1) % std::size(editors)];
        AppState unsized;
        QCOMPARE(next.make(*app)->size(), next.make(unsized)->size());
    }

    void an_editor_never_resized_leaves_the_settings_file_as_it_was()
    {
        TempDir data;
        std::unique_ptr<AppState> app = start_run(data);
        QVERIFY(Save_Setting(*app));
        const std::string before = read_all(settings_file(data.path()));
        for (const auto& editor : editors) {
            std::unique_ptr<TableEditorDialog> dialog = editor.make(*app);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->close();
        }
        QCOMPARE(read_all(settings_file(data.path())), before);
        QCOMPARE(before, settings_text(Settings{}));
    }

    void a_kept_size_the_window_cannot_take_is_not_used()
    {
        TempDir data;
        {
            std::unique_ptr<AppState> app = start_run(data);
            QVERIFY(keep_window_size(app->settings, "FSNMPManagerAccess", {1, 1}));  // below what its layout needs
            QVERIFY(Save_Setting(*app));
        }
        std::unique_ptr<AppState> app = start_run(data);
        TFSNMPManagerAccess dialog(*app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() > 1 && dialog.height() > 1);
        QCOMPARE(dialog.size(), dialog.size().expandedTo(dialog.minimumSizeHint()));
    }
};

QTEST_MAIN(WindowSizesTest)
#include "window_sizes_test.moc"
