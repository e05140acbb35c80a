/*
 * Shows a work's progress figures beside two chart pages, and exports what those pages show. The
 * constructor builds the figures on the left and the charts on the right, all empty; Fill then
 * puts in a finished set of figures, doing no arithmetic of its own beyond fitting bar ranges. The
 * bars are kept in chapterBars_ and dailyBars_, from which the charts are drawn. The popup menus
 * save a list as CSV or a chart as JPEG, reading the widgets rather than the figures. Exporting
 * and resetting the session also write to the work.
 */
#include "reports/uDLGProjectReport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "markup/MarkupFront.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/HtmlReport.h"
#include "reports/ProjectProgressGoal.h"
#include "reports/ReportCsv.h"
#include "reports/ReportsFront.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QChartView>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The colour goes on the chunk, the filled part of the bar, so that each bar can have its own; %1
// is the only placeholder in the sheet.
QString barStyle(const char* colour)
{
    return QStringLiteral("QProgressBar { border: 1px solid #a0a0a0; background: white; text-align: center; }"
                          "QProgressBar::chunk { background-color: %1; }")
        .arg(QLatin1String(colour));
}

// The widget refuses a value outside its range and shows a busy bar for an empty range; the
// report shows an empty range as an empty bar and a count beyond the goal as a full one.
void setRange(QProgressBar& bar, const TProgressRange& r)
{
    // A range of 0 to 0 with value 0 becomes 0 to 1 at 0, an empty bar, while 1200 in a range of 0
    // to 1000 is cut to 1000, a full one. The range must be set before the value, because the bar
    // ignores a value outside the range it has at that moment.
    const int max = r.Max > r.Min ? r.Max : r.Min + 1;
    bar.setRange(r.Min, max);
    bar.setValue(std::clamp(r.Value, r.Min, max));
}

// Replaces the whole list; clear deletes the old items, and the tree takes ownership of each new
// one. chartPage turned sorting on, so the order shown need not be the order of rows.
void fillList(QTreeWidget& list, const std::vector<TProgressListRow>& rows, const QIcon& icon)
{
    list.clear();
    for (const TProgressListRow& r : rows) {
        auto* item = new TListRow(QStringList{Q(r.First), Q(r.Second)});
        item->setIcon(0, icon);
        item->setTextAlignment(1, Qt::AlignCenter);
        list.addTopLevelItem(item);
    }
}

} // namespace

TfrmDLGProjectReport::TfrmDLGProjectReport(TOpenWork& work, ReportsFront& reports, MarkupFront& markup, QWidget* parent)
    : QDialog(parent), work_(work), reports_(reports), markup_(markup)
{
    setObjectName(QStringLiteral("frmDLGProjectReport"));
    setWindowTitle(QStringLiteral("Project Progress/Goal Report"));
    resize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Project Progress/Goal Report"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont big = header->font();
    big.setBold(true);
    big.setPixelSize(19);
    header->setFont(big);
    header->setStyleSheet(QStringLiteral("color: navy"));
    col->addWidget(header);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    col->addWidget(Splitter1, 1);
    // Each builder creates its panel as a child of the splitter, which places children in order of
    // creation: the figures have to be built first to stand on the left.
    buildStats();
    buildCharts();
    // Both panels must exist by now for the two widths, 411 and 613, to reach them.
    Splitter1->setSizes({411, 1024 - 411});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    col->addWidget(buttons);

    // FormCreate: the chapter counts come first.
    pcCharts->setCurrentIndex(0);
}

