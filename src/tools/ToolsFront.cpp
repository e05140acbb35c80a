#include "tools/ToolsFront.h"

ToolsFront::ToolsFront(TfrmMain& main) : main_(main) { (void)main_; }

void ToolsFront::init()
{
    initSubmissions();
    initWindows();
}
