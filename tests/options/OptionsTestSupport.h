#pragma once
// A main window for the options tests and quick access to the options dialog's controls.
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/SettingsOnDisk.h"
#include "harness/TestEnv.h"
#include "options/OptionsFront.h"
#include "options/uDLGOptions.h"
#include "platform/Str.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

inline std::string tp(const QString& relative) { return S(testenv::path(relative)); }

struct OptionsStudio {
    TfrmMain w;
    OptionsStudio()
    {
        for (const char* folder : {"Works", "Backups", "Exports", "Media"})
            QDir().mkpath(testenv::path(QLatin1String(folder)));
        w.prefs().Settings.BackupDir = tp(QStringLiteral("Backups/"));
        w.prefs().Settings.ExportDir = tp(QStringLiteral("Exports/"));
        w.prefs().Settings.MediaDir = tp(QStringLiteral("Media/"));
        w.prefs().Settings.DocumentDir = tp(QStringLiteral("Works/"));
    }
    const std::string& settingsFile() const { return w.prefs().Paths.SettingsFileName; }
    // The settings as the window's session holds them: what its commands read and write.
    TBigIniFile& settings() { return w.prefs().SettingsIni(); }
    // The settings file as the disk holds it: what a test reads to see a command's change.
    TBigIniFile onDisk() const { return settingsOnDisk(w.prefs()); }
    QAction* act(const char* name) const { return w.action(QLatin1String(name)); }

    // Runs the settings command; `edit` sees the dialog and returns its result (1 OK, 0 Cancel).
    void runSettings(const std::function<int(TfrmDLGOptions&)>& edit)
    {
        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGOptions*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            return platform::ModalAnswer{dlg ? edit(*dlg) : 0, {}};
        });
        w.options().actApplicationSettingsExecute();
        EXPECT_TRUE(answers.allAnswered());
    }
};

template <class T> T* control(TfrmDLGOptions& d, const char* name)
{
    T* c = d.ctl<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}