// Lays out the figures as a two-column grid, caption on the left and box or bar on the right. The
// small helpers share the counter row, so the order of the calls is the order on screen, and a row
// can be moved by moving its call.
void TfrmDLGProjectReport::buildStats()
{
    pnlStats = new QWidget(Splitter1);
    pnlStats->setObjectName(QStringLiteral("pnlStats"));
    pnlStats->setMinimumWidth(300);
    auto* grid = new QGridLayout(pnlStats);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Puts the caption into the current row without moving on; whoever fills column 1 must advance
    // row, or the next caption would land on top of this one.
    const auto label = [&](const char* caption) {
        auto* l = new QLabel(QLatin1String(caption), pnlStats);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: #d4d4d4; padding: 2px;"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 0);
    };
    const auto field = [&](const char* caption, const char* name) {
        label(caption);
        auto* e = new QLineEdit(pnlStats);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        grid->addWidget(e, row++, 1);
        return e;
    };
    const auto bar = [&](const char* caption, const char* name, const char* colour) {
        label(caption);
        auto* b = new QProgressBar(pnlStats);
        b->setObjectName(QLatin1String(name));
        b->setTextVisible(false);
        b->setMaximumHeight(16);
        b->setStyleSheet(barStyle(colour));
        // Keeps the bar empty until Fill gives it a real range.
        b->setRange(0, 1);
        b->setValue(0);
        grid->addWidget(b, row++, 1);
        return b;
    };
    // A separator line across both columns, which takes a grid row of its own.
    const auto bevel = [&] {
        auto* line = new QFrame(pnlStats);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, row++, 0, 1, 2);
    };

    txtCurrentWordCount = field("Current Word Count : ", "txtCurrentWordCount");
    bevel();
    txtProjectedWordCount = field("Projected Word Count : ", "txtProjectedWordCount");
    txtProjectedDifference = field("Projected Difference : ", "txtProjectedDifference");
    pbarProjected = bar("Projected Progress : ", "pbarProjected", "grey");
    bevel();
    txtProjectGoal = field("Project Goal : ", "txtProjectGoal");
    txtProjectDifference = field("Project Difference : ", "txtProjectDifference");
    pbarProject = bar("Project Goal Progress : ", "pbarProject", "blue");
    bevel();
    txtDayGoal = field("Day Goal : ", "txtDayGoal");
    txtDayGoalDifference = field("Day Goal Difference : ", "txtDayGoalDifference");
    pbarDayGoal = bar("Day Goal Progress : ", "pbarDayGoal", "red");
    bevel();
    txtTotalChapters = field("Total Chapters : ", "txtTotalChapters");
    txtShortestWords = field("Shortest W/Count : ", "txtShortestWords");
    txtLongestWords = field("Longest W/Count : ", "txtLongestWords");
    txtAverageWords = field("Average W/Count : ", "txtAverageWords");
    txtCurrentChapterCount = field("Current Chapter Count : ", "txtCurrentChapterCount");
    bevel();
    txtCountAtStart = field("Count at Start of Day : ", "txtCountAtStart");
    txtCountSoFar = field("Count So Far Today : ", "txtCountSoFar");
    txtCountStart = field("Date/Time Start : ", "txtCountStart");
    bevel();
    txtTimer = field("Timer : ", "txtTimer");
    txtCountSinceTimer = field("Count Since Timer : ", "txtCountSinceTimer");
    bevel();

    // The session count carries its reset button at its right end.
    label("Count This Session : ");
    // The box and the button need a container because the grid has one cell for them. Its margins
    // are zero so that the box lines up with the others in the column.
    auto* session = new QWidget(pnlStats);
    auto* line = new QHBoxLayout(session);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(1);
    txtCountThisSession = new QLineEdit(session);
    txtCountThisSession->setObjectName(QStringLiteral("txtCountThisSession"));
    txtCountThisSession->setReadOnly(true);
    btnResetSession = new QToolButton(session);
    btnResetSession->setObjectName(QStringLiteral("btnResetSession"));
    btnResetSession->setAutoRaise(true);
    btnResetSession->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnResetSession->setToolTip(QStringLiteral("Reset the session totals, timers and counts"));
    connect(btnResetSession, &QToolButton::clicked, this, [this] { btnResetSessionClick(); });
    line->addWidget(txtCountThisSession, 1);
    line->addWidget(btnResetSession);
    // Advances row by hand, as field would, since this row was put together without it.
    grid->addWidget(session, row++, 1);
    txtSessionTimer = field("Session Timer : ", "txtSessionTimer");
    txtSessionWPM = field("WPM (Calculated) : ", "txtSessionWPM");
    // row now stands one past the last row used. Giving that empty row all the stretch keeps the
    // figures together at the top when the window is taller than they need.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

