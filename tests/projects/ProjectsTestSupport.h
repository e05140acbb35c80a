#pragma once
// A main window for the tests of this folder, its folders kept inside the test's home.
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "elements/uDLGTagEdit.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Readable Qt values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

inline std::string p(const QString& relative) { return S(testenv::path(relative)); }

// Every file below the test's home with its bytes, to show that nothing changed on disk.
inline std::map<QString, QByteArray> snapshot()
{
    std::map<QString, QByteArray> files;
    QDirIterator it(testenv::home(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files[f] = testenv::readFile(f);
    }
    return files;
}

// Answers the tag-list editor with `result`: `shown` gets the rows it opened with, `after` replaces them.
inline ScriptedAnswerer::Step tagEditor(QStringList& shown, const QStringList& after, int result)
{
    return [&shown, after, result](platform::ModalRequest& r) {
        auto* editor = qobject_cast<TfrmDLGTagEdit*>(r.dialog);
        EXPECT_NE(editor, nullptr) << "expected the tag-list editor";
        if (editor) {
            shown.clear();
            for (int i = 0; i < editor->lbTags->count(); ++i)
                shown << editor->lbTags->item(i)->text();
            editor->lbTags->clear();
            editor->lbTags->addItems(after);
        }
        return platform::ModalAnswer{result, QString()};
    };
}

// A main window whose backups and templates stay inside the test folder.
struct Studio {
    TfrmMain w;
    Studio()
    {
        w.prefs().Settings.BackupDir = p(QStringLiteral("Backups/"));
        w.prefs().Settings.ExportDir = p(QStringLiteral("Exports/"));
        w.prefs().Settings.MediaDir = p(QStringLiteral("Media/"));
        w.prefs().Settings.DocumentDir = p(QStringLiteral("Works/"));
        w.prefs().Settings.EnableBlackBox = false;
        // The properties dialog after New only where a test asks for it.
        w.prefs().Settings.OnNewShowProperties = false;
        w.work().ProjectBackupDir = w.prefs().Settings.BackupDir;
        w.work().ProjectExportDir = w.prefs().Settings.ExportDir;
        w.work().ProjectMediaDir = w.prefs().Settings.MediaDir;
        w.work().ProjectFolder = w.prefs().Settings.DocumentDir;
        // Zip copies only where a test asks for them.
        w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(false);
        for (const char* folder : {"Works", "Backups", "Exports", "Media"})
            QDir().mkpath(testenv::path(QLatin1String(folder)));
    }
    ProjectsFront& projects() { return w.projects(); }
    // As a menu click: the control refresh has enabled the actions for the window's state.
    void trigger(const char* name)
    {
        w.tmrUpdateControlsTimer();
        QAction* a = w.action(QLatin1String(name));
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    TBigIniFile reread() const { return TBigIniFile(w.work().ProjectFileName); }

    // New - Blank Document with the given name typed into the file dialog.
    void newWork(ScriptedAnswerer& answers, const QString& typed)
    {
        answers.then(6).then(1, testenv::path(typed));
        trigger("actFileNew");
    }
};

