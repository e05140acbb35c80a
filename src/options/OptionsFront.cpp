#include "options/OptionsFront.h"

OptionsFront::OptionsFront(TfrmMain& main) : main_(main) { (void)main_; }

void OptionsFront::init() {}
