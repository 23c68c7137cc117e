// What a screen reader announces: every window as the program makes it, in each shipped language, gives
// each control that can take the focus a name of its own, and a language change renames them.
#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QStyleOptionButton>
#include <QMultiHash>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "common/file_io.h"
#include "gui/links.h"
#include "gui/mnemonics.h"
#include "lang/language.h"
#include "mib/choose_oid_dialog.h"
#include "snmp/agent_browser_dialog.h"
#include "snmp/publish_on_can_dialog.h"
#include "snmp/rule_test_dialog.h"
#include "update/update_busy.h"
#include "update/update_texts.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path shipped_languages = fs::path(VELMARION_TEST_DATA) / ".." / ".." / "LANGUAGE";

// The program started in `language` with the configuration "Plant" active.
void start_in(Program& p, const std::string& language)
{
    const Loaded<std::string> file = read_file(shipped_languages / (language + ".lng"));
    QVERIFY2(file, file.error.c_str());
    p.dir.write("LANGUAGE/" + language + ".lng", file.value);
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Plant") + language_xml(language)));
    fs::create_directories(p.dir / "PROJECTS" / "Plant");
    p.start();
    QCOMPARE(p.app.settings.language, language);
}

// A window of the program: the main window, or a window the program makes as its child (made now, as
// its first use would).
QWidget* made_window(Program& p, const char* name)
{
    QWidget* main = &p.main();
    if (main->objectName() == QLatin1String(name)) return main;
    return p.find(name);
}

struct WindowCase {
    const char* name;
    // Makes a window that the program makes only while it is needed; null for the others.
    std::function<QWidget*(Program&)> make;
    bool has_controls = true;
};

// One line per window.
const WindowCase window_cases[] = {
    {"FVelmarioneFirmWare", nullptr},
    {"FAbout", nullptr},
    {"FNew_Project", nullptr},
    {"FOpenConf", nullptr},
    {"FSoftOptions", nullptr},
    {"FParGen", nullptr},
    {"FSNMPManagerAccess", nullptr},
    {"FSet_SDO_Server_Access", nullptr},
    {"FSet_SDO_Client_Access", nullptr},
    {"FSet_PDO_Access", nullptr},
    {"FBoot", nullptr},
    {"FConfigCheck", nullptr},
    {"update_running",
     [](Program& p) -> QWidget* { return new UpdateBusyIndicator(p.text(Msg_Update_Running), &p.main()); }, false},
    // A rule that needs no request (a Trap rule), so that nothing is sent.
    {"FSnmpRuleTest", [](Program& p) -> QWidget* {
         SnmpRuleRow trap;
         trap.row = 3;
         trap.mode = "Trap";
         return new SnmpRuleTestDialog(p.app.lang, {trap}, {}, &p.main());
     }},
    {"FAgentBrowser", [](Program& p) -> QWidget* { return new AgentBrowserDialog(p.app.lang, nullptr, &p.main()); }},
    {"FPublishOnCan",
     [](Program& p) -> QWidget* { return new PublishOnCanDialog(p.app.lang, p.app.files, SnmpTable{}, {}, &p.main()); }},
    {"FChooseOid",
     [](Program& p) -> QWidget* {
         static const MibDatabase database = load_mib_data(builtin_mib_data_file()).value;
         return new ChooseOidDialog(database, p.app.lang, &p.main());
     }},
};

// The window of `c` in the program started in `language`, shown as the program shows it; null when it
// cannot be made or shown.
QWidget* show_window(Program& p, const WindowCase& c, const QString& language)
{
    start_in(p, language.toStdString());
    QWidget* shown = c.make ? c.make(p) : made_window(p, c.name);
    if (!shown) return nullptr;
    shown->show();
    return QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
}

