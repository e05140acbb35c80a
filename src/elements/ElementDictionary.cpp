// The dictionary page: add and edit through the entry editor, select by word, the link button
// and the entries found in the shown chapter.
#include "elements/ElementsFront.h"

#include "chapters/ChapterEditor.h"
#include "core/ProgramSettings.h"
#include "core/LinkRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementRows.h"
#include "elements/ElementLinks.h"
#include "elements/uDLGDictionary.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uDLGInputTXT.h"
#include "window/WriterText.h"
#include "window/uNotify.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Added to an entry's GUID to name the section that holds the lines of its meaning. Saving and
// loading both use it, so changing it would leave the meanings in existing works unfound.
const char kMeaning[] = "_Meaning";

// Copies the editor's fields into the record, trimming the single-line ones. It neither checks the
// word nor flushes the work: both callers refuse a blank word beforehand and call FlushWork
// afterwards.
void writeEntry(TBigIniFile& doc, const std::string& guid, const TfrmDLGDictionary& dlg)
{
    doc.WriteString(guid, "Word", TrimText(S(dlg.txtDictWord->text())));
    doc.WriteString(guid, "RelatedLink", TrimText(S(dlg.txtDictURL->text())));
    doc.WriteString(guid, "Tags", TrimText(S(dlg.txtDictTags->text())));
    // An emptied meaning is stored empty too.
    doc.WriteNumberedList(guid + kMeaning, editorparts::MemoLines(dlg.memDict));
}

} // namespace

void ElementsFront::initDictionaryPage()
{
    if (QToolBar* bar = toolBarOf(TElementKind::Dictionary)) {
        btnDictionaryLaunchURL = new QToolButton(bar);
        btnDictionaryLaunchURL->setObjectName(QStringLiteral("btnDictionaryLaunchURL"));
        btnDictionaryLaunchURL->setText(QStringLiteral("Launch"));
        btnDictionaryLaunchURL->setToolTip(QStringLiteral("Launch Related Link"));
        bar->addWidget(btnDictionaryLaunchURL);
        QObject::connect(btnDictionaryLaunchURL, &QToolButton::clicked, window(),
                         [this] { btnDictionaryLaunchURLClick(); });
    }
    // Takes pointers to member functions and skips names without an action. Unlike the bind of the
    // characters page it does not enable the action, which is why the search is enabled separately
    // below.
    const auto bind = [this](const char* name, void (ElementsFront::*handler)()) {
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    bind("actDictAdd", &ElementsFront::actDictAddExecute);
    bind("actDictEdit", &ElementsFront::actDictEditExecute);
    bind("actDictSearchByWord", &ElementsFront::actDictSearchByWordExecute);
    if (QAction* a = action("actDictSearchByWord"))
        a->setEnabled(true);
    QObject::connect(lvDictIn, &QTreeWidget::itemDoubleClicked, window(), [this] { lvDictInDblClick(); });
}

// The new GUID is made before the editor opens, but nothing is stored until the editor is accepted
// with a word in it. A cancelled entry therefore leaves no trace in the work.
void ElementsFront::actDictAddExecute()
{
    if (!projectOpen())
        return;
    TfrmDLGDictionary dlg(work(), prefs(), window());
    const std::string guid = NewGUIDString();
    dlg.txtDictID->setText(Q(guid));
    // With the page at index 0 in front, the text selected in the editor is offered as the word. A
    // selection of nothing but spaces trims to empty and is ignored.
    if (projectPages()->currentIndex() == 0) {
        const QString selected = Q(editorSelText()).trimmed();
        if (!selected.isEmpty())
            dlg.txtDictWord->setText(selected);
    }
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (TrimText(S(dlg.txtDictWord->text())).empty()) {
        NotifyWarning("Must at least supply a word!");
        return;
    }
    TBigIniFile& doc = *work().ProjectIni;
    // The record is written before the row is added, so the row never stands for an entry without
    // data, and the flush comes after both.
    writeEntry(doc, guid, dlg);
    appendElement(TElementKind::Dictionary, guid);
    FlushWork(work());
    // The mentions are looked up again only while the automatic refresh action exists and is
    // checked.
    if (QAction* automatic = action("actSettingsRefreshReports"); automatic && automatic->isChecked())
        RefreshMentions(TElementKind::Dictionary);
    work().SetModified(true);
}

// Edits the selected entry in place under its existing GUID. The fields are filled from the record
// and not from the list, which supplies only the GUID and the word in the title.
void ElementsFront::actDictEditExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Dictionary));
    if (!projectOpen() || !row)
        return;
    TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = S(row->text(0));
    TfrmDLGDictionary dlg(work(), prefs(), window());
    ShowWriterTitle(dlg, QStringLiteral("Definition Editor: ") + row->text(1));
    dlg.txtDictID->setText(Q(guid));
    dlg.txtDictWord->setText(Q(TrimText(doc.ReadString(guid, "Word", ""))));
    dlg.txtDictURL->setText(Q(TrimText(doc.ReadString(guid, "RelatedLink", ""))));
    dlg.txtDictTags->setText(Q(TrimText(doc.ReadString(guid, "Tags", ""))));
    TStrings meaning;
    doc.ReadNumberedList(guid + kMeaning, meaning);
    editorparts::SetMemoLines(dlg.memDict, meaning);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (TrimText(S(dlg.txtDictWord->text())).empty()) {
        NotifyWarning("Must at least supply a word!");
        return;
    }
    writeEntry(doc, guid, dlg);
    FlushWork(work());
    // Comes after writeEntry because the row is refreshed from the record; done earlier it would
    // still show the old word.
    RefreshElementRow(row, doc, TElementKind::Dictionary, guid);
    if (QAction* automatic = action("actSettingsRefreshReports"); automatic && automatic->isChecked())
        RefreshMentions(TElementKind::Dictionary);
    work().SetModified(true);
}

