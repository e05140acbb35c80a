#pragma once
// Where the program keeps its own files: the settings folder in the user's configuration folder,
// the settings file with its two backup copies, the word lists, the default tool documents and
// the snippet, template and black-box folders.
#include <string>

struct TSettingsPaths {
    std::string SettingsDir; // ends with "/"
    std::string SettingsFileName;
    std::string AutoCorrectFileName;
    std::string DictionaryFileName;
    std::string CustomDictionaryFileName;
    std::string SnipsDir;     // ends with "/"
    std::string BlackBoxDir;  // ends with "/"
    std::string TemplatesDir; // ends with "/"
    // Defaults of the settings "IdeasFile", "RegistryFile" and "SubmissionFile".
    std::string IdeasFileName;
    std::string RegistryFileName;
    std::string SubmissionFileName;

    // The settings file as it was at the previous start ("Quillaro.bak") and the one before
    // ("Quillaro.last.bak").
    std::string SettingsBackupFileName() const;
    std::string SettingsLastBackupFileName() const;

    // Every path formed inside "<configDir>/Quillaro/".
    static TSettingsPaths InConfigFolder(const std::string& configDir);
    // The same inside the user's configuration folder (XDG_CONFIG_HOME or ~/.config).
    static TSettingsPaths ForCurrentUser();

    // Creates the settings folder and its snippet, template and black-box folders with their
    // missing parents. False when any of them could not be made.
    bool CreateFolders() const;
};

// The file name with ".last" put before its extension ("Ideas.qliDOC" -> "Ideas.last.qliDOC"),
// the name of the copy a tool document gets at start-up.
std::string LastCopyFileName(const std::string& fileName);
