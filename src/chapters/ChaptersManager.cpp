// The chapter manager command: fills the manager's table from the chapter list and the work's
// document, and on confirm writes every row back into its chapter's section and list row.
#include "chapters/ChaptersFront.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "reports/ReportsFront.h"
#include "elements/ElementsFront.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"
#include "work/ChapterStore.h"
#include "chapters/TimerPause.h"
#include "chapters/uDLGAddChapter.h"
#include "chapters/uDLGChapter.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "platform/TColor.h"
#include "projects/ListRows.h"
#include "projects/ProjectsFront.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QLabel>
#include <QCoreApplication>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

namespace mc = managercol;

// A number outside the list, such as -1 or one equal to the list's size, gives the fallback text
// instead of an out-of-range access. The number comes from the document and may be anything.
QString indexed(const QStringList& names, int index, const QString& otherwise)
{
    return index >= 0 && index < names.size() ? names[index] : otherwise;
}

// A chapter whose date or time key is absent gets the current one in its place. Both fallbacks
// come from a single reading of the clock, so a date and time filled in together belong to the
// same moment.
QString stamp(const TBigIniFile& doc, const std::string& guid, const char* dateKey, const char* timeKey)
{
    const QDateTime now = platform::clock().now();
    const std::string date = doc.ReadString(guid, dateKey, platform::shortDateFormat().toText(now.date()));
    const std::string time = doc.ReadString(guid, timeKey, platform::longTimeText(now.time()));
    return Q(date + " - " + time);
}

// Builds one table row without a parent; the caller hands it straight to the dialog. The running
// total is carried from call to call by reference, so rows must be built in the order of the
// chapters.
QTreeWidgetItem* managerRow(const TOpenWork& work, const QTreeWidget* characters, const TBigIniFile& doc,
                            const TChapterRow& chapter, std::int64_t& runningTotal)
{
    static const QStringList importance{QStringLiteral("Main Story Line"), QStringLiteral("Sub-Plot"),
                                        QStringLiteral("Theme"), QStringLiteral("Synposis"),
                                        QStringLiteral("Data")};
    const std::string& guid = chapter.GUID;
    const bool excluded = doc.ReadBool(guid, "DisIncluded", false);
    // An excluded chapter adds nothing but still shows the total reached so far. Counts of 1000,
    // 500 (excluded) and 200 give running totals of 1000, 1000 and 1200. Count text that does not
    // parse as a number adds 0.
    if (!excluded)
        runningTotal += Q(chapter.Count).toLongLong();

    auto* row = new TListRow;
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
    row->setText(mc::Title, Q(chapter.Title));
    row->setText(mc::WC, Q(chapter.Words));
    row->setText(mc::RunningTotal, Q(FormatThousands(static_cast<std::int32_t>(runningTotal))));
    row->setText(mc::GUID, Q(guid));

    const QString viewpoint = Q(doc.ReadString(guid, "Viewpoint", ""));
    // The document keeps the value found in column 0 of the character list, while column 1 is the
    // text shown. VPIndex holds the stored value because writeBack saves that, not the shown text.
    // Without a character list the loop is skipped.
    for (int i = 0; characters && i < characters->topLevelItemCount(); ++i)
        if (characters->topLevelItem(i)->text(0) == viewpoint) {
            row->setText(mc::Viewpoint, characters->topLevelItem(i)->text(1));
            row->setText(mc::VPIndex, viewpoint);
            break;
        }
    const int status = doc.ReadInteger(guid, "Status", 0);
    row->setText(mc::Status, indexed(ChapterStatusNames(), status, QStringLiteral("Overview")));
    row->setText(mc::StatusIndex, QString::number(status));
    row->setText(mc::Created, stamp(doc, guid, "DateCreated", "TimeCreated"));
    row->setText(mc::Modified, stamp(doc, guid, "DateUpdated", "TimeUpdated"));
    const int act = doc.ReadInteger(guid, "Act", 0);
    row->setText(mc::Act, indexed(ChapterActNames(), act, QStringLiteral("Unknown")));
    row->setText(mc::ActIndex, QString::number(act));
    const int weight = doc.ReadInteger(guid, "Importance", 0);
    // Text and number are kept apart so that a number without a name is not lost. A stored 7 lies
    // beyond the five names and shows "Unknown", yet ImportanceIndex keeps "7" and writeBack
    // stores it again if the row is not edited. Status and act work the same way.
    row->setText(mc::Importance, indexed(importance, weight, QStringLiteral("Unknown")));
    row->setText(mc::ImportanceIndex, QString::number(weight));
    // The words in this and the next two columns are data as well as display: writeBack and
    // stateImage compare against them, so a changed word must be changed there too.
    row->setText(mc::WithEditor, doc.ReadBool(guid, "OutWithEditor", false) ? QStringLiteral("Out") : QStringLiteral("In"));
    row->setText(mc::Posted, doc.ReadBool(guid, "Posted", false) ? QStringLiteral("Yes") : QStringLiteral("No"));
    row->setText(mc::Included, excluded ? QStringLiteral("No") : QStringLiteral("Yes"));
    row->setText(mc::Tags, Q(doc.ReadString(guid, "Tags", "")));
    row->setText(mc::Arc, Q(doc.ReadString(guid, "Arc", "")));
    row->setText(mc::OutWith, Q(doc.ReadString(guid, "OutWith", "")));
    // The marker and state image come from the chapter's row record, unlike the properties above,
    // which are read from its document section.
    row->setData(0, kImageIndexRole, chapter.Flag);
    row->setData(0, kStateIndexRole, chapter.StateIndex);

    // The chapter's own look in the list; selected rows keep the system's highlight.
    const QColor fg = ToQColor(work.Chapters->GetChapterFGColor(guid));
    const QColor bg = ToQColor(work.Chapters->GetChapterColor(guid));
    for (int c = 0; c < mc::Count; ++c) {
        // An invalid colour means the chapter has none of its own, and the cell is left with the
        // view's default.
        if (fg.isValid())
            row->setForeground(c, fg);
        if (bg.isValid())
            row->setBackground(c, bg);
    }
    const std::string face = work.Chapters->GetChapterFace(guid);
    if (!face.empty() && face != "default") {
        // Starts from the row's present font and replaces only the family, so size and style stay
        // as they were.
        QFont font = row->font(0);
        font.setFamily(Q(face));
        for (int c = 0; c < mc::Count; ++c)
            row->setFont(c, font);
    }
    return row;
}

