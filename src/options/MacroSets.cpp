/*
 * Moves macros between a settings document, a name and value structure, and the rows of a tree.
 * The numbered list holds the names and their order, and each value is looked up in a section
 * built from its name. The options dialog's lists take the same path back: rows to macros, then
 * macros to the document.
 */
#include "options/MacroSets.h"

#include "core/uBigIni.h"
#include "options/uDLGOptions.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>

std::vector<TMacro> ReadMacroSet(const TBigIniFile& ini)
{
    TStrings names;
    ini.ReadNumberedList("ZizaTags", names);
    std::vector<TMacro> out;
    // A listed name without a stored value still yields a macro, with an empty value.
    for (const std::string& n : names)
        out.push_back({n, ini.ReadString("var_" + n, "Value", "")});
    return out;
}

void WriteMacroSet(TBigIniFile& ini, const std::vector<TMacro>& macros)
{
    TStrings names;
    for (const TMacro& m : macros) {
        names.push_back(m.Name);
        ini.WriteString("var_" + m.Name, "Value", JoinValueLines(m.Value));
    }
    ini.WriteNumberedList("ZizaTags", names);
}

std::string JoinValueLines(const std::string& text)
{
    // Nothing takes the place of a dropped break: "a\r\nb" becomes "ab".
    std::string out = text;
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }), out.end());
    return out;
}

std::vector<TMacro> MacroRows(const QTreeWidget& rows)
{
    std::vector<TMacro> out;
    for (int i = 0; i < rows.topLevelItemCount(); ++i)
        out.push_back({S(rows.topLevelItem(i)->text(0)), S(rows.topLevelItem(i)->text(1))});
    return out;
}

void WriteStoredLists(const TfrmDLGOptions& dlg, TBigIniFile& ini)
{
    for (auto [section, combo] : {std::pair{"EditorThemes", "cboEditorTheme"}, std::pair{"ChapterStyles", "cboChapterStyles"}}) {
        TStrings names;
        const auto* c = dlg.ctl<QComboBox>(combo);
        // Trimming serves the blank test only; a kept name is stored with its outer spaces.
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemText(i).trimmed().isEmpty())
                names.push_back(S(c->itemText(i)));
        ini.WriteNumberedList(section, names);
    }
    WriteMacroSet(ini, MacroRows(*dlg.ctl<QTreeWidget>("lvTags")));
}
