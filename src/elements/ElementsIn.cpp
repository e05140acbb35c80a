// The "In" lists of the chapter panel: the elements named in the chapter shown in the editor.
#include "elements/ElementsFront.h"

#include "core/ListFollower.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "platform/Str.h"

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

std::string meaningOf(const TBigIniFile& doc, const std::string& guid)
{
    TStrings lines;
    doc.ReadNumberedList(guid + "_Meaning", lines);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return TrimText(text);
}

} // namespace

void ElementsFront::initInLists()
{
    QWidget* page = main_.chapters().panel().tsChapter_InReports;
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
    QObject::connect(lvCharIn, &QTreeWidget::itemDoubleClicked, &main_, [this] { lvCharInDblClick(); });
    btnRefreshIn = new QPushButton(QStringLiteral("&Refresh Report"), page);
    btnRefreshIn->setObjectName(QStringLiteral("btnRefreshIn"));
    btnRefreshIn->hide();
    QObject::connect(btnRefreshIn, &QPushButton::clicked, &main_, [this] { btnRefreshInClick(); });
    // A change of the editor's page shows the lists of the chapter as it stands; the chapter
    // switch rebuilds them itself once it is done.
    QObject::connect(main_.ui.pcEditor, &QTabWidget::currentChanged, &main_, [this] {
        if (!main_.EditorBusy)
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
    const TBigIniFile& doc = *main_.work().ProjectIni;
    pcChapterReport->setCurrentIndex(0);
    // The chapter list may be off for reasons of its own; give it back as it was.
    const bool chaptersOn = !main_.ui.lvProject->testAttribute(Qt::WA_Disabled);
    main_.ui.lvProject->setEnabled(false);
    // A caller that rests the auto-save (an open dialog, a running save) keeps it resting.
    const bool autoSaveRunning = main_.tmrAutoSave && main_.tmrAutoSave->isActive();
    if (main_.tmrAutoSave)
        main_.tmrAutoSave->stop();

    // Uniform line ends, whatever the editor holds.
    std::string text;
    for (const std::string& line : main_.ui.rtfEditor->Lines())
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
        for (int i = 0; i < source->topLevelItemCount(); ++i) {
            const std::string guid = S(source->topLevelItem(i)->text(0));
            const TElementNames names = ReadElementNames(doc, k.kind, guid);
            if (!ElementMentioned(k.kind, names, text))
                continue;
            QStringList cells;
            switch (k.kind) {
            case TElementKind::Character:
                cells = {Q(names.DisplayName), Q(names.FirstName + " " + names.LastName), Q(guid)};
                break;
            case TElementKind::Dictionary:
                cells = {Q(names.Word), Q(meaningOf(doc, guid)), Q(guid), {}, {}, {}, {}};
                break;
            case TElementKind::Location:
                cells = {Q(names.DisplayName), Q(names.Name), Q(guid), Q(guid)};
                break;
            default:
                cells = {Q(names.DisplayName), Q(names.Name), Q(guid)};
                break;
            }
            // The row carries its kind's picture, as in the kind's own list.
            (new QTreeWidgetItem(k.target, cells))->setIcon(0, ElementKindIcon(k.kind));
            QCoreApplication::processEvents();
        }
    }

    main_.ui.lvProject->setEnabled(chaptersOn);
    if (autoSaveRunning && main_.prefs().Settings.AutoSaveTimer > 0)
        main_.tmrAutoSave->start();
}