// Takes the selected word as the suggestion before clearing the selection. An empty answer leaves
// no row selected.
void ElementsFront::actDictSearchByWordExecute()
{
    QTreeWidget* lv = listOf(TElementKind::Dictionary);
    QTreeWidgetItem* row = FirstSelectedRow(lv);
    const std::string def = row ? S(row->text(1)) : std::string();
    lv->clearSelection();
    const std::string answer = InputText("Quillaro", "Find By Word (Case Insensitive):", def);
    if (answer.empty())
        return;
    selectRowsHolding(lv, answer, [](const QTreeWidgetItem& row) { return S(row.text(1)); });
    // The action can also be triggered while another page is in front; the rows are then selected,
    // but the focus stays where it is.
    if (projectPages()->currentIndex() == ElementKindInfo(TElementKind::Dictionary).Page)
        lv->setFocus();
}

// Reads the link from the record at the moment of the click, so an edit just saved counts at once.
// A link of only spaces trims to empty and gives the status message.
void ElementsFront::btnDictionaryLaunchURLClick()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Dictionary));
    if (!row || !projectOpen() || TrimText(work().ProjectFileName).empty())
        return;
    const std::string guid = TrimText(S(row->text(0)));
    if (guid.empty())
        return;
    const std::string link = TrimText(work().ProjectIni->ReadString(guid, "RelatedLink", ""));
    if (!link.empty())
        LaunchLink(link, TLinkSchemes::WebAndMail);
    else
        status().setPanelText(TMainStatus::PanelMessage, QStringLiteral("Nothing to launch!"));
    // Restarted after a launch as well as after the message, unlike on the characters page.
    status().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
}

void ElementsFront::lvDictInDblClick()
{
    // Prefers the selected row and falls back on the current one, as a list can have a current row
    // with nothing selected.
    QTreeWidgetItem* in = FirstSelectedRow(lvDictIn);
    if (!in)
        in = lvDictIn->currentItem();
    if (!in)
        return;
    QTreeWidget* lv = listOf(TElementKind::Dictionary);
    const int index = IndexOfListCaption(lv, S(in->text(2)));
    if (index < 0) {
        NotifyWarning("Definition Not Found!");
        return;
    }
    // actDictEditExecute picks its entry from the selection, so the old selection has to go first,
    // or another entry could open in the editor.
    lv->clearSelection();
    lv->topLevelItem(index)->setSelected(true);
    lv->setCurrentItem(lv->topLevelItem(index));
    actDictEditExecute();
}
