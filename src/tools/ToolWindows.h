#pragma once
// Opening the registry and ideas windows: from the Tools commands and from the command line.
#include <string>

class TfrmMain;

// The registry document the main window registers works into.
std::string RegistryFileNameOf(const TfrmMain& main);
// The ideas document the Tools command opens.
std::string IdeasFileNameOf(const TfrmMain& main);

// Shows the window modally on the document, owned by the main window, and frees it.
void RunRegistryWindow(TfrmMain& main, const std::string& fileName);
void RunIdeasManager(TfrmMain& main, const std::string& fileName);
