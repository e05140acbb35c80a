#pragma once
// File-dialog filters are kept in the program's stored form "Text|*.ext|Other|*.a;*.b".
#include <QString>
#include <string>

// The same filter in the form Qt's file dialogs take: "Text (*.ext);;Other (*.a *.b)".
QString ToQtFileFilter(const std::string& filter);
