#pragma once
// Starting other programs and handing files, folders and addresses to the desktop.
// Programs are started as a program and an argument list, never through a shell.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// How a started program's window should appear. The desktop decides on its own here, so this only
// documents what the caller wanted.
enum class TShowMode {
    None,
    Hidden,
    Maximize,
    Minimize,
    Restore,
    Show,
    ShowDefault,
    ShowMaximized,
    ShowMinimized,
    ShowMinNoActive,
    ShowNoActivate,
    ShowNormalNoActivate,
    ShowNormal,
};

// Performs Verb on FileName: "open" (or "") hands it to the desktop's default handler, "explore"
// opens a folder. A verb that means nothing here shows a message and gives false. Empty FileName: false.
bool ShellExecuteFile(const std::string& Verb, const std::string& FileName);

// Starts Program with each line of Parameters as one argument. Without ReadOutput it returns once
// the program has started; with it, it waits for the program's end, its output thrown away.
// True when the program started.
bool RunProcess(const std::string& Program, const std::string& Parameters, TShowMode ShowMode, bool ReadOutput);

// Runs a command line (program and arguments; an argument holding blanks is enclosed in double
// quotes, a literal quote inside one is written as three) and waits until the program has ended.
// True when it ran to its end.
bool RunCommand(const std::string& CommandLine);
// The same with the arguments given one by one, whatever blanks or quotes they hold.
bool RunCommand(const std::string& Program, const TStrings& Arguments);

// Hand an address, a document or a folder to the desktop's default handler; nothing is waited for.
bool OpenURL(const std::string& URL);
bool OpenDocument(const std::string& FileName);
bool OpenFolder(const std::string& Folder);
