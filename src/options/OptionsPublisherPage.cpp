/*
 * Shows the publisher records of the settings in a tree list and lets the writer add, edit and
 * delete them. The hidden GUID column ties a row to its record; the visible texts are for display,
 * and an edit reads the record again by its GUID. Added and changed records and the list of GUIDs
 * go out through edit_, while a deleted record's section is erased straight from settings_. The
 * constructor adds no rows, and SavePublisherList rebuilds the list from the rows, so they must be
 * filled before a command runs.
 */
#include "options/OptionsPublisherPage.h"

#include "core/FileRoutines.h"
#include "core/SettingsEdit.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "options/uDLGOptions.h"
#include "options/uDLGPublisherEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "tools/PublisherRecords.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <utility>

void SetPublisherColumns(QTreeWidget& list)
{
    list.setHeaderLabels({QStringLiteral("Display Name"), QStringLiteral("Name"), QStringLiteral("Contact"),
                          QStringLiteral("E-Mail"), QStringLiteral("Website"), QStringLiteral("GUID")});
    // Widths for the visible columns 0 to 4; column 5 holds the GUID and is hidden.
    const int widths[] = {200, 250, 150, 150, 250};
    for (int c = 0; c < 5; ++c)
        list.setColumnWidth(c, widths[c]);
    list.setColumnHidden(kPublisherGuidColumn, true);
    list.setRootIsDecorated(false);
    list.setAllColumnsShowFocus(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The rows keep the order of the stored list, because SavePublisherList writes the GUIDs back
    // in row order.
    list.setSortingEnabled(false);
}

void ShowPublisherRow(QTreeWidgetItem& row, const TPublisherRecord& r)
{
    // Same order as the header labels, with the GUID last at index kPublisherGuidColumn. A new
    // column has to be added to both, and the constant moved with it.
    const std::string texts[] = {r.Title, r.Name, r.Contact, r.EMail, r.Website, r.GUID};
    for (int c = 0; c <= kPublisherGuidColumn; ++c)
        row.setText(c, Q(texts[c]));
}

TPublisherPage::TPublisherPage(TfrmDLGOptions& dlg, TBigIniFile& settings)
    : QObject(&dlg), lvPublishers(dlg.ctl<QTreeWidget>("lvPublishers")), dlg_(dlg),
      settings_(settings), edit_(std::make_unique<TSettingsEdit>(settings))
{
    // Sets the present list as the shown state, against which a later save tells what the writer
    // changed.
    WritePublisherList(edit_->Shown(), ReadPublisherList(settings_));
    SetPublisherColumns(*lvPublishers);
    lvPublishers->setStyleSheet(QStringLiteral("QTreeWidget { background: silver; }"));
    QWidget* page = lvPublishers->parentWidget();
    auto* bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("tbPublishers"));
    const std::pair<const char*, void (TPublisherPage::*)()> buttons[] = {
        {"btnAddPublisher", &TPublisherPage::btnAddPublisherClick},
        {"btnEditPublisher", &TPublisherPage::btnEditPublisherClick},
        {"btnDeletePublisher", &TPublisherPage::btnDeletePublisherClick}};
    const char* captions[] = {"Add", "Edit", "Delete"};
    const char* icons[] = {"list-add", "document-properties", "edit-delete"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(buttons[i].first));
        // Pictures on the bar; the word stays as tip and for screen readers, and shows where the
        // icon theme lacks the picture.
        b->setText(QLatin1String(captions[i]));
        b->setToolTip(b->text());
        b->setAccessibleName(b->text());
        b->setIcon(QIcon::fromTheme(QLatin1String(icons[i])));
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        bar->addWidget(b);
        // The member pointer is copied into the lambda, since the array it comes from ends with
        // the constructor.
        connect(b, &QToolButton::clicked, this, [this, h = buttons[i].second] { (this->*h)(); });
    }
    auto* use = new QLabel(QStringLiteral("This is used by submissions manager and the publisher page on the project "
                                          "properties, and will be used further later on."),
                           page);
    use->setObjectName(QStringLiteral("lblPublisherUse"));
    use->setWordWrap(true);
    use->setStyleSheet(QStringLiteral("color: green; font-style: italic;"));
    auto* direct = new QLabel(QStringLiteral("Works Directly With Config File"), page);
    direct->setObjectName(QStringLiteral("lblPublisherDirect"));
    direct->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));
    if (auto* l = qobject_cast<QBoxLayout*>(page->layout())) {
        const int at = l->indexOf(lvPublishers);
        // Both go in at the list's own index, so the later one ends on top: with the list at 0,
        // the note takes 0, then the bar takes 0, leaving bar, note, list.
        l->insertWidget(at, use);
        l->insertWidget(at, bar);
        l->addWidget(direct);
    }
    connect(lvPublishers, &QTreeWidget::itemDoubleClicked, this, [this] { lvPublishersDblClick(); });
}

