#pragma once
// A macro set: the numbered list "ZizaTags" of names and one "var_<name>" section per macro.
#include <string>
#include <vector>

class QTreeWidget;
class TBigIniFile;
class TfrmDLGOptions;

struct TMacro {
    std::string Name;
    std::string Value;
};

std::vector<TMacro> ReadMacroSet(const TBigIniFile& ini);
// Writes the list in the given order and each value (made one line). Sections of macros no
// longer listed stay in the file.
void WriteMacroSet(TBigIniFile& ini, const std::vector<TMacro>& macros);
// A stored value is one line: line feeds and carriage returns are dropped.
std::string JoinValueLines(const std::string& text);

// The rows of a macro list: the name as caption, the value as the one sub-item.
std::vector<TMacro> MacroRows(const QTreeWidget& rows);

// The options dialog's theme and style names (blank names dropped) and its global macros back
// into the settings document.
void WriteStoredLists(const TfrmDLGOptions& dlg, TBigIniFile& ini);
