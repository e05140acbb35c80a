/*
 * Inserts macros, conditional blocks, include forms, custom tags and the machine or user name at
 * the selection. Built-in macros insert their own caption, while the macros and tags of the work
 * and the program come from stored numbered lists, read again whenever their popup is about to
 * show. Those menu items carry what they insert in their data or status tip, where the click
 * handlers find it. connectMacros sets up all the bindings and must run once the window's actions
 * exist.
 */
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "chapters/ChapterEditor.h"
#include "chapters/EditorArea.h"
#include "chapters/EditorTextCommands.h"
#include "chapters/TagInserts.h"
#include "platform/Str.h"
#include "window/WriterText.h"

#include <QAction>
#include <QMenu>

namespace {

// The conditional inserts have handlers of their own.
bool isConditional(const QString& name)
{
    // These names share the actZiza prefix with the plain macros. One missing from this list would
    // be bound by connectMacros as a plain macro and insert its caption.
    static const QStringList names = {
        QStringLiteral("actZizaCastListHTMLTag"), QStringLiteral("actZizaHTMLBlock"),
        QStringLiteral("actZizaTXTBlock"),        QStringLiteral("actZizaTEXBlock"),
        QStringLiteral("actZizaCalibreBlock"),    QStringLiteral("actZizaInclude"),
        QStringLiteral("actZizaIncludeHTML"),     QStringLiteral("actZizaIncludeText"),
        QStringLiteral("actZizaIncludeLatex"),    QStringLiteral("actZizaIncludeCalibre"),
        QStringLiteral("actZizaCustomEditor")};
    return names.contains(name);
}

// A macro's menu caption, which is also what it inserts.
QString macroCaption(const std::string& entry)
{
    // An entry "author" becomes "#AUTHOR#", and "#name#" becomes "#NAME#". A single mark anywhere
    // is enough to leave the entry unwrapped, so "a#b" gives "A#B".
    const std::string upper = edittext::Upper(entry);
    return Q(entry.find('#') != std::string::npos ? upper : "#" + upper + "#");
}

} // namespace

// Mnemonic marks are taken out of a copy of the caption, so "&#TITLE#" inserts "#TITLE#" and the
// menu keeps its shortcut.
void TEditorArea::actZizaTitleExecute(QAction* sender)
{
    if (!sender)
        return;
    // The caption is the text; the inserted text stays selected.
    if (!ed().SetSelText(S(sender->text().remove(QLatin1Char('&')))))
        return;
    awardGlobal("UsedMacro", "Used A Macro!", "You've used the a built-in macro from the menu!");
}

void TEditorArea::ZizaBlock(const std::string& open, const std::string& close)
{
    // Read before SetSelText overwrites it, since the old selection is needed again afterwards.
    // With "abc" selected the HTML block gives "#HTML#abc#/HTML#".
    const std::string s = ed().SelText();
    const std::string text = open + s + close;
    if (ed().SetSelText(text))
        taginsert::InsertAtSelection(ed(), s, open, text);
}

void TEditorArea::ZizaQuoted(const std::string& prefix)
{
    // With "a.txt" selected the prefix "#INCLUDE=" gives #INCLUDE="a.txt"#; with nothing selected
    // the quotes stay empty, ready for a name to be typed.
    const std::string text = prefix + "\"" + ed().SelText() + "\"#";
    if (ed().SetSelText(text))
        taginsert::InsertAtSelection(ed(), "", prefix + "\"", text);
}

void TEditorArea::popZizaDropDownPopup()
{
    const auto fill = [this](QMenu* menu, const TStrings& entries) {
        if (!menu)
            return;
        menu->clear();
        for (const std::string& entry : entries) {
            const QString caption = macroCaption(entry);
            QAction* item = menu->addAction(WriterCaption(caption));
            // The plain caption is kept as data because the visible one has passed through
            // WriterCaption; the click inserts the data, so display changes never reach the
            // chapter.
            item->setData(caption);
            connect(item, &QAction::triggered, this, [this, item] { mnuCustomTagClick(item); });
        }
        // Each entry only inserts: a text that may not change gets none.
        menu->setEnabled(!menu->isEmpty() && ed().TakesText());
    };
    // Without an open project this list stays empty, and `fill` then clears and disables the
    // work's menu. The program's macros are offered either way.
    TStrings project;
    if (work().ProjectIni && !work().ProjectFileName.empty())
        work().ProjectIni->ReadNumberedList("ZizaTags", project);
    fill(workMacroMenu(), project);
    TStrings global;
    prefs().SettingsIni().ReadNumberedList("ZizaTags", global);
    fill(globalMacroMenu(), global);
}