// Defined here because the header only declares TSettingsEdit, and the unique_ptr needs the
// complete type to delete it.
TPublisherPage::~TPublisherPage() = default;

void TPublisherPage::LoadPublisherList()
{
    // Comes first, so that the rows and the shown state are both taken from the same, current
    // settings.
    settings_.TakeInOtherWrites();
    TBigIniFile& ini = settings_;
    lvPublishers->clear();
    WritePublisherList(edit_->Shown(), ReadPublisherList(ini));
    for (const std::string& guid : ReadPublisherList(ini)) {
        TPublisherRecord r = ReadPublisher(ini, guid);
        // The GUID from the list is the key of the record, so the row carries that one whatever
        // the record itself holds.
        r.GUID = guid;
        ShowPublisherRow(*new TListRow(lvPublishers), r);
    }
}

void TPublisherPage::SavePublisherList()
{
    TStrings guids;
    for (int i = 0; i < lvPublishers->topLevelItemCount(); ++i)
        guids.push_back(S(lvPublishers->topLevelItem(i)->text(kPublisherGuidColumn)));
    // What another copy added to the list meanwhile stays; a write that could not be made is said
    // where every write of the settings is.
    WritePublisherList(edit_->Edited(), guids);
    edit_->Write();
}

void TPublisherPage::btnAddPublisherClick()
{
    {
        // The inner block ends the editor's life before the list is saved. The save below also
        // runs after a cancel, when the rows are unchanged.
        TfrmDLGPublisherEditor editor(&dlg_);
        TPublisherRecord fresh;
        fresh.GUID = NewGUIDString();
        editor.setRecord(fresh);
        if (platform::showModal(editor) == QDialog::Accepted) {
            const TPublisherRecord r = editor.record();
            ShowPublisherRow(*new TListRow(lvPublishers), r);
            WritePublisher(edit_->Edited(), r);
            edit_->Write();
        }
    }
    SavePublisherList();
}

void TPublisherPage::btnEditPublisherClick()
{
    QTreeWidgetItem* row = lvPublishers->currentItem();
    if (!row || !row->isSelected())
        return;
    {
        const std::string guid = S(row->text(kPublisherGuidColumn));
        TfrmDLGPublisherEditor editor(&dlg_);
        {
            settings_.TakeInOtherWrites();
            TPublisherRecord r = ReadPublisher(settings_, guid);
            r.GUID = guid;
            editor.setRecord(r);
            // The record as the editor shows it: OK writes only what the writer changed of it.
            TPublisherRecord shown = editor.record();
            // Setting the same GUID here and after OK makes both writes go to one record, so they
            // can be compared field by field.
            shown.GUID = guid;
            WritePublisher(edit_->Shown(), shown);
        }
        if (platform::showModal(editor) == QDialog::Accepted) {
            TPublisherRecord r = editor.record();
            r.GUID = guid;
            ShowPublisherRow(*row, r);
            WritePublisher(edit_->Edited(), r);
            edit_->Write();
        }
    }
    SavePublisherList();
}

void TPublisherPage::btnDeletePublisherClick()
{
    const int selected = static_cast<int>(lvPublishers->selectedItems().size());
    if (Ask("This will delete [" + FormatThousands(selected) + "] items, are you sure?") == TfrmAsk::ResultNo)
        return;
    // Runs from the last row to the first, because deleting a row moves those below it up: after
    // row 3 goes, rows 2 to 0 still have their numbers.
    for (int i = lvPublishers->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lvPublishers->topLevelItem(i);
        if (!row->isSelected())
            continue;
        TBigIniFile& ini = settings_;
        // The GUID is needed to find the section, so the section goes before the row that holds
        // it.
        ini.EraseSection(PublisherSection(S(row->text(kPublisherGuidColumn))));
        ini.UpdateFile();
        delete row;
    }
    SavePublisherList();
}

void TPublisherPage::lvPublishersDblClick()
{
    // Requires a selected row as well, since the current row can be one the writer has just
    // deselected.
    if (QTreeWidgetItem* row = lvPublishers->currentItem(); row && row->isSelected())
        btnEditPublisherClick();
}
