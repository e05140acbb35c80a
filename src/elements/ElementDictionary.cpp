// The dictionary page: add and edit through the entry editor, select by word, the link button
// and the entries found in the shown chapter.
#include "elements/ElementsFront.h"

#include "chapters/ChapterEditor.h"
#include "core/LinkRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementRows.h"
#include "elements/ElementLinks.h"
#include "elements/uDLGDictionary.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uDLGInputTXT.h"
#include "window/uMain.h"
#include "window/uNotify.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const char kMeaning[] = "_Meaning";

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
        QObject::connect(btnDictionaryLaunchURL, &QToolButton::clicked, &main_,
                         [this] { btnDictionaryLaunchURLClick(); });
    }
    const auto bind = [this](const char* name, void (ElementsFront::*handler)()) {
        if (QAction* a = main_.action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, &main_, [this, handler] { (this->*handler)(); });
    };
    bind("actDictAdd", &ElementsFront::actDictAddExecute);
    bind("actDictEdit", &ElementsFront::actDictEditExecute);
    bind("actDictSearchByWord", &ElementsFront::actDictSearchByWordExecute);
    if (QAction* a = main_.action(QStringLiteral("actDictSearchByWord")))
        a->setEnabled(true);
    QObject::connect(lvDictIn, &QTreeWidget::itemDoubleClicked, &main_, [this] { lvDictInDblClick(); });
}

void ElementsFront::actDictAddExecute()
{
    if (!projectOpen())
        return;
    TfrmDLGDictionary dlg(main_.work(), main_.prefs(), &main_);
    const std::string guid = NewGUIDString();
    dlg.txtDictID->setText(Q(guid));
    if (main_.ui.nbProject->currentIndex() == 0) {
        const QString selected = Q(main_.ui.rtfEditor->SelText()).trimmed();
        if (!selected.isEmpty())
            dlg.txtDictWord->setText(selected);
    }
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (TrimText(S(dlg.txtDictWord->text())).empty()) {
        NotifyWarning("Must at least supply a word!");
        return;
    }
    TBigIniFile& doc = *main_.work().ProjectIni;
    writeEntry(doc, guid, dlg);
    AppendElementRow(main_.ui.lvDefinitions, doc, TElementKind::Dictionary, guid);
    FlushWork(main_.work());
    if (QAction* automatic = main_.action(QStringLiteral("actSettingsRefreshReports")); automatic && automatic->isChecked())
        RefreshMentions(TElementKind::Dictionary);
    main_.work().Modified = true;
}

void ElementsFront::actDictEditExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(main_.ui.lvDefinitions);
    if (!projectOpen() || !row)
        return;
    TBigIniFile& doc = *main_.work().ProjectIni;
    const std::string guid = S(row->text(0));
    TfrmDLGDictionary dlg(main_.work(), main_.prefs(), &main_);
    dlg.setWindowTitle(QStringLiteral("Definition Editor: ") + row->text(1));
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
    FlushWork(main_.work());
    RefreshElementRow(row, doc, TElementKind::Dictionary, guid);
    if (QAction* automatic = main_.action(QStringLiteral("actSettingsRefreshReports")); automatic && automatic->isChecked())
        RefreshMentions(TElementKind::Dictionary);
    main_.work().Modified = true;
}

void ElementsFront::actDictSearchByWordExecute()
{
    QTreeWidget* lv = main_.ui.lvDefinitions;
    QTreeWidgetItem* row = FirstSelectedRow(lv);
    const std::string def = row ? S(row->text(1)) : std::string();
    lv->clearSelection();
    const QString answer = Q(InputText("Quillaro", "Find By Word (Case Insensitive):", def));
    if (answer.isEmpty())
        return;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        lv->topLevelItem(i)->setSelected(lv->topLevelItem(i)->text(1).contains(answer, Qt::CaseInsensitive));
    if (main_.ui.nbProject->currentIndex() == ElementKindInfo(TElementKind::Dictionary).Page)
        lv->setFocus();
}

void ElementsFront::btnDictionaryLaunchURLClick()
{
    QTreeWidgetItem* row = FirstSelectedRow(main_.ui.lvDefinitions);
    if (!row || !projectOpen() || TrimText(main_.work().ProjectFileName).empty())
        return;
    const std::string guid = TrimText(S(row->text(0)));
    if (guid.empty())
        return;
    const std::string link = TrimText(main_.work().ProjectIni->ReadString(guid, "RelatedLink", ""));
    if (!link.empty())
        LaunchLink(link, TLinkSchemes::WebAndMail);
    else
        main_.mainStatus().setPanelText(TMainStatus::PanelMessage, QStringLiteral("Nothing to launch!"));
    main_.mainStatus().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
}

void ElementsFront::lvDictInDblClick()
{
    QTreeWidgetItem* in = FirstSelectedRow(lvDictIn);
    if (!in)
        in = lvDictIn->currentItem();
    if (!in)
        return;
    QTreeWidget* lv = main_.ui.lvDefinitions;
    const int index = IndexOfListCaption(lv, S(in->text(2)));
    if (index < 0) {
        NotifyWarning("Definition Not Found!");
        return;
    }
    lv->clearSelection();
    lv->topLevelItem(index)->setSelected(true);
    lv->setCurrentItem(lv->topLevelItem(index));
    actDictEditExecute();
}