// Builds one page with its chart above its list and returns the page. The chart and the list go
// back through the reference parameters, so buildCharts can pass members to be set. average may be
// null, and then the page has no average label; otherwise it receives the new label.
QWidget* TfrmDLGProjectReport::chartPage(const TChartPage& Page, QChartView*& chart, QTreeWidget*& list,
                                         QLabel** average)
{
    auto* page = new QWidget(pcCharts);
    page->setObjectName(QLatin1String(Page.Name));
    auto* col = new QVBoxLayout(page);
    col->addWidget(new QLabel(QLatin1String(Page.Caption), page));
    auto* split = new QSplitter(Qt::Vertical, page);
    auto* top = new QWidget(split);
    auto* topCol = new QVBoxLayout(top);
    topCol->setContentsMargins(0, 0, 0, 0);
    chart = NewBarChartView(top, QLatin1String(Page.Chart));
    chart->setFrameShape(QFrame::NoFrame);
    topCol->addWidget(chart, 1);
    if (average) {
        *average = new QLabel(QStringLiteral("Average Words Per Day : "), top);
        (*average)->setObjectName(QStringLiteral("lblDWCAVG"));
        topCol->addWidget(*average);
    }
    list = new QTreeWidget(split);
    list->setObjectName(QLatin1String(Page.List));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(2);
    list->setHeaderLabels({QLatin1String(Page.FirstColumn), QStringLiteral("W/C")});
    list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                       "border-bottom: 1px solid #d0d0d0; }"));
    // Rows stay in the order of their first column; the header does not re-sort them.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    // This has to follow setSortingEnabled, which makes the header clickable again.
    list->header()->setSectionsClickable(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Adding the two once more in this order fixes the chart above the list, whatever order they
    // were created in.
    split->addWidget(top);
    split->addWidget(list);
    split->setSizes({420, 200});
    col->addWidget(split, 1);
    return page;
}

// Creates both pages and their menus. Fill writes to the charts, lists and average label made here
// without checking them, so it relies on this having run.
void TfrmDLGProjectReport::buildCharts()
{
    pnlCharts = new QWidget(Splitter1);
    pnlCharts->setObjectName(QStringLiteral("pnlCharts"));
    auto* col = new QVBoxLayout(pnlCharts);
    col->setContentsMargins(0, 0, 0, 0);
    pcCharts = new QTabWidget(pnlCharts);
    pcCharts->setObjectName(QStringLiteral("pcCharts"));
    col->addWidget(pcCharts);

    tsChapterCounts = chartPage({"tsChapterCounts", "Chapter Counts : ", "chtChapters", "lvChapters", "Chapter Title"},
                                chtChapters, lvChapters, nullptr);
    // Only the daily page asks for an average label, so lblDWCAVG is set here.
    tsDaily = chartPage({"tsDaily", "Daily Word Counts : ", "chtReport", "lvDailyWordCounts", "Date/Time"}, chtReport,
                        lvDailyWordCounts, &lblDWCAVG);
    pcCharts->addTab(tsChapterCounts, QStringLiteral("Chapter Counts"));
    pcCharts->addTab(tsDaily, QStringLiteral("Daily Word Counts"));

    // Creates a named menu entry that calls the given member function. h is captured by value
    // because the handler runs long after this call has returned.
    const auto menuAction = [this](QMenu* menu, const char* name, const char* caption, void (TfrmDLGProjectReport::*h)()) {
        auto* a = new QAction(QLatin1String(caption), this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, h] { (this->*h)(); });
        menu->addAction(a);
        return a;
    };
    popChapters = new QMenu(this);
    popChapters->setObjectName(QStringLiteral("popChapters"));
    mnuChapterSaveToCSV = menuAction(popChapters, "mnuChapterSaveToCSV", "&Save Report to CSV",
                                     &TfrmDLGProjectReport::mnuChapterSaveToCSVClick);
    mnuSaveChartToJPEGChapter = menuAction(popChapters, "mnuSaveChartToJPEGChapter", "Save Chart to JPEG",
                                           &TfrmDLGProjectReport::mnuSaveChartToJPEGChapterClick);
    popDailyWordCounts = new QMenu(this);
    popDailyWordCounts->setObjectName(QStringLiteral("popDailyWordCounts"));
    mnuSaveToCSV = menuAction(popDailyWordCounts, "mnuSaveToCSV", "&Save Report to CSV File...",
                              &TfrmDLGProjectReport::mnuSaveToCSVClick);
    mnuSaveChartAsJPEGDaily = menuAction(popDailyWordCounts, "mnuSaveChartAsJPEGDaily", "Save &Chart as JPEG",
                                         &TfrmDLGProjectReport::mnuSaveChartAsJPEGDailyClick);

    // The page, its chart and its list share the page's menu.
    const auto popupOn = [](QWidget* w, QMenu* menu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                         [w, menu](const QPoint& at) { menu->popup(w->mapToGlobal(at)); });
    };
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {tsChapterCounts, static_cast<QWidget*>(chtChapters), static_cast<QWidget*>(lvChapters)})
        popupOn(w, popChapters);
    for (QWidget* w : {tsDaily, static_cast<QWidget*>(chtReport), static_cast<QWidget*>(lvDailyWordCounts)})
        popupOn(w, popDailyWordCounts);
}