// Letter case is ignored, which is why callers may ask for "OUT" or "Out" and both match the cell
// text "Out".
bool is(const QTreeWidgetItem& row, int column, const char* value)
{
    return row.text(column).compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
}

// Stores the editable properties in the section named by the row's GUID. Word counts, running
// total and the two time stamps are shown only and are not written. The caller follows each row
// with UpdateFile.
void writeBack(TBigIniFile& doc, const QTreeWidgetItem& row)
{
    const std::string guid = S(row.text(mc::GUID));
    doc.WriteString(guid, "Title", S(row.text(mc::Title)));
    // Viewpoint, status, act and importance are saved from their index columns; the neighbouring
    // display texts would not read back as the values managerRow expects.
    doc.WriteString(guid, "ViewPoint", S(row.text(mc::VPIndex)));
    doc.WriteString(guid, "Status", S(row.text(mc::StatusIndex)));
    doc.WriteString(guid, "Act", S(row.text(mc::ActIndex)));
    doc.WriteString(guid, "Importance", S(row.text(mc::ImportanceIndex)));
    doc.WriteBool(guid, "OutWithEditor", is(row, mc::WithEditor, "OUT"));
    doc.WriteBool(guid, "Posted", is(row, mc::Posted, "YES"));
    doc.WriteBool(guid, "DisIncluded", is(row, mc::Included, "NO"));
    doc.WriteString(guid, "Tags", S(row.text(mc::Tags)));
    doc.WriteString(guid, "Arc", S(row.text(mc::Arc)));
    doc.WriteString(guid, "OutWith", S(row.text(mc::OutWith)));
}

// One image stands for three properties, so the order of the tests is the precedence: excluded,
// then out with an editor, then posted. A chapter both out and posted gives 1; exclude it as well
// and it gives 3.
int stateImage(const QTreeWidgetItem& row)
{
    if (is(row, mc::Included, "No"))
        return 3;
    if (is(row, mc::WithEditor, "Out"))
        return 1;
    if (is(row, mc::Posted, "Yes"))
        return 2;
    return 0;
}

} // namespace

