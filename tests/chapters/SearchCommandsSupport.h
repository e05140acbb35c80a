#pragma once
// Driving the search commands as the writer does: the answers of the Find and Replace windows,
// and Global Search over a work whose one chapter holds the text searched.
#include "ChapterToolsTestSupport.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/uDLGSearchDocument.h"
#include "work/ChapterStore.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

// The Find window's answer: the term and its two options.
inline ScriptedAnswerer::Step find(const QString& text, bool matchCase, bool wholeWord)
{
    return [=](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGSearchNew*>(req.dialog);
        dlg->txtSearchText->setText(text);
        dlg->setChecked(0, matchCase);
        dlg->setChecked(1, wholeWord);
        return platform::ModalAnswer{1, {}};
    };
}

// The Replace window's answer (Ctrl+H and the replace across the work).
inline ScriptedAnswerer::Step replace(const QString& term, const QString& with, bool matchCase, bool all, bool whole)
{
    return [=](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGReplace*>(req.dialog);
        dlg->txtSearchText->setText(term);
        dlg->txtReplaceText->setText(with);
        dlg->setChecked(TfrmDLGReplace::MatchCase, matchCase);
        dlg->setChecked(TfrmDLGReplace::ReplaceAll, all);
        dlg->setChecked(TfrmDLGReplace::WholeDocument, whole);
        return platform::ModalAnswer{1, {}};
    };
}

// The chapter texts a whole-text search reads: the one given in the first chapter, nothing that
// holds the term in the others.
inline void onlyChapter(HarbourStudio& s, const std::string& text)
{
    s.w.work().Chapters->SetChapterText(kArrival, text + "\r\n");
    s.w.work().Chapters->SetChapterText(kMiddle, "-\r\n");
    s.w.work().Chapters->SetChapterText(kEnding, "-\r\n");
}

// Global Search's results for the term.
inline int globalSearchResults(TfrmDLGSearchDocument& window, const std::string& term, bool wholeWord,
                               bool ignoreCase = false)
{
    window.setTerm(Q(term));
    window.lbOptions->item(0)->setCheckState(ignoreCase ? Qt::Checked : Qt::Unchecked);
    window.lbOptions->item(1)->setCheckState(wholeWord ? Qt::Checked : Qt::Unchecked);
    window.btnSearchClick();
    return window.lvResults->topLevelItemCount();
}
