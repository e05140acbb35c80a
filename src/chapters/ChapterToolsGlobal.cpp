// Search and replace across every chapter of the work.
#include "chapters/ChapterTools.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChaptersFront.h"
#include "window/uNotify.h"
#include "chapters/ChapterStore.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/EditorSearch.h"
#include "chapters/uDLGSearchDocument.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kGuidColumn = 2;
constexpr char kDialogs[] = "Dialogs";

} // namespace

void TChapterTools::actFindFindInEntireDocumentExecute()
{
    if (main_.ProjectFileName.empty() || !main_.ProjectIni)
        return;
    ShowSelectedChapter();
    main_.ui.pcProject->setCurrentWidget(main_.ui.tsQuickSearchView);
    auto* window = new TfrmDLGSearchDocument(main_, &main_);
    window->setTerm(Q(SearchText()));
    window->show();
}

void TChapterTools::actFindSearchAndReplaceInEntireDocumentExecute()
{
    if (main_.ProjectFileName.empty() || !main_.ProjectIni)
        return;
    main_.chapters().SaveCurrentChapter();
    const std::array<QTimer*, 4> timers = {main_.tmrUpdate, main_.tmrUpdateScenes, main_.tmrUpdateCounts,
                                           main_.tmrAutoSave};
    for (QTimer* t : timers)
        if (t)
            t->stop();

    TfrmDLGReplace dlg(&main_);
    dlg.HideOptions();
    dlg.setWindowTitle(QStringLiteral("Search and Replace (Global) - Whole Words Only!"));
    {
        const TBigIniFile settings(main_.Paths.SettingsFileName);
        const QString selected = Q(main_.ui.rtfEditor->SelText());
        const std::string remembered = settings.ReadString(kDialogs, "GlobalSearchDialog_SearchTerm", SearchText());
        if (!selected.trimmed().isEmpty())
            dlg.txtSearchText->setText(selected);
        else if (!Q(remembered).trimmed().isEmpty())
            dlg.txtSearchText->setText(Q(remembered));
        dlg.txtReplaceText->setText(Q(settings.ReadString(kDialogs, "GlobalSearchDialog_ReplaceTerm", LastReplaceText())));
        dlg.setChecked(TfrmDLGReplace::MatchCase, settings.ReadBool(kDialogs, "GlobalSearchDialog_MatchAll", true));
        dlg.setChecked(TfrmDLGReplace::ReplaceAll, settings.ReadBool(kDialogs, "GlobalSearchDialog_ReplaceAll", true));
        dlg.setChecked(TfrmDLGReplace::WholeDocument, settings.ReadBool(kDialogs, "GlobalSearchDialog_WholeDocument", true));
    }
    dlg.tmrUpdateTimer();
    QTreeWidget* lv = main_.ui.lvProject;
    if (platform::showModal(dlg) == QDialog::Accepted) {
        SearchText() = S(dlg.txtSearchText->text());
        LastReplaceText() = S(dlg.txtReplaceText->text());
        const std::string term = SearchText();
        const std::string replacement = LastReplaceText();
        main_.ui.pcProject->setCurrentWidget(main_.ui.tsQuickSearchView);
        {
            TBigIniFile settings(main_.Paths.SettingsFileName);
            settings.WriteString(kDialogs, "GlobalSearchDialog_SearchTerm", term);
            settings.WriteString(kDialogs, "GlobalSearchDialog_ReplaceTerm", replacement);
            settings.WriteBool(kDialogs, "GlobalSearchDialog_MatchAll", dlg.checked(TfrmDLGReplace::MatchCase));
            settings.WriteBool(kDialogs, "GlobalSearchDialog_ReplaceAll", dlg.checked(TfrmDLGReplace::ReplaceAll));
            settings.WriteBool(kDialogs, "GlobalSearchDialog_WholeDocument", dlg.checked(TfrmDLGReplace::WholeDocument));
            settings.UpdateFile();
        }
        main_.ui.lvQuickSearch->clear();
        lv->setEnabled(false);
        main_.ui.txtSearch->setText(Q(term));
        int total = 0;
        if (!Q(replacement).trimmed().isEmpty()) {
            main_.ui.pbar->setMaximum(std::max(0, lv->topLevelItemCount() - 1));
            for (int i = 0; i < lv->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = lv->topLevelItem(i);
                lv->clearSelection();
                lv->setCurrentItem(row);
                main_.chapters().lvProjectClick();
                main_.ui.pbar->setValue(i);
                QCoreApplication::processEvents();
                const int count = ReplaceAllWholeWords(*main_.ui.rtfEditor, term, replacement);
                const std::string guid = S(row->text(kGuidColumn));
                main_.Chapters->SetChapterText(guid, main_.ui.rtfEditor->Text());
                if (count > 0) {
                    auto* result = new QTreeWidgetItem(main_.ui.lvQuickSearch);
                    result->setText(0, row->text(0));
                    result->setText(1, row->text(kGuidColumn));
                    result->setData(0, Qt::UserRole + 1, 0);
                }
                total += count;
                // Committing the changed text to the document.
                main_.chapters().lvProjectClick();
                QThread::msleep(15);
                QCoreApplication::processEvents();
            }
        }
        main_.ui.pbar->setValue(0);
        if (total == 0)
            NotifyInfo("[" + term + "] Not found to replace with [" + replacement + "]");
        else
            NotifyWarning("[" + term + "] Found and replaced with [" + replacement + "] - (" + FormatThousands(total) +
                          ") times.");
        main_.CurrentChapterIndex = -1;
        ShowSelectedChapter();
        main_.Modified = true;
    }
    for (QTimer* t : timers)
        if (t)
            t->start();
    lv->setEnabled(true);
    main_.ui.pbar->setValue(0);
}
