#include "elements/ElementsFront.h"

ElementsFront::ElementsFront(TfrmMain& main) : main_(main) { (void)main_; }

void ElementsFront::init() {}
