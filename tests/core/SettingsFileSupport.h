#pragma once
// What the tests of the settings file share: the settings folder in the test's home, fixed
// surroundings for their defaults, and the file on disk read line by line.
#include "core/ProgramSettings.h"
#include "core/Settings.h"
#include "core/SettingsSession.h"
#include "core/SettingsPaths.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <string>

inline TSettingsContext fixedContext(const TSettingsPaths& p)
{
    TSettingsContext c;
    c.ProgramDir = S(testenv::path(QStringLiteral("prog"))) + "/";
    c.SettingsDir = p.SettingsDir;
    c.CurrentDir = S(testenv::path(QStringLiteral("work"))) + "/";
    c.DocumentsDir = S(testenv::path(QStringLiteral("Documents"))) + "/";
    c.PicturesDir = S(testenv::path(QStringLiteral("Pictures"))) + "/";
    c.UserName = "quill";
    c.Year = 2025;
    return c;
}

inline TSettingsPaths settingsPaths(const QString& configDir = testenv::path(QStringLiteral(".config")))
{
    const TSettingsPaths p = TSettingsPaths::InConfigFolder(S(configDir));
    p.CreateFolders();
    return p;
}

using TValues = std::map<std::string, std::string>;

// Every line of the file on disk as "section/key" and value; a line without "=" under "section/".
inline TValues valuesOf(const std::string& fileName)
{
    TValues values;
    std::string section;
    for (QByteArray line : testenv::readFile(Q(fileName)).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2).toStdString();
        else if (!line.isEmpty())
            values[section + "/" + line.left(line.indexOf('=')).toStdString()] =
                line.contains('=') ? line.mid(line.indexOf('=') + 1).toStdString() : "";
    }
    return values;
}

// A start of the program as far as its settings go.
inline std::unique_ptr<TProgramSettings> started(const TSettingsPaths& p)
{
    auto program = std::make_unique<TProgramSettings>();
    program->Paths = p;
    StartSettings(*program, fixedContext(p));
    return program;
}