void ChaptersFront::actContentMultiExecute()
{
    // The document is dereferenced below without further tests, and a switch or commit under way
    // must not be entered a second time.
    if (!work().ProjectIni || work().ProjectFileName.empty() || editorBusy())
        return;
    QTreeWidget* lv = chapterList();
    QProgressBar* bar = progressBar();
    // The pause is a local declared before the dialog, so it outlasts the dialog and ends on both
    // the cancel and the confirm path. The clearing of the progress bar and status text is handed
    // to it instead of being repeated at each return.
    TTimerPause pause({autoSaveTimer(), saveToProjectTimer(), updateTimer(), countsTimer()}, [this, bar] {
        refreshControlStates();
        bar->setMaximum(1);
        bar->setValue(0);
        setStatusText(3, QString());
        QCoreApplication::processEvents();
    });
    // Brings the shown chapter's unsaved changes into the document first, because the table is
    // filled from there and not from the editor or panel.
    if (!lv->selectedItems().isEmpty() && shownChapterIndex() != -1) {
        projects().SaveCurrentChapter();
        projects().lvProjectClick();
    }
    reports().AwardProjectAchievement("MultiChapterEdit", "First Use: Multi-Chapter Editor",
                                        "You've used the Multi-Chapter Editor for the first time!");

    TBigIniFile& doc = *work().ProjectIni;
    TfrmDLGChapter dlg(window());
    const QString caption = QStringLiteral("Chapter Manager - [") + Q(doc.ReadString("Properties", "Title", "")) +
                            QStringLiteral("]");
    ShowWriterTitle(dlg, caption);
    ShowWriterText(*dlg.lblChapterManagerTitle, caption);
    dlg.ProjectFileName = Q(work().ProjectFileName);
    dlg.Work = &work();
    dlg.Prefs = &prefs();
    dlg.Characters = characterList();
    dlg.Markup = &markup();
    dlg.EditTags = [this](const std::string& tags) { return elements().EditTagList(tags); };
    dlg.lvProject->clear();
    for (int c = 0; c < mc::Count; ++c) {
        // -1 marks a width that was never stored and leaves the dialog's own width. Hidden columns
        // are passed over here and stored as 0 on confirm.
        const int width = doc.ReadInteger("ProjectMultiContent", "Col" + std::to_string(c), -1);
        if (width >= 0 && !dlg.lvProject->isColumnHidden(c))
            dlg.lvProject->setColumnWidth(c, width);
    }

    const TChapterRows chapters = work().ChapterRows();
    const int count = static_cast<int>(chapters.size());
    // The bar's values run from 0 to count - 1: five chapters give a maximum of 4, reached at the
    // last row. An empty work gives 0, not -1.
    bar->setMaximum(std::max(0, count - 1));
    std::int64_t runningTotal = 0;
    for (int i = 0; i < count; ++i) {
        // Three and four dots take turns, so the status text visibly changes with every row.
        setStatusText(3, i % 2 == 0 ? QStringLiteral("Collating Information...")
                                                  : QStringLiteral("Collating Information...."));
        bar->setValue(i);
        QCoreApplication::processEvents();
        dlg.AddChapterRow(
            managerRow(work(), characterList(), doc, chapters[static_cast<std::size_t>(i)], runningTotal));
    }
    bar->setValue(0);
    setStatusText(3, QString());
    dlg.FitTitleColumn();
    dlg.tmrUpdateTimer();
    // Cancelling leaves before any table value or column width is written.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;

    for (int c = 0; c < mc::Count; ++c) {
        doc.WriteInteger("ProjectMultiContent", "Col" + std::to_string(c),
                         dlg.lvProject->isColumnHidden(c) ? 0 : dlg.lvProject->columnWidth(c));
    }
    doc.UpdateFile();
    const int shown = static_cast<int>(work().List(TRecordList::Chapters).size());
    // Every chapter's state is cleared first, so one that gets no row below ends at 0 instead of
    // keeping an old image.
    for (int i = 0; i < shown; ++i)
        changeChapterLine(i, [](TChapterLine& line) { line.StateIndex = 0; });
    // Row i of the manager in the book's order belongs to chapter i of the work's order.
    const std::vector<QTreeWidgetItem*> inBookOrder = dlg.RowsInBookOrder();
    // Rows and chapters are paired by position, so the shorter length bounds the loop. With 12
    // chapters and 10 rows, only the first 10 are written.
    const int rows = std::min(shown, static_cast<int>(inBookOrder.size()));
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem& row = *inBookOrder[static_cast<std::size_t>(i)];
        writeBack(doc, row);
        const int state = stateImage(row);
        const int marker = RowImageIndex(row);
        const std::string title = S(row.text(mc::Title));
        // The list record must change together with the document section written above, or the
        // list would go on showing the old title, marker and state.
        changeChapterLine(i, [&](TChapterLine& line) {
            line.StateIndex = state;
            line.Flag = marker;
            line.Title = title;
        });
        doc.UpdateFile();
        QCoreApplication::processEvents();
    }
    // Read back from the document: the shown chapter was committed before the manager opened.
    shownChapterIndex() = -1;
    // The shown index was cleared first so that this switch does not commit the editor's older
    // properties over the values just written.
    projects().lvProjectClick();
    work().SetModified(true);
    doc.UpdateFile();
}
