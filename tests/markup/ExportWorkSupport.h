/*
 * Builds a work of three chapters whose texts carry bold, italic and a #CHAPTERTITLE# placeholder.
 * The first text goes in through the editor, followed by a click on its row; the other two are put
 * straight into the chapter store. Tests address a chapter by its row index, which guid() turns
 * into the id that names the chapter's section in the document.
 */
#pragma once
// A window with a work of three chapters for the export tests.
#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectRows.h"
#include "projects/ProjectsTestSupport.h"

#include <QTreeWidget>

struct ExportWork : Studio {
    ScriptedAnswerer answers;
    // Chapter titles and texts; the first one is "Chapter 01" of the new work.
    ExportWork()
    {
        w.prefs().Settings.AutoOpenOnExport = false;
        newWork(answers, QStringLiteral("Works/Novel.quil"));
        projects().tmrSelectorTimer();
        w.work().ProjectProperties->ZizaTags = true;
        addChapter("Dawn");
        addChapter("Dusk");
        select(0);
        w.ui.rtfEditor->SetText("[B]Bold[/B] start of #CHAPTERTITLE#\n");
        projects().lvProjectClick();
        setText(1, "[I]Quiet[/I] morning\nSecond line\n");
        setText(2, "Night falls\n");
    }
    QTreeWidgetItem* row(int i) const { return w.ui.lvProject->topLevelItem(i); }
    std::string guid(int i) const { return S(row(i)->text(2)); }
    void select(int i)
    {
        w.ui.lvProject->clearSelection();
        w.ui.lvProject->setCurrentItem(row(i));
        row(i)->setSelected(true);
    }
    void addChapter(const std::string& title)
    {
        // One id ties three places together: the document's section takes the title, the store the
        // text, and the list the row from which guid() later reads the id back.
        const std::string g = NewGUIDString();
        w.work().ProjectIni->WriteString(g, "Title", title);
        w.work().Chapters->AddChapterSlot(g, "\r\n");
        TChapterLoad chapter;
        chapter.GUID = g;
        chapter.Title = title;
        w.chapters().InsertChapter(-1, g, ChapterLineOf(chapter, 0));
    }
    void setText(int i, const std::string& text) { w.work().Chapters->SetChapterText(guid(i), text); }
    TBigIniFile& doc() { return *w.work().ProjectIni; }
    int exportCount(int i) { return doc().ReadInteger(guid(i), "ExportCount", 0); }
};
