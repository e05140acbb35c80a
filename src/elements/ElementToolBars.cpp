// The tool bars of the element pages: the kind's commands and drop-downs of further commands.
#include "elements/ElementsFront.h"

#include "window/uMain.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

struct TDropDown {
    const char* button;
    const char* caption;
    QMenu* TMainUi::*popup;
};

struct TPageBar {
    TElementKind kind;
    const char* name;
    std::vector<const char*> actions;
    std::vector<TDropDown> dropDowns;
};

const std::vector<TPageBar>& pageBars()
{
    static const std::vector<TPageBar> bars = {
        {TElementKind::Character,
         "tbCharacter",
         {"actCharAdd", "actCharEdit", "actCharRefresh", "actCharMoveUp", "actCharMoveDown", "actCharImport",
          "actCharExport"},
         {{"btnCharDropDown", "Select", &TMainUi::popCharDropDown}, {"btnEditMulti", "Multi-Edit", &TMainUi::popEditMultiChar}}},
        {TElementKind::Item,
         "tbItems",
         {"actItemAdd", "actItemEdit", "actItemDelete", "actItemRefresh", "actItemImport", "actItemExport"},
         {{"btnItemsDropDown", "Select", &TMainUi::popItemsDropdown}}},
        {TElementKind::Location,
         "tbLocations",
         {"actLocationAdd", "actLocationEdit", "actLocationDelete", "actLocationRefresh", "actLocationImport",
          "actLocationExport"},
         {{"btnLocationsDropDown", "Select", &TMainUi::popLocationsDropDown}}},
        {TElementKind::Organization,
         "tbOrganizations",
         {"actOrgAdd", "actOrgEdit", "actOrgDelete", "actOrgRefresh", "actOrgImport", "actOrgExport"},
         {{"btnOrganizationsDropDown", "Select", &TMainUi::popOrganizationsDropDown}}},
        {TElementKind::Note,
         "tbNotes",
         {"actNotesAdd", "actNotesEdit", "actNotesDelete"},
         {{"btnNotesDropDown", "Select", &TMainUi::popNotesDropdown},
          {"btnNotesImport", "Import", &TMainUi::popNoteImport},
          {"btnNotesExport", "Export", &TMainUi::popNotesExport}}},
        {TElementKind::Dictionary,
         "tbDefinitions",
         {"actDictAdd", "actDictEdit", "actDictDelete", "actDictRefresh", "actDictImport", "actDictExport"},
         {{"btnDictDropDown", "Select", &TMainUi::popDictDropDown}}},
        {TElementKind::Plan,
         "tbPlan",
         {"actPlanAdd", "actPlanEdit", "actPlanDelete"},
         {{"btnPlanDropDown", "Select", &TMainUi::popPlanDropDown}}},
        {TElementKind::Document,
         "tbDocu",
         {"actDocuAdd", "actDocuEdit", "actDocuDelete", "actDocuImport", "actDocuExport"},
         {{"btnDocuDropDown", "Select", &TMainUi::popDocu}}},
    };
    return bars;
}

} // namespace

void ElementsFront::initToolBars()
{
    for (const TPageBar& b : pageBars()) {
        QTreeWidget* lv = listOf(b.kind);
        QWidget* page = lv->parentWidget();
        // The characters list sits in its splitter; the bar goes on the page above both.
        while (page && !page->objectName().startsWith(QLatin1String("pg")))
            page = page->parentWidget();
        if (!page || !page->layout())
            continue;
        auto* bar = new QToolBar(page);
        bar->setObjectName(QLatin1String(b.name));
        for (const char* name : b.actions)
            if (QAction* a = main_.action(QLatin1String(name)))
                bar->addAction(a);
        for (const TDropDown& d : b.dropDowns) {
            QMenu* menu = main_.ui.*d.popup;
            if (!menu)
                continue;
            auto* button = new QToolButton(bar);
            button->setObjectName(QLatin1String(d.button));
            button->setText(QLatin1String(d.caption));
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            bar->addWidget(button);
        }
        if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
            box->insertWidget(0, bar);
    }
}

QToolBar* ElementsFront::toolBarOf(TElementKind kind) const
{
    for (const TPageBar& b : pageBars())
        if (b.kind == kind)
            return main_.findChild<QToolBar*>(QLatin1String(b.name));
    return nullptr;
}
