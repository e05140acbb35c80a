#include "reports/ReportsFront.h"

ReportsFront::ReportsFront(TfrmMain& main) : main_(main) { (void)main_; }
