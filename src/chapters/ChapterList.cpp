// The chapter list: its recount, row drawing, markers, styles and the lookups of a row by GUID.
#include "chapters/ChaptersFront.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterMarkers.h"
#include "chapters/ChapterRecord.h"
#include "work/ChapterStore.h"
#include "chapters/uDLGStyle.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "reports/ReportsFront.h"
#include "reports/WorkCounts.h"
#include "window/WriterText.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kGuidColumn = 2;

// Column numbers start at 0, so a row needs at least three columns to carry a GUID. Callers leave
// a row without one as it is.
bool hasGuidColumn(const QTreeWidgetItem& row)
{
    return row.columnCount() > kGuidColumn;
}

// ASCII letters only, as the GUID lookups compare.
std::string upperAscii(std::string s)
{
    // Compared by range and not with toupper, so the locale plays no part and the bytes of UTF-8
    // letters beyond ASCII pass unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Rows in their chapter's colours and face; the selected row in the highlight colours.
class ChapterRowDelegate : public QStyledItemDelegate {
public:
    // The list becomes the parent and deletes the delegate. The store is held by reference, so it
    // has to outlive the list.
    ChapterRowDelegate(QTreeWidget* list, const ChapterStore& store) : QStyledItemDelegate(list), list_(list), store_(store) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option from the model first; called later, it would overwrite the
        // colours, font and icon set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Marker and state are stored on the first column only, whichever cell is being drawn.
        const QModelIndex first = index.siblingAtColumn(0);
        if (index.column() == 0) {
            const QIcon marker = ChapterMarkerIcon(first.data(kImageIndexRole).toInt());
            const QIcon state = ChapterStateIcon(first.data(kStateIndexRole).toInt());
            // The marker takes the icon's place when there is one and the state only when there is
            // none; paint() adds the state at the right edge for a row with a marker.
            if (!marker.isNull() || !state.isNull()) {
                option->features |= QStyleOptionViewItem::HasDecoration;
                option->icon = marker.isNull() ? state : marker;
                option->decorationSize = QSize(16, 16);
            }
        }
        // The model row serves as the top-level index, which holds as long as the list stays flat,
        // without child rows.
        const QTreeWidgetItem* row = list_->topLevelItem(index.row());
        if (!row || !hasGuidColumn(*row))
            return;
        const std::string guid = S(row->text(kGuidColumn));
        // Asked of the store at every drawing and not kept in the item. That is why the style
        // commands below only repaint the viewport after changing the store.
        option->palette.setColor(QPalette::Text, ToQColor(store_.GetChapterFGColor(guid)));
        option->backgroundBrush = ToQColor(store_.GetChapterColor(guid));
        const std::string face = store_.GetChapterFace(guid);
        // "default" and an empty face both leave the list's own font; actContentClearStyleExecute
        // stores "default" for this.
        if (face != "default" && !face.empty())
            option->font.setFamily(Q(face));
        option->palette.setColor(QPalette::Highlight, ToQColor(clHighlight));
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The status mark beside a marker, where a row has both.
        const QModelIndex first = index.siblingAtColumn(0);
        // Drawn after the base, so the mark lies over the cell's background and text. With a right
        // edge of 200 it takes x 184 to 199.
        if (index.column() == 0 && first.data(kImageIndexRole).toInt() > 0) {
            const QIcon state = ChapterStateIcon(first.data(kStateIndexRole).toInt());
            if (!state.isNull())
                state.paint(painter, QRect(option.rect.right() - 16, option.rect.top(), 16, option.rect.height()));
        }
    }

private:
    QTreeWidget* list_;
    const ChapterStore& store_;
};

// Restarts the idle timer on every key and mouse press of the program.
class InputWatcher : public QObject {
public:
    InputWatcher(QObject* parent, QTimer* idle) : QObject(parent), idle_(idle) {}

protected:
    // Installed on the application, so it sees the events of all its objects. One press may come
    // by several times on its way through the widgets, which merely starts the timer again. The
    // base's answer is returned, so the input still reaches its target.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            idle_->start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QTimer* idle_;
};

// A press on the list's empty part would clear the selection, leaving no chapter selected while
// the editor goes on showing one (and typing goes into it): such a press only focuses the list.
class KeepChapterOnEmptyPress : public QObject {
public:
    explicit KeepChapterOnEmptyPress(QTreeWidget* list) : QObject(list), list_(list)
    {
        // Mouse events of a scrolling view arrive at its viewport, so a filter on the list itself
        // would miss them.
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The second press of a quick pair comes as a double click and not as a press, so both
        // kinds are held back.
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
            return false;
        // A press on a row goes on to the list as usual; only where itemAt finds nothing is it
        // swallowed.
        if (list_->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            return false;
        list_->setFocus(Qt::MouseFocusReason);
        return true;
    }

private:
    QTreeWidget* list_;
};

} // namespace

void ChaptersFront::showChosenChapter()
{
    // The click handling runs first, so the checks below see the selection as it leaves it.
    lvProjectClick();
    // The author chose a chapter to see it: whatever page was in front (help, an element list)
    // gives way to its text.
    if (!selectedChapterRow() || projectPanes()->currentIndex() == 0)
        return;
    projectPanes()->setCurrentIndex(0);
    syncEditorActions();
}

// To be called once, when the work's chapter store exists: the delegate keeps a reference to that
// store, and a second call would connect every action again and add further event filters.
void ChaptersFront::initChapterList()
{
    QTreeWidget* lv = chapterList();
    lv->setItemDelegate(new ChapterRowDelegate(lv, *work().Chapters));
    // Rows must stay in the order of the work's chapter list, as indexes such as
    // shownChapterIndex() are compared with positions in that list.
    lv->setSortingEnabled(false);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new KeepChapterOnEmptyPress(lv);

    // An action the window lacks is skipped. One that is found is enabled only once its handler is
    // connected, and the window as context ends the connection when it is destroyed.
    auto connectAct = [&](const char* name, auto handler) {
        if (QAction* a = action(QLatin1String(name))) {
            QObject::connect(a, &QAction::triggered, window(), handler);
            a->setEnabled(true);
        }
    };
    connectAct("actContentRefreshChapterList", [this] { actContentRefreshChapterListExecute(); });
    connectAct("actContentSetStyle", [this] { actContentSetStyleExecute(); });
    connectAct("actContentClearStyle", [this] { actContentClearStyleExecute(); });
    connectAct("actContentSetColor", [this] { actContentSetColorExecute(); });
    connectAct("actMarkerRemove", [this] { actMarkerRemoveExecute(); });
    // All marker actions are found by the start of their name and share one handler. The action's
    // data holds the marker's number, which picks the icon here and the flag later, so a further
    // marker needs only a named action with its data.
    for (QAction* a : window()->findChildren<QAction*>()) {
        if (a->objectName().startsWith(QLatin1String("actMarker")) && a->objectName() != QLatin1String("actMarkerRemove")) {
            a->setIcon(ChapterMarkerIcon(a->data().toInt()));
            QObject::connect(a, &QAction::triggered, window(), [this, a] { actMarkerBlueExecute(a); });
            a->setEnabled(true);
        }
    }
    if (auto* pop = projectPopup())
        QObject::connect(pop, &QMenu::aboutToShow, window(), [this] { popProjectPopup(); });

    QObject::connect(chaptersTimer(), &QTimer::timeout, window(), [this] { tmrUpdateChaptersTimer(); });
    chaptersTimer()->start();
    // Fires once after 30 seconds without a key, mouse press or wheel turn, then rests until the
    // next input starts it again.
    tmrIdleUpdate_ = new QTimer(window());
    tmrIdleUpdate_->setObjectName(QStringLiteral("tmrIdleUpdate"));
    tmrIdleUpdate_->setSingleShot(true);
    tmrIdleUpdate_->setInterval(30000);
    QObject::connect(tmrIdleUpdate_, &QTimer::timeout, window(), [this] { tmrIdleUpdateTimer(); });
    // The timer is the watcher's parent, so the watcher goes with it and never restarts a deleted
    // timer.
    qApp->installEventFilter(new InputWatcher(tmrIdleUpdate_, tmrIdleUpdate_));
    tmrIdleUpdate_->start();
}

void ChaptersFront::actContentRefreshChapterListExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || loadSaveBusy())
        return;
    // A copy, so the loops below walk a fixed list while the chapter lines are being changed.
    const TStrings order = work().List(TRecordList::Chapters);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& guid = order[i];
        if (guid.empty())
            continue;
        // The shown chapter counts as typed, before it is committed.
        const std::int32_t words = static_cast<int>(i) == shownChapterIndex() ? reports().EditorWords()
                                                                             : StoredChapterWords(guid);
        // Words gets the number formatted for reading, Count the bare digits, so 1234 words give a
        // Count of "1234".
        work().ChangeChapterLine(guid, [words](TChapterLine& line) {
            line.Words = FormatThousands(words);
            line.Count = std::to_string(words);
        });
    }
    // The running totals as the counts tick sums them, from the counts just written.
    const std::vector<std::string> totals = RunningTotals(work(), chapterRows());
    // Totals and chapters are paired by position, hence the bound on both lengths. Empty GUIDs are
    // passed over but still take up their place.
    for (std::size_t i = 0; i < order.size() && i < totals.size(); ++i)
        if (!order[i].empty())
            work().ChangeChapterLine(order[i], [&total = totals[i]](TChapterLine& line) { line.RunningTotal = total; });
}

// Tells whether a count may be remembered under the present settings, and drops remembered counts
// that no longer fit them. It must therefore be asked before the memo is read or written, as both
// functions below do.
bool ChaptersFront::countsKeepable()
{
    // With both settings on, the memo is emptied and nothing is remembered until one of them is
    // off.
    const TWordCountSettings& s = reports().CurrentCountSettings();
    if (s.IncludeZizaValues && s.ReplaceProjectVariables) {
        countMemo_.clear();
        return false;
    }
    // The settings packed into one string to compare with the last one. The separator before each
    // mark keeps lists apart that would otherwise join alike: "ab","c" and "a","bc" differ only by
    // where it stands.
    std::string key(1, s.DontIncludeSceneTag ? '1' : '0');
    for (const std::string& mark : s.CustomTagMarks)
        key += '\x1F' + mark;
    if (key != countMemoSettings_) {
        countMemo_.clear();
        countMemoSettings_ = std::move(key);
    }
    return true;
}

// Gives the chapter's word count, from the memo when the chapter's revision is the one the count
// was made at. A count kept at revision 7 is ignored at revision 8; the text is counted again and
// the entry replaced.
int ChaptersFront::StoredChapterWords(const std::string& guid)
{
    // Revision 0 stands for no usable revision: the chapter is then counted each time and nothing
    // is kept.
    const std::uint64_t revision = work().Chapters->GetChapterRevision(guid);
    // A count refused for nesting too deep gives 0, which is no count to keep.
    const bool keep = revision != 0 && countsKeepable() &&
                      reports().WordCountDepth.Value() < TWordCountDepth::Limit;
    if (keep) {
        const auto it = countMemo_.find(guid);
        if (it != countMemo_.end() && it->second.revision == revision)
            return it->second.words;
    }
    const int words = reports().CountWords(work().Chapters->GetChapterText(guid));
    if (keep)
        countMemo_[guid] = {revision, words};
    return words;
}

// Lets a caller that has already counted a chapter spare the next recount. The number is filed
// under the revision of this moment, so it must be the count of the text as the store holds it
// now; otherwise the wrong count is served until the revision or the settings change.
void ChaptersFront::RememberChapterWords(const std::string& guid, int words)
{
    const std::uint64_t revision = work().Chapters->GetChapterRevision(guid);
    if (revision != 0 && countsKeepable())
        countMemo_[guid] = {revision, words};
}

// The periodic recount, which a file name of nothing but blanks holds back as well as an empty
// one.
void ChaptersFront::tmrUpdateChaptersTimer()
{
    if (work().ProjectIni && !QString::fromStdString(work().ProjectFileName).trimmed().isEmpty())
        actContentRefreshChapterListExecute();
}

// Does nothing unless the update timer is running, even when the idle time has passed.
void ChaptersFront::tmrIdleUpdateTimer()
{
    if (updateTimer()->isActive() && work().ProjectIni && !work().ProjectFileName.empty())
        actContentRefreshChapterListExecute();
}

// Gives the position in the work's chapter list, not a row of the widget, or -1 when absent. ASCII
// case is ignored, so "{ab12}" finds "{AB12}", and the first match wins.
int ChaptersFront::FindChapterItem(const std::string& guid) const
{
    const std::string wanted = upperAscii(guid);
    const TStrings& order = work().List(TRecordList::Chapters);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (upperAscii(order[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

bool ChaptersFront::ChapterExists(const std::string& guid) const
{
    return FindChapterItem(guid) >= 0;
}

// Takes the first row whose GUID text is exactly the one given. Without a match the current row
// stays as it was.
void ChaptersFront::SelectChapterByGUID(const std::string& guid)
{
    QTreeWidget* lv = chapterList();
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        if (S(row->text(kGuidColumn)) == guid) {
            lv->setCurrentItem(row);
            return;
        }
    }
}

// Handles every marker action except the removing one, despite its name; `sender` tells which
// marker was chosen.
void ChaptersFront::actMarkerBlueExecute(QAction* sender)
{
    const int at = selectedChapterIndex();
    if (at < 0 || !sender)
        return;
    const int marker = sender->data().toInt();
    changeChapterLine(at, [marker](TChapterLine& line) { line.Flag = marker; });
    work().SetModified(true);
}

void ChaptersFront::actMarkerRemoveExecute()
{
    // -1 is the flag for no marker, the same value a style without a "Flag" key gives.
    changeChapterLine(selectedChapterIndex(), [](TChapterLine& line) { line.Flag = -1; });
}

// Rebuilt each time the popup is about to show, so styles added or removed in the settings appear
// without a restart.
void ChaptersFront::popProjectPopup()
{
    auto* styles = stylesMenu();
    if (!styles)
        return;
    // The menu owns the actions it made, so clearing deletes them and their connections with them.
    styles->clear();
    TStrings names;
    {
        const TBigIniFile& settings = prefs().SettingsIni();
        settings.ReadNumberedList("ChapterStyles", names);
    }
    for (const std::string& name : names) {
        // The caption may differ from the stored name, so the settings section travels in the
        // action's data: a style "Draft" carries "ChapterStyle_Draft".
        QAction* item = styles->addAction(WriterCaption(Q(name)));
        item->setStatusTip(Q("ChapterStyle_" + name));
        item->setData(Q("ChapterStyle_" + name));
        QObject::connect(item, &QAction::triggered, window(), [this, item] { mnuStyleItemClick(item); });
    }
    // With no styles the submenu's entry is greyed out, so it can't open empty.
    styles->menuAction()->setEnabled(!styles->isEmpty());
}

// Applies a stored style to the selected chapter: marker, face, background, then text colour. A
// key the section lacks falls back to no marker, Times New Roman, silver and black.
void ChaptersFront::mnuStyleItemClick(QAction* item)
{
    QTreeWidgetItem* row = selectedChapterRow();
    if (!row || !item || !hasGuidColumn(*row))
        return;
    const std::string section = S(item->data().toString());
    const std::string guid = S(row->text(kGuidColumn));
    const TBigIniFile& settings = prefs().SettingsIni();
    const int marker = settings.ReadInteger(section, "Flag", -1);
    work().ChangeChapterLine(guid, [marker](TChapterLine& line) { line.Flag = marker; });
    work().Chapters->SetChapterFace(guid, settings.ReadString(section, "FontName", "Times New Roman"));
    // A colour text that names no colour stops the style there; what was set before stays.
    TColor colour = clSilver;
    // The text colour is tried only after the background was understood, so an unreadable
    // background leaves both colours as they were.
    if (StringToColor(settings.ReadString(section, "BackColor", "clSilver"), colour)) {
        work().Chapters->SetChapterColor(guid, colour);
        if (StringToColor(settings.ReadString(section, "ForeColor", "clBlack"), colour))
            work().Chapters->SetChapterFGColor(guid, colour);
    }
    chapterList()->viewport()->update();
    work().SetModified(true);
}

void ChaptersFront::actContentSetStyleExecute()
{
    QTreeWidgetItem* row = selectedChapterRow();
    if (!row || !work().ProjectIni || work().ProjectFileName.empty() || !hasGuidColumn(*row))
        return;
    const std::string guid = S(row->text(kGuidColumn));
    TfrmDLGStyle dlg(window());
    // The dialog opens with the chapter's present style, so accepting it untouched stores the same
    // values again.
    dlg.setValues(work().Chapters->GetChapterFace(guid), work().Chapters->GetChapterColor(guid),
                  work().Chapters->GetChapterFGColor(guid));
    if (platform::showModal(dlg) == QDialog::Accepted) {
        work().Chapters->SetChapterFace(guid, dlg.face());
        work().Chapters->SetChapterColor(guid, dlg.background());
        work().Chapters->SetChapterFGColor(guid, dlg.foreground());
    }
    chapterList()->viewport()->update();
}

void ChaptersFront::actContentSetColorExecute()
{
    QTreeWidgetItem* row = selectedChapterRow();
    if (!row || !work().ProjectIni || work().ProjectFileName.empty() || !hasGuidColumn(*row))
        return;
    const std::string guid = S(row->text(kGuidColumn));
    // Without a GUID there is no chapter to store a colour for, so the colour dialog is not even
    // opened.
    if (QString::fromStdString(guid).trimmed().isEmpty())
        return;
    const QString chosen = platform::chooseColor(window(), QStringLiteral("Color"),
                                                 ToQColor(work().Chapters->GetChapterColor(guid)).name());
    // An empty answer means no colour was chosen, and the chapter keeps the one it has.
    if (chosen.isEmpty())
        return;
    work().Chapters->SetChapterColor(guid, FromQColor(QColor(chosen)));
    chapterList()->viewport()->update();
}

void ChaptersFront::actContentClearStyleExecute()
{
    QTreeWidgetItem* row = selectedChapterRow();
    if (!row || !work().ProjectIni || work().ProjectFileName.empty() || !hasGuidColumn(*row))
        return;
    const std::string guid = S(row->text(kGuidColumn));
    // The style is reset to fixed values and not deleted: silver behind window text colour, in the
    // list's own font. The marker is left alone.
    work().Chapters->SetChapterColor(guid, clSilver);
    work().Chapters->SetChapterFGColor(guid, clWindowText);
    work().Chapters->SetChapterFace(guid, "default");
    chapterList()->viewport()->update();
}
