#include "projects/ProjectsFront.h"

ProjectsFront::ProjectsFront(TfrmMain& main) : main_(main) { (void)main_; }

void ProjectsFront::init() {}
