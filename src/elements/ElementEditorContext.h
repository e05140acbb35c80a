#pragma once
// What an element editor needs of the program around it: the settings file, the folders its
// file dialogs start in, the other elements its drop-downs offer and a few commands of the main
// window. The main window fills it; the interchange editor and the character file can too.
#include <functional>
#include <string>
#include <vector>

class TBigIniFile;

struct TElementRef {
    std::string GUID;
    std::string DisplayName;
    // Characters: the "Full Name" column; other kinds: the "Name" column.
    std::string Name;
};

// The GUIDs of `refs`, in their order.
inline std::vector<std::string> GUIDsOf(const std::vector<TElementRef>& refs)
{
    std::vector<std::string> out;
    for (const TElementRef& r : refs)
        out.push_back(r.GUID);
    return out;
}

struct TElementEditorContext {
    TBigIniFile* Settings = nullptr;
    std::string DefaultMediaDir; // the settings' picture folder
    std::function<std::string()> ProjectMediaDir;
    std::function<void(const std::string&)> SetProjectMediaDir;
    std::function<std::string()> ProjectExportDir;
    std::function<std::string()> ProjectInterchangeDir;
    std::string Author;
    std::vector<TElementRef> Characters;
    std::vector<TElementRef> Organizations;
    std::vector<TElementRef> Locations;
    std::function<void()> OpenSettings;
    std::function<void()> HelpContents;
    std::function<void()> HelpAbout;
};
