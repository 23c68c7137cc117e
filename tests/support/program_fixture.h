#pragma once
// One run of the program in a temporary program folder: settings-file pieces to start it with, the
// windows made by create_windows, and a fake version server in place of the maker's web site.
#include <QString>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>

#include "app/app_windows.h"
#include "state/data_folder.h"
#include "gui/qt_text.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

inline std::string settings_xml(const std::string& inner) { return "<Conf_Settings>" + inner + "</Conf_Settings>"; }
inline std::string project_xml(const std::string& name)
{
    return "<lastproj><projectname>" + name + "</projectname></lastproj>";
}
inline std::string language_xml(const std::string& name)
{
    return "<lastlang><language>" + name + "</language></lastlang>";
}
inline std::string flags_xml(const char* internet, const char* update)
{
    return std::string("<lastinternet><enable_internet>") + internet + "</enable_internet><enable_update>" + update +
           "</enable_update></lastinternet>";
}

struct Program {
    TempDir dir;
    AppState app;
    FakeVersionServer server;  // outlives the windows, which wait for a request that is still out
    AppWindows windows;

    // A portable copy, so that everything stays in the temporary folder.
    void start()
    {
        dir.write(Portable_Marker_Name, "");
        windows = create_windows(app, dir.path(), server.fetch());
    }
    TFVelmarioneFirmWare& main() { return *windows.main; }
    // A control or window of the program by objectName. The windows the program makes when first
    // needed are all made first if it is not there yet, as opening them would.
    template <class W = QWidget>
    W* find(const char* name) const
    {
        if (W* found = windows.main->findChild<W*>(QString::fromLatin1(name))) return found;
        windows.main->windows().make_all();
        return find_child<W>(windows.main.get(), QString::fromLatin1(name));
    }
    QString text(int index) const { return to_qt(app.lang.text(index)); }
};

// Starts the program with the configuration "Plant" active.
inline void start_with_project(Program& p)
{
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Plant")));
    std::filesystem::create_directories(p.dir / "PROJECTS" / "Plant");
    p.start();
    QVERIFY(p.app.has_project());
}
