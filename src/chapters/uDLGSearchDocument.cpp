/*
 * Searches the chapters of the open work for a term and lists those that hold it, in its own
 * result list and in the quick search list it was given. FormCreate loads the last term and
 * options at construction, btnSearchClick walks the chapter list, and closeEvent writes term and
 * options back through FormClose. The chapter list supplies the order and the GUIDs by which the
 * texts are fetched; a double-click finds the row again by that GUID and has ShowSelectedChapter
 * open it. Past terms are kept under SearchMRU.
 */
#include "chapters/uDLGSearchDocument.h"

#include "core/TextRoutines.h"
#include "core/CaseBlindLists.h"
#include "core/TextSearch.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "platform/Str.h"
#include "window/WriterRows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Column of the chapter list that holds the GUID. The result list uses column 2 for it as well,
// but the quick search list keeps it in column 1.
constexpr int kGuidColumn = 2;
constexpr char kDialogs[] = "Dialogs";

} // namespace

// The pointers in links are used without a null check and kept for the window's life, so what they
// point to must outlive it.
TfrmDLGSearchDocument::TfrmDLGSearchDocument(TSearchDocumentLinks links, QWidget* parent)
    : QDialog(parent), links_(std::move(links))
{
    setObjectName(QStringLiteral("frmDLGSearchDocument"));
    // Closing deletes the object, so it must be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Search Entire Document"));
    auto* col = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Global Search (All Chapters in Project)"), this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    col->addWidget(head);
    auto* form = new QFormLayout;
    txtSearch = new QComboBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setEditable(true);
    txtSearch->setInsertPolicy(QComboBox::NoInsert);
    txtSearch->lineEdit()->setPlaceholderText(
        QStringLiteral("Enter Search Term, set options and press the \"Search\" button to search."));
    form->addRow(QStringLiteral("Search Term : "), txtSearch);
    lbOptions = new QListWidget(this);
    lbOptions->setObjectName(QStringLiteral("lbOptions"));
    // option() reads these by position: 0 is Ignore Case, 1 is Whole Word.
    for (const char* text : {"Ignore Case", "Whole Word"}) {
        auto* item = new QListWidgetItem(QLatin1String(text), lbOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lbOptions->setMaximumHeight(48);
    form->addRow(QStringLiteral("Search Options : "), lbOptions);
    col->addLayout(form);
    btnSearch = new QPushButton(QStringLiteral("Search"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    col->addWidget(btnSearch);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setTextVisible(false);
    col->addWidget(pbar);
    lvResults = new QTreeWidget(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setHeaderLabels({QStringLiteral("Term"), QStringLiteral("Chapter"), QStringLiteral("GUID")});
    lvResults->setColumnHidden(2, true);
    lvResults->setRootIsDecorated(false);
    col->addWidget(lvResults, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Going through close() brings closeEvent, which keeps the term and options.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::close);
    col->addWidget(close);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(lvResults, &QTreeWidget::itemDoubleClicked, this, [this] { lvResultsDblClick(); });
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tmrUpate"));
    timer->setInterval(150);
    connect(timer, &QTimer::timeout, this, [this] { tmrUpateTimer(); });
    timer->start();
    resize(520, 480);
    // Needs the combo box and the option list built above.
    FormCreate();
    tmrUpateTimer();
}

bool TfrmDLGSearchDocument::option(int i) const { return lbOptions->item(i)->checkState() == Qt::Checked; }

// Defined here, where TSettingsEdit is complete: the header only declares that class, and the
// unique_ptr must be able to delete it.
TfrmDLGSearchDocument::~TfrmDLGSearchDocument() = default;

void TfrmDLGSearchDocument::FormCreate()
{
    TBigIniFile& settings = links_.Prefs->SettingsIni();
    edit_ = std::make_unique<TSettingsEdit>(settings);
    TStrings mru;
    settings.ReadNumberedList("SearchMRU", mru);
    for (const std::string& s : DistinctIgnoringCase(mru))
        txtSearch->addItem(Q(s));
    // Set after the items are in, because the first item added to an empty combo box becomes its
    // current text.
    txtSearch->setCurrentText(Q(edit_->ReadString(kDialogs, "GlobalSearchDialog_SearchTerm", "")));
    lbOptions->item(0)->setCheckState(edit_->ReadBool(kDialogs, "GlobalSearchDialog_IgnoreCase", false) ? Qt::Checked
                                                                                                        : Qt::Unchecked);
    lbOptions->item(1)->setCheckState(edit_->ReadBool(kDialogs, "GlobalSearchDialog_WholeWord", true) ? Qt::Checked
                                                                                                      : Qt::Unchecked);
}

void TfrmDLGSearchDocument::FormClose()
{
    edit_->WriteString(kDialogs, "GlobalSearchDialog_SearchTerm", S(txtSearch->currentText()));
    edit_->WriteBool(kDialogs, "GlobalSearchDialog_IgnoreCase", option(0));
    edit_->WriteBool(kDialogs, "GlobalSearchDialog_WholeWord", option(1));
    edit_->Write();
}

void TfrmDLGSearchDocument::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// Replaces the term loaded by FormCreate; the Search button follows at the next timer tick, within
// about 150 ms.
void TfrmDLGSearchDocument::setTerm(const QString& term) { txtSearch->setCurrentText(term); }

void TfrmDLGSearchDocument::tmrUpateTimer() { btnSearch->setEnabled(!txtSearch->currentText().trimmed().isEmpty()); }

void TfrmDLGSearchDocument::btnSearchClick()
{
    // Term and options are read once, up front: processEvents in the loop lets the writer change
    // them while chapters are still being searched, and one run must judge its chapters by the
    // same values.
    const std::string typed = S(txtSearch->currentText());
    const bool ignoreCase = option(0);
    const bool wholeWord = option(1);
    links_.Work->LastSearch = typed;
    QTreeWidget* lv = links_.ChapterList;
    pbar->setMaximum(std::max(0, lv->topLevelItemCount() - 1));
    lvResults->clear();
    links_.QuickSearchList->clear();
    links_.QuickSearchBox->setText(Q(typed));
    {
        TBigIniFile& settings = links_.Prefs->SettingsIni();
        TStrings mru;
        settings.ReadNumberedList("SearchMRU", mru);
        const std::u32string typedKey = IgnoringCaseKey(typed);
        std::vector<std::pair<std::u32string, std::string>> keyed;
        keyed.reserve(mru.size() + 1);
        for (std::string& s : mru)
            keyed.emplace_back(IgnoringCaseKey(s), std::move(s));
        // A term already known in another case changes nothing. Otherwise it is added and the list
        // sorted by key: apple and zoo plus moon become apple, moon, zoo, while APPLE leaves the
        // list alone.
        if (std::none_of(keyed.begin(), keyed.end(), [&](const auto& k) { return k.first == typedKey; })) {
            keyed.emplace_back(typedKey, typed);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // The strings were moved out into keyed, so the list is emptied and filled again.
            mru.clear();
            for (auto& k : keyed)
                mru.push_back(std::move(k.second));
            settings.WriteNumberedList("SearchMRU", mru);
            settings.UpdateFile();
            txtSearch->addItem(Q(typed));
        }
    }
    int results = 0;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        pbar->setValue(i);
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string text = links_.Work->Chapters->GetChapterText(S(row->text(kGuidColumn)));
        const bool match = wholeWord ? ContainsWord(text, typed, ignoreCase) : TextContains(text, typed, ignoreCase);
        if (!match)
            continue;
        // One row per chapter, however often the term occurs in it, so the count in the title bar
        // is of chapters.
        auto* quick = new TListRow(links_.QuickSearchList);
        quick->setText(0, row->text(0));
        quick->setText(1, row->text(kGuidColumn));
        quick->setData(0, Qt::UserRole + 1, 0);
        auto* result = new TListRow(lvResults);
        result->setText(0, Q(typed));
        result->setText(1, row->text(0));
        result->setText(2, row->text(kGuidColumn));
        ++results;
    }
    setWindowTitle(Q("Search Entire Document (" + FormatThousands(results) + ") results"));
    pbar->setValue(0);
}

void TfrmDLGSearchDocument::lvResultsDblClick()
{
    const QTreeWidgetItem* result = lvResults->currentItem();
    if (!result)
        return;
    QTreeWidget* lv = links_.ChapterList;
    // Matched by GUID and not by row number, as the chapter list may have changed since the
    // search.
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(kGuidColumn) == result->text(2)) {
            lv->clearSelection();
            lv->setCurrentItem(lv->topLevelItem(i));
            break;
        }
    // Runs last because it opens the row selected in the chapter list.
    links_.ShowSelectedChapter();
}
