#include "chapters/ChaptersFront.h"

ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }

bool ChaptersFront::IsKnownWord(const std::string&) const { return false; }

void ChaptersFront::init() {}
