#include "tools/ToolsFront.h"

#include "window/uMain.h"

ToolsFront::ToolsFront(TfrmMain& main) : main_(main) {}

TProgramSettings& ToolsFront::prefs() const { return main_.prefs(); }

QAction* ToolsFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

void ToolsFront::init()
{
    initSubmissions();
    initWindows();
}
