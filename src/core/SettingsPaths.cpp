/*
 * Builds the paths of the program's own files under one configuration folder. ForCurrentUser picks
 * that folder and hands it to InConfigFolder, which fills every field; CreateFolders then makes
 * the directories. The backup names are not stored but derived from SettingsFileName on each call,
 * so they follow a change of it.
 */
#include "core/SettingsPaths.h"

#include "core/FileRoutines.h"
#include "platform/Str.h"

#include <QDir>

namespace {

// Replaces the extension of the file name (the part from the last "." of its last path element)
// by `ext`; appends it when the name has none.
std::string ChangeExtension(const std::string& fileName, const std::string& ext)
{
    // A dot before the last slash belongs to a folder: "/home/a.b/notes" becomes
    // "/home/a.b/notes.bak", not "/home/a.bak".
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + ext;
    return fileName.substr(0, dot) + ext;
}

std::string Extension(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    // The dot comes along, so LastCopyFileName can join the result straight after ".last"; without
    // an extension, "Notes" becomes "Notes.last".
    return fileName.substr(dot);
}

} // namespace

std::string TSettingsPaths::SettingsBackupFileName() const { return ChangeExtension(SettingsFileName, ".bak"); }

std::string TSettingsPaths::SettingsLastBackupFileName() const
{
    return ChangeExtension(SettingsFileName, ".last.bak");
}

TSettingsPaths TSettingsPaths::InConfigFolder(const std::string& configDir)
{
    const std::string base = AddBackslash(configDir);
    TSettingsPaths p;
    // Set before the rest, since every later path is built from it.
    p.SettingsDir = base + "Quillaro/";
    p.AutoCorrectFileName = p.SettingsDir + "AutoCorrect.lst";
    p.DictionaryFileName = p.SettingsDir + "Quillaro.dict";
    p.CustomDictionaryFileName = p.SettingsDir + "Custom.dict";
    p.SnipsDir = p.SettingsDir + "Snips/";
    p.BlackBoxDir = p.SettingsDir + "BlackBox/";
    p.TemplatesDir = p.SettingsDir + "Templates/";
    p.IdeasFileName = p.SettingsDir + "Quillaro.qliDOC";
    p.RegistryFileName = p.SettingsDir + "Quillaro.qlrDOC";
    p.SubmissionFileName = p.SettingsDir + "Quillaro.qlsDOC";
    p.SettingsFileName = p.SettingsDir + "Quillaro.cfg";
    return p;
}

TSettingsPaths TSettingsPaths::ForCurrentUser()
{
    std::string config = GetShellFolder("AppData");
    // Without a home folder there is no such location; never fall back to the file system's root.
    if (config.empty() || config == "/")
        config = S(QDir::homePath()) + "/.config/";
    return InConfigFolder(config);
}

bool TSettingsPaths::CreateFolders() const
{
    bool ok = true;
    // mkpath stands before `ok` so that one failure does not keep the later folders from being
    // tried; a folder already there counts as made.
    for (const std::string* dir : {&SettingsDir, &SnipsDir, &TemplatesDir, &BlackBoxDir})
        ok = QDir().mkpath(Q(*dir)) && ok;
    return ok;
}

std::string LastCopyFileName(const std::string& fileName)
{
    return ChangeExtension(fileName, ".last" + Extension(fileName));
}
