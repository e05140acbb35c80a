#pragma once
#include <string>

class QAction;
class TfrmMain;
class TProgramSettings;
struct TToolWindowLinks;

// Works registry, submissions and ideas: the command handlers of this area and the services it offers to the others.
class ToolsFront {
public:
    explicit ToolsFront(TfrmMain& main);
    ToolsFront(const ToolsFront&) = delete;
    ToolsFront& operator=(const ToolsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();
    // The works registry and ideas windows.
    void initWindows();

    // Submissions: the tracker window on the user's submissions document, or on `fileName`.
    void initSubmissions();
    void actToolsSubmissionExecute();
    void OpenSubmissionsWindow(const std::string& fileName);

    // What the registry and ideas windows take of the program, owned by the main window.
    TToolWindowLinks windowLinks() const;

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TProgramSettings& prefs() const;
    QAction* action(const char* Name) const;
    TfrmMain& main_;
};