void TEditorArea::mnuCustomTagClick(QAction* item)
{
    const std::string caption = S(item->data().toString());
    if (!ed().SetSelText(caption))
        return;
    // Puts the caret behind the macro: an insert of the eight characters "#AUTHOR#" at 20 leaves
    // it at 28.
    ed().SetSelStart(ed().SelStart() + ed().SelLength());
}

void TEditorArea::popCustomCTDPopup()
{
    QMenu* menu = customTagPopup();
    if (!menu)
        return;
    // Emptied before the project is tested, so the tags of a closed project do not linger in the
    // menu.
    menu->clear();
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TStrings names;
    work().ProjectIni->ReadNumberedList("CustomCTDTags", names);
    for (const std::string& name : names) {
        if (taginsert::TrimBlank(name).empty())
            continue;
        // A tag named "Note" is looked up in the section "CustomTag_Note". A tag without an
        // opening mark is left out below, while an empty closing mark is accepted.
        const std::string section = "CustomTag_" + name;
        const std::string open = work().ProjectIni->ReadString(section, "Open", "");
        const std::string close = work().ProjectIni->ReadString(section, "Close", "");
        if (taginsert::TrimBlank(open).empty())
            continue;
        QAction* item = menu->addAction(WriterCaption(Q(name)));
        // The item carries its marks, as the hint text "open|close|||".
        item->setStatusTip(Q(open + "|" + close + "|||"));
        item->setEnabled(ed().TakesText());
        connect(item, &QAction::triggered, this, [this, item] { mnuCTDItemClick(item); });
    }
}

void TEditorArea::mnuCTDItemClick(QAction* item)
{
    TStrings parts;
    // A tip of "[X]|[/X]|||" yields "[X]" and "[/X]" as the first two parts; the parts after them
    // are ignored.
    SplitToList(parts, taginsert::TrimBlank(S(item->statusTip())), '|');
    if (parts.size() < 2 || taginsert::TrimBlank(parts[0]).empty())
        return;
    if (taginsert::WrapSelection(ed(), parts[0], parts[1]))
        work().SetModified(true);
}

void TEditorArea::actInsertComputerNameExecute() { ed().SetSelText(GetMachineName()); }

void TEditorArea::actInsertUsernameExecute() { ed().SetSelText(GetWindowsUserName()); }

void TEditorArea::connectMacros()
{
    // Searches the whole tree below the window, so a new actZiza action is bound by its name
    // alone. The two word count actions lack the prefix and are therefore named.
    for (QAction* a : window()->findChildren<QAction*>()) {
        const QString name = a->objectName();
        const bool macro = (name.startsWith(QLatin1String("actZiza")) && !isConditional(name)) ||
                           name == QLatin1String("actChapterWordCount") ||
                           name == QLatin1String("actChapterWordCountComma");
        if (macro)
            connectAction(a, [this, a] { actZizaTitleExecute(a); });
    }
    const auto block = [this](const char* name, std::string open, std::string close) {
        // The handler keeps its own copies of both marks, as the parameters are gone by the time
        // the action is triggered.
        if (QAction* a = action(QLatin1String(name)))
            connectAction(a, [this, open, close] { ZizaBlock(open, close); });
    };
    block("actZizaHTMLBlock", "#HTML#", "#/HTML#");
    block("actZizaTXTBlock", "#TXT#", "#/TXT#");
    block("actZizaTEXBlock", "#TEX#", "#/TEX#");
    block("actZizaCalibreBlock", "#CALIBRE#", "#/CALIBRE#");
    const auto quoted = [this](const char* name, std::string prefix) {
        if (QAction* a = action(QLatin1String(name)))
            connectAction(a, [this, prefix] { ZizaQuoted(prefix); });
    };
    quoted("actZizaCastListHTMLTag", "#CASTLISTHTMLTAG=");
    quoted("actZizaInclude", "#INCLUDE=");
    quoted("actZizaIncludeHTML", "#INCLUDEHTML=");
    quoted("actZizaIncludeText", "#INCLUDETXT=");
    quoted("actZizaIncludeLatex", "#INCLUDELATEX=");
    quoted("actZizaIncludeCalibre", "#INCLUDECALIBRE=");
    on("actInsertComputerName", &TEditorArea::actInsertComputerNameExecute);
    on("actInsertUsername", &TEditorArea::actInsertUsernameExecute);
    // aboutToShow comes before the menu is drawn, so the entries are in place when the author sees
    // it.
    if (QMenu* menu = macroPopup())
        connect(menu, &QMenu::aboutToShow, this, &TEditorArea::popZizaDropDownPopup);
    if (QMenu* menu = customTagPopup())
        connect(menu, &QMenu::aboutToShow, this, &TEditorArea::popCustomCTDPopup);
}