// Takes figures that are already formatted as text and copies them into the boxes. The table below
// holds pointers into F, which are used only during this call; a new figure needs its box from
// buildStats and an entry here.
void TfrmDLGProjectReport::Fill(const TProjectProgressFigures& F)
{
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {txtCurrentWordCount, &F.CurrentWordCount},     {txtProjectedWordCount, &F.ProjectedWordCount},
        {txtProjectedDifference, &F.ProjectedDifference}, {txtProjectGoal, &F.ProjectGoal},
        {txtProjectDifference, &F.ProjectDifference},   {txtDayGoal, &F.DayGoal},
        {txtDayGoalDifference, &F.DayGoalDifference},   {txtTotalChapters, &F.TotalChapters},
        {txtAverageWords, &F.AverageWords},             {txtLongestWords, &F.LongestWords},
        {txtShortestWords, &F.ShortestWords},           {txtCurrentChapterCount, &F.CurrentChapterCount},
        {txtSessionTimer, &F.SessionTimer},             {txtSessionWPM, &F.SessionWPM},
        {txtCountThisSession, &F.CountThisSession},     {txtCountSoFar, &F.CountSoFar},
        {txtCountAtStart, &F.CountAtStart},             {txtCountStart, &F.CountStart},
        {txtTimer, &F.Timer},                           {txtCountSinceTimer, &F.CountSinceTimer},
    };
    for (const auto& [edit, text] : fields) {
        edit->setText(Q(*text));
        // setText leaves the cursor at the end, which would scroll a long text so that its
        // beginning is hidden.
        edit->setCursorPosition(0);
    }
    setRange(*pbarProjected, F.Projected);
    setRange(*pbarProject, F.Project);
    setRange(*pbarDayGoal, F.Day);

    // The daily chart gets a series only when the log holds daily lines.
    dailyBars_.clear();
    // PlaceBar puts each bar one step after the last, so the list has to be emptied first: three
    // bars stand at 1, 2 and 3, and without the clearing a second Fill would go on at 4.
    for (const TChartBar& b : F.DailyBars)
        PlaceBar(dailyBars_, b);
    if (!dailyBars_.empty())
        DrawBars(*chtReport, dailyBars_);
    chapterBars_.clear();
    for (const TChartBar& b : F.ChapterBars)
        PlaceBar(chapterBars_, b);
    // Unlike the daily chart, this one is drawn even when there are no bars.
    DrawBars(*chtChapters, chapterBars_);

    fillList(*lvDailyWordCounts, F.DailyRows, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    fillList(*lvChapters, F.ChapterRows, style()->standardIcon(QStyle::SP_FileIcon));
    lblDWCAVG->setText(Q(F.DailyAverage));
}

void TfrmDLGProjectReport::mnuSaveToCSVClick()
{
    // The caption stem ends in an open bracket on purpose: saveListToCSV adds the work's file name
    // and the closing one, as in "Daily Word Count Report for [name]".
    saveListToCSV(*lvDailyWordCounts, "\"Date/Time\",Word Count", "Daily Word Count Report for [");
}

void TfrmDLGProjectReport::mnuChapterSaveToCSVClick()
{
    saveListToCSV(*lvChapters, "\"Chapter Title\",Word Count", "Chapter Report for [");
}

