#include "app/canopen_steps.h"

#include <memory>
#include <utility>

#include "app/UVelmarioneFirmWare.h"
#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"

namespace {

// While it lives, the application's language table is `language`; the one in use comes back after.
class LanguageLent {
public:
    LanguageLent(Language& in_use, const Language& language) : in_use_(in_use), kept_(std::exchange(in_use, language)) {}
    ~LanguageLent() { in_use_ = std::move(kept_); }
    LanguageLent(const LanguageLent&) = delete;
    LanguageLent& operator=(const LanguageLent&) = delete;

private:
    Language& in_use_;
    Language kept_;
};

}  // namespace

void add_canopen_editors(TFVelmarioneFirmWare& main, AppState& app)
{
    // The dialogs were made at start and took their texts then; made when first needed, they still take
    // the texts of the language the program started in.
    auto start_language = std::make_shared<const Language>(app.lang);
    const auto in_start_language = [&main, &app, start_language](auto make) {
        return [&main, &app, start_language, make]() -> QWidget* {
            const LanguageLent lent(app.lang, *start_language);
            return make(app, &main);
        };
    };
    WindowsOnFirstUse& windows = main.windows();
    windows.add(QStringLiteral("FSet_PDO_Access"),
                in_start_language([](AppState& a, QWidget* parent) { return new TFSet_PDO_Access(a, parent); }));
    windows.add(QStringLiteral("FSet_SDO_Client_Access"), in_start_language([](AppState& a, QWidget* parent) {
                    return new TFSet_SDO_Client_Access(a, parent);
                }));
    windows.add(QStringLiteral("FSet_SDO_Server_Access"), in_start_language([](AppState& a, QWidget* parent) {
                    return new TFSet_SDO_Server_Access(a, parent);
                }));
    const auto editor = [&windows](const char16_t* name) { return &windows.get<TableEditorDialog>(name); };
    main.steps().SDO_Server = [editor] { editor(u"FSet_SDO_Server_Access")->exec(); };
    main.steps().SDO_Client = [editor] { editor(u"FSet_SDO_Client_Access")->exec(); };
    main.steps().PDO_Access = [editor] { editor(u"FSet_PDO_Access")->exec(); };
    const auto open_at = [&main, editor](ProjectTable table, const char16_t* name, int page) {
        main.steps().Open_Row[static_cast<std::size_t>(table)] = [editor, name, page](int row) {
            editor(name)->exec_at(page, row);
        };
    };
    open_at(ProjectTable::sdo_server_read, u"FSet_SDO_Server_Access", 0);
    open_at(ProjectTable::sdo_server_write, u"FSet_SDO_Server_Access", 1);
    open_at(ProjectTable::sdo_client_read, u"FSet_SDO_Client_Access", 0);
    open_at(ProjectTable::sdo_client_write, u"FSet_SDO_Client_Access", 1);
    open_at(ProjectTable::pdo_receive, u"FSet_PDO_Access", 0);
    open_at(ProjectTable::pdo_transmit, u"FSet_PDO_Access", 1);
}
