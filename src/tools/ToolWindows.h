#pragma once
// Opening the registry and ideas windows: from the Tools commands and from the command line.
#include <string>

class TfrmMain;
class TProgramSettings;
struct TToolWindowLinks;

// The registry document the main window registers works into.
std::string RegistryFileNameOf(const TProgramSettings& Prefs);
// The ideas document the Tools command opens.
std::string IdeasFileNameOf(const TProgramSettings& Prefs);

// Shows the window modally on the document, owned by the main window, and frees it.
void RunRegistryWindow(TToolWindowLinks links, const std::string& fileName);
void RunIdeasManager(TToolWindowLinks links, const std::string& fileName);
// The same, owned by the main window and linked to it as the Tools commands are.
void RunRegistryWindow(TfrmMain& main, const std::string& fileName);
void RunIdeasManager(TfrmMain& main, const std::string& fileName);