void TfrmDLGProjectReport::mnuSaveChartAsJPEGDailyClick() { saveChartToJPEG(*chtReport); }

void TfrmDLGProjectReport::mnuSaveChartToJPEGChapterClick() { saveChartToJPEG(*chtChapters); }

// Shared by both lists: asks for a file, writes the two columns under Header, then offers to open
// the result. Cancelling the chooser changes nothing. Once a file is chosen, its folder is
// remembered before the writing starts, so it is kept even if the writing fails.
void TfrmDLGProjectReport::saveListToCSV(QTreeWidget& List, const std::string& Header, const std::string& CaptionStem)
{
    QString file = platform::chooseSaveFile(this, QStringLiteral("Save As"), Q(AddBackslash(work_.ProjectExportDir)),
                                            ToQtFileFilter("Comma Seperated Files|*.csv"));
    if (file.isEmpty())
        return;
    // "counts" becomes "counts.csv", while "counts.txt" keeps its own ending. This comes before
    // info is made, so the folder, the messages and the written file all go by the same name.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    const QFileInfo info(file);
    // The folder becomes the work's export folder, which is saved with the work.
    work_.ProjectExportDir = AddBackslash(S(info.absolutePath()));

    // Reads the texts back from the list itself, so the file has the rows in the order in which
    // they are shown.
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < List.topLevelItemCount(); ++i)
        rows.emplace_back(S(List.topLevelItem(i)->text(0)), S(List.topLevelItem(i)->text(1)));
    std::string why;
    const bool written = WriteReportFile(S(file), ReportText(TwoColumnCsvLines(Header, rows)), &why);
    // Lets waiting events run, such as the repaint after the chooser closes, before the next
    // message opens.
    QCoreApplication::processEvents();
    // Success takes both a good return from the writer and a file that can be found on disk
    // afterwards.
    if (!written || !QFileInfo::exists(file)) {
        ShowWarning("Quillaro", "File not Saved!\n" + why);
        return;
    }
    // Yes opens the file through OpenDocument; any other answer shows it through markup_ instead,
    // so a saved report is displayed either way.
    if (Ask("Report saved to [" + S(info.fileName()) + "]\nLaunch Now?") == TfrmAsk::ResultYes)
        OpenDocument(S(file));
    else
        markup_.ShowCSVFile(CaptionStem + S(QFileInfo(Q(work_.ProjectFileName)).fileName()) + "]", S(file));
}

// Serves both chart menus. The chooser starts without a folder, and the work's export folder is
// neither used nor changed, unlike when a list is saved.
void TfrmDLGProjectReport::saveChartToJPEG(QChartView& Chart)
{
    const QString file = platform::chooseSaveFile(this, QStringLiteral("Save Chart as JPEG"), QString(),
                                                  ToQtFileFilter("JPEG Images|*.jpg;*.jpeg"));
    if (file.isEmpty())
        return;
    QString why;
    const QString saved = SaveChartAsJpeg(Chart, file, why);
    if (saved.isEmpty()) {
        ShowWarning("Quillaro", "The chart could not be saved to:\n" + S(file) + "\n" + S(why));
        return;
    }
    // Goes by the path that SaveChartAsJpeg returned, which is where the picture really is.
    OpenFolder(AddBackslash(S(QFileInfo(saved).absolutePath())));
}

void TfrmDLGProjectReport::btnResetSessionClick()
{
    if (Ask("Are you sure, this will reset the session totals, timers, and counts?") == TfrmAsk::ResultNo)
        return;
    // The new baseline is a fresh count and the present time in milliseconds since the epoch. If
    // the recount gives 12000 words, SessionStartCount becomes 12000 while the box below goes back
    // to zero.
    work_.SessionStartCount = reports_.RecountProjectWords();
    work_.SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
    // The boxes are set by hand because Fill is not run again here; without this they would go on
    // showing the old session. The other figures in the window stay as they were.
    txtCountThisSession->setText(QStringLiteral("000,000"));
    txtSessionTimer->setText(QStringLiteral("00:00"));
    txtSessionWPM->setText(QStringLiteral("00"));
}
