#include "reports/ReportsFront.h"

#include "app/TextRoutines.h"

ReportsFront::ReportsFront(TfrmMain& main) : main_(main) { (void)main_; }

int ReportsFront::CountWords(const std::string& text) { return CountWordStarts(text); }

void ReportsFront::ShowIdlePoke() {}

void ReportsFront::init() {}
