// The tool bars of the element pages: the kind's commands and drop-downs of further commands.
#include "elements/ElementsFront.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// One button that opens a menu: `button` becomes its object name and `caption` its visible text.
// The menu stands as an enum value because the table is static and the menus belong to a window;
// pageMenu turns it into a pointer when the bar is built.
struct TDropDown {
    const char* button;
    const char* caption;
    ElementsFront::TPageMenu menu;
};

// The order within both lists is the order on the bar, with the drop-downs after the actions.
struct TPageBar {
    TElementKind kind;
    const char* name;
    // Names are resolved through action(); a name that finds no action leaves no button and no
    // gap.
    std::vector<const char*> actions;
    std::vector<TDropDown> dropDowns;
};

// Built on the first call and then shared by initToolBars and toolBarOf, so the name a bar is
// given is also the name it is looked up by.
const std::vector<TPageBar>& pageBars()
{
    using M = ElementsFront::TPageMenu;
    static const std::vector<TPageBar> bars = {
        {TElementKind::Character,
         "tbCharacter",
         {"actCharAdd", "actCharEdit", "actCharRefresh", "actCharMoveUp", "actCharMoveDown", "actCharImport",
          "actCharExport"},
         {{"btnCharDropDown", "Select", M::CharacterSelect}, {"btnEditMulti", "Multi-Edit", M::CharacterMultiEdit}}},
        {TElementKind::Item,
         "tbItems",
         {"actItemAdd", "actItemEdit", "actItemDelete", "actItemRefresh", "actItemImport", "actItemExport"},
         {{"btnItemsDropDown", "Select", M::ItemSelect}}},
        {TElementKind::Location,
         "tbLocations",
         {"actLocationAdd", "actLocationEdit", "actLocationDelete", "actLocationRefresh", "actLocationImport",
          "actLocationExport"},
         {{"btnLocationsDropDown", "Select", M::LocationSelect}}},
        {TElementKind::Organization,
         "tbOrganizations",
         {"actOrgAdd", "actOrgEdit", "actOrgDelete", "actOrgRefresh", "actOrgImport", "actOrgExport"},
         {{"btnOrganizationsDropDown", "Select", M::OrganizationSelect}}},
        {TElementKind::Note,
         "tbNotes",
         {"actNotesAdd", "actNotesEdit", "actNotesDelete"},
         {{"btnNotesDropDown", "Select", M::NoteSelect},
          {"btnNotesImport", "Import", M::NoteImport},
          {"btnNotesExport", "Export", M::NoteExport}}},
        {TElementKind::Dictionary,
         "tbDefinitions",
         {"actDictAdd", "actDictEdit", "actDictDelete", "actDictRefresh", "actDictImport", "actDictExport"},
         {{"btnDictDropDown", "Select", M::DictionarySelect}}},
        {TElementKind::Plan,
         "tbPlan",
         {"actPlanAdd", "actPlanEdit", "actPlanDelete"},
         {{"btnPlanDropDown", "Select", M::PlanSelect}}},
        {TElementKind::Document,
         "tbDocu",
         {"actDocuAdd", "actDocuEdit", "actDocuDelete", "actDocuImport", "actDocuExport"},
         {{"btnDocuDropDown", "Select", M::DocumentSelect}}},
    };
    return bars;
}

} // namespace

void ElementsFront::initToolBars()
{
    for (const TPageBar& b : pageBars()) {
        // The list widget must exist by now, since its parent is read at once.
        QTreeWidget* lv = listOf(b.kind);
        QWidget* page = lv->parentWidget();
        // The characters list sits in its splitter; the bar goes on the page above both.
        while (page && !page->objectName().startsWith(QLatin1String("pg")))
            page = page->parentWidget();
        // Without a "pg" ancestor that has a layout, the kind gets no bar and toolBarOf returns
        // nullptr for it.
        if (!page || !page->layout())
            continue;
        auto* bar = new QToolBar(page);
        bar->setObjectName(QLatin1String(b.name));
        for (const char* name : b.actions)
            if (QAction* a = action(name))
                bar->addAction(a);
        for (const TDropDown& d : b.dropDowns) {
            QMenu* menu = pageMenu(d.menu);
            if (!menu)
                continue;
            // Created only after its menu was found, so no button stands without one. The bar is
            // its parent and deletes it.
            auto* button = new QToolButton(bar);
            button->setObjectName(QLatin1String(d.button));
            button->setText(QLatin1String(d.caption));
            // The button does not take ownership of the menu.
            button->setMenu(menu);
            // A click anywhere on the button opens the menu at once, as the button has no action
            // of its own.
            button->setPopupMode(QToolButton::InstantPopup);
            bar->addWidget(button);
        }
        // Only a box layout can insert by position; index 0 puts the bar before everything the
        // page already holds.
        if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
            box->insertWidget(0, bar);
    }
}

// Searches all descendants of the window by object name: Note, for example, finds "tbNotes". The
// result is nullptr until initToolBars has run.
QToolBar* ElementsFront::toolBarOf(TElementKind kind) const
{
    for (const TPageBar& b : pageBars())
        if (b.kind == kind)
            return window()->findChild<QToolBar*>(QLatin1String(b.name));
    return nullptr;
}
