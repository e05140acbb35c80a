// The "In" lists of the chapter panel: the elements named in the chapter shown in the editor.
#include "elements/ElementsFront.h"

#include "core/ListFollower.h"
#include "core/ProgramSettings.h"
#include "core/Settings.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsInChapter.h"
#include "platform/Str.h"
#include "window/WriterRows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidget* inList(QTabWidget* tabs, const char* name, const char* title, const QStringList& columns)
{
    auto* lv = new QTreeWidget;
    lv->setObjectName(QLatin1String(name));
    lv->setHeaderHidden(true);
    lv->setRootIsDecorated(false);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setHeaderLabels(columns);
    tabs->addTab(lv, QLatin1String(title));
    return lv;
}

} // namespace

void ElementsFront::initInLists()
{
    QWidget* page = chapters().panel().tsChapter_InReports;
    if (!page)
        return;
    pcChapterReport = new QTabWidget(page);
    pcChapterReport->setObjectName(QStringLiteral("pcChapterReport"));
    lvCharIn = inList(pcChapterReport, "lvCharIn", "Characters", {"Display Name", "Full Name", "GUID"});
    lvItemsIn = inList(pcChapterReport, "lvItemsIn", "Items", {"Display Name", "Name", "GUID"});
    lvLocationsIn = inList(pcChapterReport, "lvLocationsIn", "Locations", {"Display Name", "Name", "GUID", "GUID"});
    lvOrganizationsIn = inList(pcChapterReport, "lvOrganizationsIn", "Organizations", {"Display Name", "Name", "GUID"});
    lvDictIn = inList(pcChapterReport, "lvDictIn", "Dictionary", {"Word", "Meaning", "GUID"});
    lvDictIn->setColumnHidden(2, true);
    QObject::connect(lvCharIn, &QTreeWidget::itemDoubleClicked, window(), [this] { lvCharInDblClick(); });
    btnRefreshIn = new QPushButton(QStringLiteral("&Refresh Report"), page);
    btnRefreshIn->setObjectName(QStringLiteral("btnRefreshIn"));
    btnRefreshIn->hide();
    QObject::connect(btnRefreshIn, &QPushButton::clicked, window(), [this] { btnRefreshInClick(); });
    // A change of the editor's page shows the lists of the chapter as it stands; the chapter
    // switch rebuilds them itself once it is done.
    QObject::connect(editorPages(), &QTabWidget::currentChanged, window(), [this] {
        if (!editorBusy())
            btnRefreshInClick();
    });
    page->layout()->addWidget(pcChapterReport);
    page->layout()->addWidget(btnRefreshIn);
    // An element deleted from its list leaves these lists at once, not at the next refresh: a
    // double click on it would reach an element the work no longer has.
    const std::pair<TElementKind, QTreeWidget*> followed[] = {{TElementKind::Character, lvCharIn},
                                                             {TElementKind::Item, lvItemsIn},
                                                             {TElementKind::Location, lvLocationsIn},
                                                             {TElementKind::Organization, lvOrganizationsIn},
                                                             {TElementKind::Dictionary, lvDictIn}};
    for (const auto& [kind, in] : followed)
        if (QTreeWidget* source = listOf(kind))
            FollowListChanges(*source->model(), *in, 0, [source, in] {
                QSet<QString> known;
                for (int i = 0; i < source->topLevelItemCount(); ++i)
                    known.insert(source->topLevelItem(i)->text(0));
                for (int i = in->topLevelItemCount() - 1; i >= 0; --i)
                    if (!known.contains(in->topLevelItem(i)->text(2)))
                        delete in->takeTopLevelItem(i);
            });
}

void ElementsFront::btnRefreshInClick()
{
    if (!projectOpen() || !lvCharIn)
        return;
    pcChapterReport->setCurrentIndex(0);
    // The chapter list may be off for reasons of its own; give it back as it was.
    const bool chaptersOn = chapters().chapterListOn();
    chapters().setChapterListOn(false);
    // A caller that rests the auto-save (an open dialog, a running save) keeps it resting.
    QTimer* autoSave = autoSaveTimer();
    const bool autoSaveRunning = autoSave && autoSave->isActive();
    if (autoSave)
        autoSave->stop();

    // Uniform line ends, whatever the editor holds.
    std::string text;
    for (const std::string& line : editorLines())
        text += line + "\r\n";

    struct TInKind {
        TElementKind kind;
        QTreeWidget* target;
    };
    const TInKind kinds[] = {{TElementKind::Character, lvCharIn},
                             {TElementKind::Item, lvItemsIn},
                             {TElementKind::Location, lvLocationsIn},
                             {TElementKind::Organization, lvOrganizationsIn},
                             {TElementKind::Dictionary, lvDictIn}};
    for (const TInKind& k : kinds) {
        k.target->clear();
        const QTreeWidget* source = listOf(k.kind);
        std::vector<std::string> guids;
        guids.reserve(static_cast<std::size_t>(source->topLevelItemCount()));
        for (int i = 0; i < source->topLevelItemCount(); ++i)
            guids.push_back(S(source->topLevelItem(i)->text(0)));
        for (const TInChapterCells& cells : ElementsInChapter(work(), k.kind, guids, text)) {
            QStringList shown;
            for (const std::string& cell : cells)
                shown << Q(cell);
            // The row carries its kind's picture, as in the kind's own list.
            (new TListRow(k.target, shown))->setIcon(0, ElementKindIcon(k.kind));
            QCoreApplication::processEvents();
        }
    }

    chapters().setChapterListOn(chaptersOn);
    if (autoSaveRunning && prefs().Settings.AutoSaveTimer > 0)
        autoSave->start();
}
