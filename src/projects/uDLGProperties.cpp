/*
 * Builds the frame of the project properties dialog: a tree on the left picks the page that a
 * stacked widget shows, with OK and Cancel below. The constructor makes the pages first, then the
 * tree, the buttons, a map from page to first input field and a polling timer, and last calls
 * FormCreate to fill the lists from the open work and the settings. A change of tree node runs
 * tvPropsClick, which reads the page number stored in the node. Closing passes through done, where
 * the result decides whether the tag option histories are saved.
 */
#include "projects/uDLGProperties.h"
#include "core/SettingsEdit.h"

#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "platform/Str.h"
#include "window/DateBox.h"
#include "window/WriterRows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets other files link to this one.
const char* const kFictionRatingGuideUrl = "https://www.fictionratings.com/";

// Defined here because the header only forward-declares TSettingsEdit, which tagHistories_ owns,
// and a unique_ptr needs the full type to delete it.
TfrmDLGProps::~TfrmDLGProps() = default;

TfrmDLGProps::TfrmDLGProps(TOpenWork& work, TProgramSettings& prefs, QWidget* parent)
    : QDialog(parent), work_(work), prefs_(prefs)
{
    setObjectName(QStringLiteral("frmDLGProps"));
    setWindowTitle(QStringLiteral("Project Properties"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The designed size is a wish: on a small screen the dialog opens smaller, its OK and Cancel
    // in sight, and the author can shrink it to what its pages need.
    resize(1024, 768);
    // The selector names this dialog, so the white background does not spread to child widgets. It
    // depends on the object name set above.
    setStyleSheet(QStringLiteral("QDialog#frmDLGProps { background: white; }"));

    tvProps = new QTreeWidget;
    tvProps->setObjectName(QStringLiteral("tvProps"));
    tvProps->setHeaderHidden(true);
    tvProps->setFixedWidth(248);
    tvProps->setStyleSheet(QStringLiteral("QTreeWidget { background: silver; font-size: 19px; }"));
    tvProps->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvProps->setCursor(Qt::PointingHandCursor);
    tvProps->setIconSize(QSize(32, 32));
    tvProps->setEditTriggers(QAbstractItemView::NoEditTriggers);

    nbProps = new QStackedWidget;
    nbProps->setObjectName(QStringLiteral("nbProps"));
    // Pages in index order.
    QWidget* pages[] = {buildGeneral(),     buildPublisher(),    buildDates(),          buildNotes(),
                        buildDisclaimer(),  buildCover(),        buildMacros(),         buildQuickCorrect(),
                        buildFilesFolders(), buildRatings(),     buildHtmlPage(true),   buildHtmlPage(false),
                        buildExportGeneral(), buildHTMLExport(), buildCustomTags(),     buildTagOptions()};
    // A page taller or wider than the room the dialog has scrolls, so that the dialog itself can
    // be as small as a laptop's screen.
    for (QWidget* p : pages) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(p->objectName() + QStringLiteral("_Scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Up and down only: the widest page still fits a small screen beside the tree.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the sideways bar off, nothing could reach a cut-off right edge. The width therefore
        // includes the vertical bar: a page needing 600 pixels and a bar of 16 give a minimum of
        // 616.
        scroll->setMinimumWidth(p->minimumSizeHint().width() +
                                scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll));
        scroll->setWidget(p);
        // The index in nbProps is simply the order of adding, so the array must follow the Page
        // enum: buildHtmlPage(true) stands eleventh and becomes index 10, pHeader.
        nbProps->addWidget(scroll);
    }
    buildTree();

    ButtonPanel1 = new QDialogButtonBox;
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    OKButton = ButtonPanel1->addButton(QDialogButtonBox::Ok);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    QPushButton* cancel = ButtonPanel1->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // 1 equals QDialog::Accepted, the one result for which FormClose saves. Cancel's 2 and the 0
    // that Escape gives both count as not accepted.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* h = new QHBoxLayout;
    h->addWidget(tvProps);
    h->addWidget(nbProps, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(h, 1);
    v->addWidget(ButtonPanel1);

    // Follows the current item rather than clicks, so moving through the tree with the keys
    // switches pages too.
    connect(tvProps, &QTreeWidget::currentItemChanged, this, [this] { tvPropsClick(); });

    // Holds pointers made by the page builders, so it is filled after them. pCover and pTagOptions
    // have no entry: choosing them changes the page and leaves the focus where it was.
    firstField_ = std::map<int, QWidget*>{{pGeneral, txtProj_Title},        {pPublisher, txtBook_PublisherTitle},
                   {pDates, deProj_CreationDate},    {pNotes, memProj_Notes},
                   {pDisclaimer, memProj_Disclaimer}, {pMacros, txtName},
                   {pQuickCorrect, txtToCorrect},    {pFilesFolders, deExport},
                   {pRatings, txtProj_Rating01},     {pHeader, memHeader},
                   {pFooter, memFooter},             {pExportGeneral, cboProj_TextBreak},
                   {pHTMLExport, cboProj_HTMLBreak}, {pCustomTags, txtTag_Title}};

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    // Button states are polled, not driven by signals, so they can trail a change by about 150 ms.
    tmrUpdate->setInterval(150);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();

    FormCreate();
}

// Each row finds its parent through an index into the items made so far, so a parent must stand
// before its children. "HTML Header" has parent 13, "HTML", whose own parent is 11, "Export
// Options". Inserting a row shifts these numbers.
void TfrmDLGProps::buildTree()
{
    struct Node {
        const char* caption;
        int parent; // index into this table, -1 for a top node
        int page;
    };
    static const Node nodes[] = {
        {"General", -1, pGeneral},           {"Files/Folders", 0, pFilesFolders}, {"Ratings", 0, pRatings},
        {"Publisher", -1, pPublisher},       {"Dates", -1, pDates},               {"Notes", -1, pNotes},
        {"Disclaimer", -1, pDisclaimer},     {"Cover", -1, pCover},               {"Custom CTD Tags", -1, pCustomTags},
        {"Macros", -1, pMacros},             {"Quick Correct", -1, pQuickCorrect}, {"Export Options", -1, pExportGeneral},
        {"Tag Options", 11, pTagOptions},    {"HTML", 11, pHTMLExport},           {"HTML Header", 13, pHeader},
        {"HTML Footer", 13, pFooter},
    };
    std::vector<QTreeWidgetItem*> items;
    for (const Node& n : nodes) {
        QTreeWidgetItem* item = n.parent < 0 ? new TListRow(tvProps)
                                             : new TListRow(items[static_cast<std::size_t>(n.parent)]);
        item->setText(0, QLatin1String(n.caption));
        item->setData(0, Qt::UserRole, n.page);
        items.push_back(item);
    }
    tvProps->expandAll();
}

TBigIniFile& TfrmDLGProps::settings() const { return prefs_.SettingsIni(); }

void TfrmDLGProps::FormCreate()
{
    FirstShowPending = true;
    pcCT->setCurrentIndex(0);
    tvProps->setCurrentItem(tvProps->topLevelItem(0));
    // Set directly as well, because no change is signalled when the first node is already current.
    nbProps->setCurrentIndex(pGeneral);
    pcPublisher->setCurrentIndex(0);
    for (QTabWidget* t : tagTabs)
        t->setCurrentIndex(0);
    // LoadCustomCTDTagList uses the document without testing it, so the test has to be made here.
    if (work_.ProjectIni)
        LoadCustomCTDTagList();
    loadPublishers();
    LoadTagOptionHistories();
    ClearCustomTagEditor();
}

// Fills two drop-downs in step: the same index gives a publisher's title in one and its GUID in
// the other. A publisher without a title still adds an empty entry, which keeps the two aligned.
void TfrmDLGProps::loadPublishers()
{
    const TBigIniFile& settings = this->settings();
    TStrings guids;
    settings.ReadNumberedList("Publishers", guids);
    cboPublisherGUID->clear();
    cboPublisher->clear();
    for (const std::string& guid : guids) {
        cboPublisherGUID->addItem(Q(guid));
        cboPublisher->addItem(Q(settings.ReadString("Publisher_" + guid, "Title", std::string())));
    }
    cboPublisherGUID->setCurrentIndex(-1);
    cboPublisher->setCurrentIndex(-1);
}

void TfrmDLGProps::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmDLGProps::FormShow()
{
    if (!FirstShowPending)
        return;
    FirstShowPending = false;
    // FormCreate ends by asking for focus on the custom tag name; the first show gives it to the
    // work's title instead. Later shows leave the focus alone.
    if (nbProps->currentIndex() == pGeneral)
        txtProj_Title->setFocus();
}

// OK, Cancel, Escape and the window's close button all arrive here, so the saving in FormClose
// cannot be bypassed by one of them.
void TfrmDLGProps::done(int result)
{
    FormClose(result);
    QDialog::done(result);
}

void TfrmDLGProps::FormClose(int result)
{
    // Cancel keeps nothing of what was typed, not even in a history.
    if (result == QDialog::Accepted)
        SaveTagOptionHistories();
}

void TfrmDLGProps::tvPropsClick()
{
    QTreeWidgetItem* item = tvProps->currentItem();
    if (!item)
        return;
    const int page = item->data(0, Qt::UserRole).toInt();
    // The page must change first: a field on a page that is not current counts as hidden, and the
    // test below would refuse it the focus.
    nbProps->setCurrentIndex(page);
    const auto it = firstField_.find(page);
    // Fields in hidden rows take no focus.
    if (it != firstField_.end() && it->second->isVisibleTo(this) && it->second->isEnabled())
        it->second->setFocus();
}

void TfrmDLGProps::tmrUpdateTimer()
{
    OKButton->setEnabled(!txtProj_Title->text().isEmpty());
    const bool selected = !lvAutoCorrect->selectedItems().isEmpty();
    btnAutoCorrect_Add->setEnabled(!txtToCorrect->text().trimmed().isEmpty() &&
                                   !txtCorrection->text().trimmed().isEmpty());
    btnAutoCorrect_Edit->setEnabled(selected);
    btnAutoCorrect_Update->setEnabled(selected);
    btnAutoCorrect_Delete->setEnabled(selected);
    btnAutoCorrect_Clear->setEnabled(lvAutoCorrect->topLevelItemCount() > 0);
    btnExportQuick->setEnabled(lvAutoCorrect->topLevelItemCount() > 0);
}

// Entering and leaving only change the underline and go on to the base class. A mouse release runs
// the caption's action and is consumed.
bool TfrmDLGProps::eventFilter(QObject* watched, QEvent* event)
{
    // The GUID and fiction-rating captions behave as links.
    if (watched == StaticText5 || watched == StaticText19) {
        auto* label = static_cast<QLabel*>(watched);
        QFont f = label->font();
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            f.setUnderline(event->type() == QEvent::Enter);
            label->setFont(f);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (watched == StaticText5)
                btnCopyIDClick();
            else
                StaticText19Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