// Whether `widget` of `window` can take the focus now, or once the user turns to its page. A widget that
// hands its focus to a proxy never holds it itself; the proxy is checked in its place.
bool takes_focus(const QWidget* widget, const QWidget* window)
{
    if (widget->window() != window || widget->focusPolicy() == Qt::NoFocus || widget->focusProxy()) return false;
    for (const QWidget* up = widget; up != window; up = up->parentWidget())
        if (up->isHidden() && !qobject_cast<const QStackedWidget*>(up->parentWidget())) return false;
    return true;
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void every_focusable_control_has_a_name_of_its_own_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("window");
        for (const char* language : {"English", "Deutsch", "Italiano"})
            for (int w = 0; w < static_cast<int>(std::size(window_cases)); ++w)
                QTest::addRow("%s %s", window_cases[w].name, language) << language << w;
    }

    void every_focusable_control_has_a_name_of_its_own()
    {
        QFETCH(QString, language);
        QFETCH(int, window);
        const WindowCase& c = window_cases[window];
        ScriptedPrompts prompts;
        Program p;
        start_in(p, language.toStdString());
        QWidget* shown = c.make ? c.make(p) : made_window(p, c.name);
        QVERIFY(shown);
        // Shown as the program shows it: a window fills and names some controls only then.
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));

        QStringList problems;
        QMultiHash<QString, QString> owners;
        int focusable = 0;
        for (const QWidget* widget : shown->findChildren<QWidget*>()) {
            if (!takes_focus(widget, shown)) continue;
            ++focusable;
            const QString name = widget->accessibleName();
            if (name.isEmpty()) problems << describe(widget) + ": no name";
            else if (name != name.trimmed()) problems << describe(widget) + ": blanks around \"" + name + "\"";
            else owners.insert(name, describe(widget));
            if (!widget->toolTip().isEmpty() && widget->accessibleDescription() != widget->toolTip())
                problems << describe(widget) + ": the description is not the hint";
        }
        for (const QString& name : owners.uniqueKeys())
            if (owners.count(name) > 1) problems << "\"" + name + "\" names " + owners.values(name).join(", ");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // The busy window has nothing to press; every other window has.
        QCOMPARE(focusable > 0, c.has_controls);
        shown->hide();
    }

    void every_button_has_a_mnemonic_of_its_own_data() { every_focusable_control_has_a_name_of_its_own_data(); }

    // Alt+letter reaches every button of every window, in each shipped language, with no letter twice.
    void every_button_has_a_mnemonic_of_its_own()
    {
        QFETCH(QString, language);
        QFETCH(int, window);
        const WindowCase& c = window_cases[window];
        ScriptedPrompts prompts;
        Program p;
        QWidget* shown = show_window(p, c, language);
        QVERIFY(shown);
        assign_mnemonics(*shown);  // what the program's keyboard conventions do at each showing
        QStringList problems;
        QHash<QChar, QString> owners;
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (button->window() != shown || !button->isVisibleTo(shown) || button->text().isEmpty()) continue;
            if (const auto* tool = qobject_cast<const QToolButton*>(button);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            const QString text = button->text();
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (at < 0) {
                problems << describe(button) + ": no mnemonic in \"" + text + "\"";
                continue;
            }
            const QChar letter = text[at + 1].toLower();
            if (owners.contains(letter)) problems << QString(letter) + " of " + describe(button) + " and " + owners[letter];
            owners.insert(letter, describe(button));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        shown->hide();
    }

    void every_caption_fits_its_control_data() { every_focusable_control_has_a_name_of_its_own_data(); }

    // No caption is cut in any shipped language: the text of every label, button and check box is as
    // wide as its control shows at most.
    void every_caption_fits_its_control()
    {
        QFETCH(QString, language);
        QFETCH(int, window);
        const WindowCase& c = window_cases[window];
        ScriptedPrompts prompts;
        Program p;
        QWidget* shown = show_window(p, c, language);
        QVERIFY(shown);
        QStringList problems;
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            if (widget->window() != shown || !widget->isVisibleTo(shown)) continue;
            QString text;
            int room = widget->width();
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().contains('<')) continue;
                text = label->text();
                room = label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                option.icon = button->icon();
                option.iconSize = button->iconSize();
                // What the button needs, as its style computes it for its size hint.
                const QSize needed = button->sizeHint();
                if (needed.width() > button->width() + 1)
                    problems << describe(widget) + ": \"" + text + "\" needs " + QString::number(needed.width()) +
                                    " of " + QString::number(button->width());
                continue;
            } else {
                continue;
            }
            text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
            if (text.isEmpty()) continue;
            const int wide = widget->fontMetrics().horizontalAdvance(text.split('\n').first());
            if (wide > room + 1)
                problems << describe(widget) + ": \"" + text + "\" is " + QString::number(wide) + " wide in " +
                                QString::number(room);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        shown->hide();
    }

    // Names the language table gives: padded captions trimmed, address parts numbered, edits named
    // after their labels; after a change to German the windows that follow the language say it in
    // German.
    void names_come_from_the_language_table_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* language, const char* window, const char* control, const QString& name) {
            QTest::addRow("%s %s %s", language, window, control) << language << window << control << name;
        };
        row("English", "FVelmarioneFirmWare", "Btn_Opz", "Options");
        row("English", "FVelmarioneFirmWare", "L_Korvex", maker_address());
        row("English", "FParGen", "E_IP1_SNMP_Manager", "IP ADDRESS, part 1 of 4");
        row("English", "FParGen", "E_SM4_SNMP_Manager", "SUBNET Mask, part 4 of 4");
        row("English", "FParGen", "GB_SNMP_Manager", "SNMP Manager");
        row("English", "FParGen", "E_CANopen_Sync_Time", "Sync time (ms)");
        row("English", "FBoot", "E_IP3", "IP ADDRESS, part 3 of 4");
        row("English", "FOpenConf", "ListBox1", "List of Avaliable Configurations");
        row("English", "FSet_PDO_Access", "sgb", "Transmit PDO");
        row("English", "FSNMPManagerAccess", "ACG_SNMP", "Set SNMP Manager Access");
        row("Deutsch", "FVelmarioneFirmWare", "Btn_Close", "Konfigurator schließen");
        row("Deutsch", "FVelmarioneFirmWare", "Btn_Prm_Gen", "Kommunikation");
        row("Deutsch", "FNew_Project", "E_New_Proj", "Name der neuen Konfiguration");
        row("Deutsch", "FOpenConf", "ListBox1", "Verfügbare Konfigurationen");
        row("Deutsch", "FSoftOptions", "CB_En_Con", "Internetverbindung erlauben");
        row("Deutsch", "FParGen", "E_GAT3_SNMP_Manager", "Gateway, Teil 3 von 4");
        row("Deutsch", "FParGen", "E_NO_Delay_CANopen", "Verzögerung des Netzwerkstarts (s)");
        row("Deutsch", "FParGen", "CB_Baud_CANopen", "Baudrate");
        row("Deutsch", "FSNMPManagerAccess", "ACG_SNMP", "SNMP-Manager-Zugriff einstellen");
        row("Deutsch", "FSNMPManagerAccess", "Btn_PasteRow", "Kopie einfügen");
        row("Deutsch", "FBoot", "E_IP2", "IP-Adresse, Teil 2 von 4");
    }

    void names_come_from_the_language_table()
    {
        QFETCH(QString, language);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        ScriptedPrompts prompts;
        Program p;
        start_in(p, "English");
        if (language != "English") {
            std::string chosen = language.toStdString();
            Load_Language(p.app.lang, chosen, shipped_languages);
            QCOMPARE(to_qt(chosen), language);
            p.main().Change_Language();
        }
        QWidget* shown = made_window(p, qPrintable(window));
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QWidget* widget = find_child(shown, control);
        QVERIFY(widget);
        QCOMPARE(widget->accessibleName(), name);
        shown->hide();
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
