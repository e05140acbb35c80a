#include "chapters/ChaptersFront.h"

ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }
