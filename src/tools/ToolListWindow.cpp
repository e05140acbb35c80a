/*
 * Builds the common frame of a list window and keeps its status panels current. A derived window
 * passes its names and columns to the constructor, then calls finishLayout, which creates the
 * panels, and only then startUpdates, whose first tick runs at once and may already write to them.
 * Commands are child actions found again by object name.
 */
#include "tools/ToolListWindow.h"

#include "core/TextRoutines.h"
#include "platform/Str.h"
#include "tools/ToolStatusBar.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TToolListWindow::TToolListWindow(QWidget* parent, const TToolListSpec& spec) : QDialog(parent)
{
    setObjectName(QLatin1String(spec.ObjectName));
    ShowWriterTitle(*this, spec.Title);
    setWindowFlag(Qt::Window);
    resize(1024, 768);

    menu = new QMenuBar(this);
    menu->setObjectName(QLatin1String(spec.MenuName));
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QLatin1String(spec.ToolBarName));
    toolBar_->setIconSize(QSize(22, 22));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QLatin1String(spec.ListName));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels(spec.Columns);
    // Widths is a bare pointer without a length, so it must hold at least one entry for each
    // column.
    for (int i = 0; i < spec.Columns.size(); ++i)
        list_->setColumnWidth(i, spec.Widths[i]);
    // Rows keep the document's order until a header is clicked; a second click reverses.
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(0, Qt::AscendingOrder);
    // Connected after the indicator is set, so placing the first arrow triggers no sort. sortItems
    // orders the rows present at that moment; nothing here turns on the list's own sorting, so
    // rows added later stay where they are put.
    connect(list_->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) { list_->sortItems(column, order); });
}

void TToolListWindow::finishLayout(QWidget* belowList)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Fills sbarPanels; until then the pointers are null, and showCounts, setMessage and panelText
    // must not be called.
    sbar = BuildToolStatusBar(this, sbarPanels);
    layout->setMenuBar(menu);
    layout->addWidget(toolBar_);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(list_, 1);
    if (belowList)
        layout->addWidget(belowList);
    layout->addWidget(sbar);
}

void TToolListWindow::startUpdates(int interval)
{
    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(interval);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    // Without this direct call the commands would stay out of step for one whole interval (in
    // milliseconds). The method is pure virtual here, so this class's own constructor could not
    // make the call.
    tmrUpdateTimer();
}

QAction* TToolListWindow::newCommand(const char* name, const QString& caption, const QString& keys)
{
    auto* a = new QAction(caption, this);
    // The object name is the key action() searches by, so it must be unique among the window's
    // actions.
    a->setObjectName(QLatin1String(name));
    if (!keys.isEmpty())
        a->setShortcut(QKeySequence(keys));
    return a;
}

// Gives nullptr when no action has that name.
QAction* TToolListWindow::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// The index must be 0 to 3; it is not checked.
QString TToolListWindow::panelText(int index) const { return sbarPanels[index]->writerText(); }

void TToolListWindow::showCounts()
{
    sbarPanels[0]->setWriterText(QStringLiteral("Count: ") + Q(FormatThousands(list_->topLevelItemCount())));
    sbarPanels[1]->setWriterText(QStringLiteral("Selected: ") + Q(FormatThousands(selectedCount())));
    ShowWriterText(*sbarPanels[2], Q(DocumentFileName));
}

void TToolListWindow::setMessage(const std::string& text) { ShowWriterText(*sbarPanels[3], Q(text)); }

int TToolListWindow::selectedCount() const { return static_cast<int>(list_->selectedItems().size()); }

void TToolListWindow::invertSelection()
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        // Relies on the list's extended selection: with rows 1 and 3 of four selected, 2 and 4 end
        // up selected. In single selection each new row would clear the one before.
        row->setSelected(!row->isSelected());
    }
}
