#pragma once
// What the tests of a work's file share: the sample work as the program writes it on opening, and
// the folders the work's settings point to, inside the test's home.
#include "core/Settings.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QByteArray>
#include <QDir>

inline QByteArray golden()
{
    QByteArray bytes = testenv::readFile(testenv::fixture(QStringLiteral("projects/sameoutput/opened.quil")));
    return bytes.replace("<home>", testenv::home().toUtf8());
}

inline TSettings folders()
{
    for (const char* folder : {"Works", "Backups", "Exports", "Media", "Documents/Interchange"})
        QDir().mkpath(testenv::path(QLatin1String(folder)));
    TSettings settings;
    settings.BackupDir = S(testenv::path(QStringLiteral("Backups/")));
    settings.ExportDir = S(testenv::path(QStringLiteral("Exports/")));
    settings.MediaDir = S(testenv::path(QStringLiteral("Media/")));
    settings.DocumentDir = S(testenv::path(QStringLiteral("Works/")));
    settings.EnableQuilBak = false;
    return settings;
}
