// The snippet drop-down: insert a snippet, save the selection as one, open the manager.
#include "chapters/ChapterTools.h"

#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "core/IncomingText.h"
#include "chapters/Snippets.h"
#include "chapters/uDLGSnips.h"
#include "chapters/uDLGTextEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "window/WriterText.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

void TChapterTools::popSnipDropDownPopup()
{
    auto* menu = snippetMenu();
    if (!menu)
        return;
    menu->clear();
    if (QAction* a = action(QStringLiteral("actSnipManage")))
        menu->addAction(a);
    if (QAction* a = action(QStringLiteral("actSnipSave")))
        menu->addAction(a);
    menu->addSeparator();
    for (const std::string& path : SnippetFiles(prefs().Paths.SnipsDir)) {
        QAction* item = menu->addAction(WriterCaption(QFileInfo(Q(path)).completeBaseName()));
        item->setToolTip(WriterToolTip(Q(path)));
        item->setStatusTip(Q(path));
        item->setData(322);
        // A snippet only inserts: greyed while the text may not change.
        item->setEnabled(chapterEditor()->TakesText());
        QObject::connect(item, &QAction::triggered, window(), [this, path] { mnuSnipItemClick(path); });
    }
}

void TChapterTools::mnuSnipItemClick(const std::string& path)
{
    // A snippet that cannot be read inserts nothing: the selection it would replace stays.
    std::string why;
    const std::optional<std::string> text = SnippetInsertText(path, &why);
    if (!text) {
        ShowWarning("Quillaro", "The snippet could not be read: " + path + "\n" + why);
        return;
    }
    TChapterEditor& editor = *chapterEditor();
    if (!editor.SetSelText(*text))
        return;
    editor.SetSelStart(editor.SelStart() + editor.SelLength());
    work().SetModified(true);
}

void TChapterTools::actSnipSaveExecute()
{
    const std::string name = InputText("Quillaro", "Enter name for snippet (No Ext).", "");
    if (name.empty())
        return;
    const std::string path = SnippetPath(prefs().Paths.SnipsDir, name, false);
    if (path.empty())
        return;
    std::vector<std::string> lines = TextLines(chapterEditor()->SelText());
    if (!EditStrings(&lines, std::string(), "Save Selection to Snipet"))
        return;
    // A snippet of that name holds text of its own: it is replaced only when the author says so.
    if (QFileInfo::exists(Q(path)) &&
        Ask("A snippet named [" + S(QFileInfo(Q(path)).completeBaseName()) + "] exists already.\nReplace it?") !=
            TfrmAsk::ResultYes)
        return;
    QDir().mkpath(Q(prefs().Paths.SnipsDir));
    if (std::string why; !WriteSnippet(path, lines, why))
        ShowWarning("Quillaro", "Failed to save (" + path + ")!\n" + why);
}

void TChapterTools::actSnipManageExecute()
{
    TfrmDLGSnips dlg(prefs().Paths.SnipsDir, window());
    platform::showModal(dlg);
}
