// The item, location and organisation pages: their detail panels, launch buttons and the double
// clicks of the in-chapter lists.
#include "elements/ElementsFront.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/ElementLinks.h"
#include "elements/PreviewPanelLayout.h"
#include "elements/PlaceRecords.h"
#include "work/OpenWork.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

// What a panel field's own button does.
enum class TFieldButton { None, WebLink, Link, Search };

// Describes one line of the General tab. key is the entry read from the element's section, and
// upper changes only what is shown, not what is stored. name must begin with a three-letter prefix
// such as "txt", because initPlaces cuts three characters off to name the field's own button.
struct TPanelField {
    const char* name;
    const char* label;
    const char* key;
    const char* copyButton; // nullptr: no copy button
    TFieldButton button = TFieldButton::None;
    bool upper = false;
};

// Describes one text tab. suffix is added to the GUID to find the section, so G1 with "_Notes"
// reads the numbered list under G1_Notes.
struct TPanelMemo {
    const char* name;
    const char* tab;
    const char* suffix;
};

// Holds all that differs between the three pages, so that initPlaces can build them in one loop.
// members adds the member list, which only the organisation page has.
struct TPanelSetup {
    TElementKind kind;
    const char* panel;
    const char* tabs;
    const char* launch; // the tool bar's launch button
    std::vector<TPanelField> fields;
    std::vector<TPanelMemo> memos;
    bool members;
};

// Built once and returned by reference, because the panels keep pointers to its fields and memos
// for as long as they exist. A copy, or a change to the vectors after initPlaces, would leave
// those pointers dangling.
const std::vector<TPanelSetup>& panelSetups()
{
    static const std::vector<TPanelSetup> setups = {
        {TElementKind::Item,
         "pnlItems_Preview",
         "pcItem_Details",
         "btnItemLaunchURL",
         {{"txtItemName", "Name : ", "Name", "btnItemCopyName"},
          {"txtItemDisplayName", "Display Name : ", "DisplayName", "btnItemCopyDisplay"},
          {"txtItemAlternates", "Alternate Name(s) : ", "Alternate", "btnItemCopyAlternate"},
          {"txtItemClass", "Class : ", "Class", nullptr},
          {"txtItemBelongsTo", "Belongs To : ", "BelongsTo", "btnItemCopyBelongsTo"},
          {"txtItemURL", "Related Link : ", "RelevantLink", nullptr, TFieldButton::WebLink},
          {"txtItemTags", "Tags : ", "Tags", nullptr},
          {"txtItemVisualization", "Visualization : ", "Visualization", nullptr, TFieldButton::Search},
          {"txtItemAffiliation", "Affiliation : ", "Affilation", "btnItemCopyAffil"}},
         {{"memItem_Description", "Description : ", "_Description"}, {"memItem_Notes", "Notes", "_Notes"}},
         false},
        {TElementKind::Location,
         "pnlLocations_Preview",
         "pcLocation_Details",
         "btnLocationsLaunchURL",
         {{"txtLocationName", "Name : ", "Name", "btnItemCopyName1"},
          {"txtLocationDisplayName", "Display Name : ", "DisplayName", "btnLocationCopyDisplay"},
          {"txtLocationAlternates", "Alternate Name(s) : ", "Alternate", "btnItemCopyAlternate1"},
          {"txtLocationURL", "Related Link : ", "RelevantLink", nullptr, TFieldButton::WebLink},
          {"txtLocationTags", "Tags : ", "Tags", nullptr},
          {"txtLocationVisualization", "Visualization : ", "Visualization", nullptr, TFieldButton::Search}},
         {{"memLocation_Description", "Description : ", "_Description"}, {"memLocation_Notes", "Notes", "_Notes"}},
         false},
        {TElementKind::Organization,
         "pnlOrg_Preview",
         "pcOrg_Details",
         "btnOrganisationsLaunchURL",
         {{"txtOrgName", "Name : ", "Name", "btnItemCopyName2"},
          {"txtOrgDisplayName", "Display Name : ", "DisplayName", "btnLocationCopyDisplay1"},
          {"txtOrgAlternates", "Alternate Name(s) : ", "Alternate", "btnItemCopyAlternate2"},
          {"txtOrgURL", "Related Link : ", "RelevantLink", nullptr, TFieldButton::Link},
          {"txtOrgTags", "Tags : ", "Tags", nullptr, TFieldButton::None, true},
          {"txtOrgVisualization", "Visualization : ", "Visualization", nullptr, TFieldButton::Search},
          {"txtOrgBelongsTo", "Belongs To : ", "BelongsTo", "btnItemCopyAlternate4"},
          {"txtOrgAffiliation", "Affilliation : ", "Affiliation", "btnItemCopyAlternate5"}},
         {{"memOrg_Description", "Description", "_Description"},
          {"memOrg_Notes", "Notes", "_Notes"},
          {"memOrg_Bio", "Biography", "_Bio"}},
         true},
    };
    return setups;
}

// A click on a read-only panel field gives the keyboard back to the list.
class TFocusBack : public QObject {
public:
    // Does not own the target: the list has to outlive the filter, which belongs to the panel
    // given as parent.
    TFocusBack(QWidget* target, QObject* parent) : QObject(parent), target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Waits for the release because the press before it has already given the field the focus.
        // The event is then passed on as usual, so text can still be marked with the mouse.
        if (event->type() == QEvent::MouseButtonRelease)
            target_->setFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* target_;
};

// The button has no parent yet. Whoever calls this must put it into a layout or a tool bar, which
// then takes it over. The name is copied, so a temporary string will do.
QToolButton* smallButton(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// Takes the topmost of several selected rows and returns nullptr if there is none.
QTreeWidgetItem* firstSelected(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            return lv->topLevelItem(i);
    return nullptr;
}

// Puts the break between lines and not after the last one: "a" and "b" give "a\nb", a single line
// stays as it is and an empty list gives an empty text.
std::string joinLines(const TStrings& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

// The panel widgets of one kind, kept so that nothing has to look them up by name.
struct TPlacePanel {
    QWidget* panel = nullptr;
    // Pairs each description with its widget, in the order of the setup. Both pointers are
    // borrowed: the first points into panelSetups(), the second to a widget that Qt owns.
    std::vector<std::pair<const TPanelField*, QLineEdit*>> fields;
    std::vector<std::pair<const TPanelMemo*, QPlainTextEdit*>> memos;
    QTreeWidget* members = nullptr;
};

struct TPlacePanels {
    std::map<TElementKind, TPlacePanel> panels;
};

// Builds the three pages from panelSetups(), then connects the add and edit actions and the
// in-chapter lists. It reads the list's parent before moving the list into the splitter, as the
// parent is the page whose layout has to change.
void ElementsFront::initPlaces()
{
    // Has to exist before the first selection signal, since ShowPlacePanel does nothing while it
    // is null.
    places_ = std::make_shared<TPlacePanels>();
    for (const TPanelSetup& setup : panelSetups()) {
        QTreeWidget* lv = listOf(setup.kind);
        // The GUID column is there for the program, not for reading.
        lv->setColumnWidth(0, 22);
        QWidget* page = lv->parentWidget();
        auto* splitter = new QSplitter(Qt::Vertical, page);
        // The layout hands back the list's old item, which is ours to free.
        delete page->layout()->replaceWidget(lv, splitter);
        splitter->addWidget(lv);

        TPlacePanel& p = places_->panels[setup.kind];
        p.panel = new QWidget;
        p.panel->setObjectName(QLatin1String(setup.panel));
        // Filed under the numeric value of the kind, so previewPanels_ needs a slot for each kind
        // set up here.
        previewPanels_.at(static_cast<std::size_t>(setup.kind)) = p.panel;
        auto* box = new QHBoxLayout(p.panel);
        box->setContentsMargins(0, 0, 0, 0);
        auto* tabs = new QTabWidget(p.panel);
        tabs->setObjectName(QLatin1String(setup.tabs));
        box->addWidget(tabs);
        auto* focusBack = new TFocusBack(lv, p.panel);

        auto* general = new QWidget;
        auto* form = new QFormLayout(general);
        for (const TPanelField& f : setup.fields) {
            auto* field = new QLineEdit;
            field->setObjectName(QLatin1String(f.name));
            field->setReadOnly(true);
            field->installEventFilter(focusBack);
            std::vector<QToolButton*> buttons;
            if (f.copyButton) {
                QToolButton* copy = smallButton(f.copyButton, QStringLiteral("Copy"), QStringLiteral("Copy to the clipboard"));
                // Captures the field, not its text, so the button copies what the field shows at
                // the moment of the click.
                QObject::connect(copy, &QToolButton::clicked, window(),
                                 [field] { QGuiApplication::clipboard()->setText(field->text()); });
                buttons.push_back(copy);
            }
            // Skips the "txt" prefix, so "txtItemURL" gets a button called "btnItemURL".
            const std::string own = std::string("btn") + (f.name + 3);
            // WebLink and Link are treated alike here: both give a Go button that hands the
            // field's text to LaunchLink with the same schemes.
            if (f.button == TFieldButton::WebLink || f.button == TFieldButton::Link) {
                QToolButton* go = smallButton(own.c_str(), QStringLiteral("Go"), QStringLiteral("Click to Launch"));
                QObject::connect(go, &QToolButton::clicked, window(),
                                 [field] { LaunchLink(S(field->text()), TLinkSchemes::WebAndMail); });
                buttons.push_back(go);
            } else if (f.button == TFieldButton::Search) {
                QToolButton* search = smallButton(own.c_str(), QStringLiteral("Search"), QStringLiteral("Click for Editor"));
                QObject::connect(search, &QToolButton::clicked, window(), [field] { OpenImageSearch(S(field->text())); });
                buttons.push_back(search);
            }
            // A field without buttons goes into the form directly. Otherwise field and buttons
            // share a host widget, in which the field takes the spare width.
            if (buttons.empty()) {
                form->addRow(QLatin1String(f.label), field);
            } else {
                auto* row = new QWidget;
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(field, 1);
                for (QToolButton* b : buttons)
                    h->addWidget(b);
                form->addRow(QLatin1String(f.label), row);
            }
            // f refers to an element of the static table, not to a loop copy, so its address stays
            // valid after the loop.
            p.fields.emplace_back(&f, field);
        }
        tabs->addTab(ScrollingPanelPage(general), QStringLiteral("General"));
        if (setup.members) {
            p.members = new QTreeWidget;
            p.members->setObjectName(QStringLiteral("lvOrgMembers"));
            p.members->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Position"), QStringLiteral("Notes"),
                                        QStringLiteral("ID")});
            // The member's GUID is kept in the row but hidden. ShowPlacePanel fills the columns in
            // this same order.
            p.members->setColumnHidden(3, true);
            p.members->setRootIsDecorated(false);
            p.members->setEditTriggers(QAbstractItemView::NoEditTriggers);
            tabs->addTab(p.members, QStringLiteral("Members"));
        }
        for (const TPanelMemo& m : setup.memos) {
            auto* memo = new QPlainTextEdit;
            memo->setObjectName(QLatin1String(m.name));
            memo->setReadOnly(true);
            // Mouse events of a text box arrive at its viewport, so a filter on the memo itself
            // would miss the clicks.
            memo->viewport()->installEventFilter(focusBack);
            tabs->addTab(memo, QLatin1String(m.tab));
            p.memos.emplace_back(&m, memo);
        }
        splitter->addWidget(p.panel);
        ShareListAndPanel(*splitter);

        // Copied out, so that the lambdas below hold a plain value instead of the loop's setup.
        const TElementKind kind = setup.kind;
        QObject::connect(lv, &QTreeWidget::itemSelectionChanged, window(), [this, kind] { ShowPlacePanel(kind); });
        if (QToolBar* bar = toolBarOf(kind)) {
            QToolButton* launch = smallButton(setup.launch, QStringLiteral("Launch"), QStringLiteral("Launch Related Link"));
            QObject::connect(launch, &QToolButton::clicked, window(), [this, kind] { LaunchPlaceLink(kind); });
            bar->addWidget(launch);
        }
    }

    // Skips an action that is not found and enables the ones it connects. The handler is copied
    // into the connection, because bind's parameter ends with the call.
    const auto bind = [this](const char* name, std::function<void()> handler) {
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, window(), [handler] { handler(); });
            a->setEnabled(true);
        }
    };
    bind("actItemAdd", [this] { actItemAddExecute(); });
    bind("actItemEdit", [this] { actItemEditExecute(); });
    bind("actLocationAdd", [this] { actLocationAddExecute(); });
    bind("actLocationEdit", [this] { actLocationEditExecute(); });
    bind("actOrgAdd", [this] { actOrgAddExecute(); });
    bind("actOrgEdit", [this] { actOrgEditExecute(); });
    const std::pair<QTreeWidget*, TElementKind> ins[] = {{lvItemsIn, TElementKind::Item},
                                                         {lvLocationsIn, TElementKind::Location},
                                                         {lvOrganizationsIn, TElementKind::Organization}};
    for (const auto& [list, kind] : ins) {
        // An in-chapter list that has not been created is left out.
        if (!list)
            continue;
        // A lambda cannot capture a structured binding before C++20, hence the plain copy.
        const TElementKind k = kind;
        QObject::connect(list, &QTreeWidget::itemDoubleClicked, window(), [this, k] { PlaceInDblClick(k); });
    }
}

// Empties the whole panel first and fills it only if a row with a GUID is selected and the open
// work has a file name. Each early return after the clearing therefore leaves an empty panel, not
// the values of the row before.
void ElementsFront::ShowPlacePanel(TElementKind kind)
{
    if (!places_)
        return;
    // The index operator would add an empty entry for a kind that was not set up; the loops below
    // then have nothing to do.
    TPlacePanel& p = places_->panels[kind];
    const QTreeWidgetItem* row = firstSelected(listOf(kind));
    for (auto& [field, edit] : p.fields)
        edit->clear();
    for (auto& [memo, edit] : p.memos)
        edit->clear();
    if (p.members)
        p.members->clear();
    // Emptied also without a work: an element of the work before must not stay in sight.
    const std::string guid = row ? TrimText(S(row->text(0))) : std::string();
    if (guid.empty() || !projectOpen() || TrimText(work().ProjectFileName).empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    for (auto& [field, edit] : p.fields) {
        const std::string value = doc.ReadString(guid, field->key, "");
        // Upper case applies to the display alone, and in the table only the organisation's tags
        // ask for it: "north, trade" is shown as "NORTH, TRADE". The copy buttons take the shown
        // text.
        edit->setText(Q(field->upper ? UpperCaseText(value) : value));
    }
    for (auto& [memo, edit] : p.memos) {
        TStrings lines;
        doc.ReadNumberedList(guid + memo->suffix, lines);
        edit->setPlainText(Q(joinLines(lines)));
    }
    if (p.members) {
        // Members whose character is gone are not shown.
        for (const TMemberEntry& m : ReadOrganizationRecord(doc, guid).Members) {
            const std::string name = CharacterNameByGUID(m.GUID);
            if (!name.empty())
                new TListRow(p.members, {Q(name), Q(m.Position), Q(m.Notes), Q(m.GUID)});
        }
    }
}

// Reads the link from the work and not from the panel, so it does not depend on what the panel
// shows. It needs a selected row with a GUID and a work that has a file name.
void ElementsFront::LaunchPlaceLink(TElementKind kind)
{
    const QTreeWidgetItem* row = firstSelected(listOf(kind));
    if (!row || !projectOpen() || TrimText(work().ProjectFileName).empty() || TrimText(S(row->text(0))).empty())
        return;
    const std::string link = TrimText(work().ProjectIni->ReadString(S(row->text(0)), "RelevantLink", ""));
    // Only an empty link leads to the message; a link of any other kind is left to LaunchLink to
    // deal with.
    if (ClassifyLink(link, TLinkSchemes::WebAndMail).Kind != TLinkKind::Empty)
        LaunchLink(link, TLinkSchemes::WebAndMail);
    else
        status().setPanelText(TMainStatus::PanelMessage, QStringLiteral("Nothing to launch!"));
    status().tmrClearSbar().restart(20000);
}

// Goes from the row in the chapter's list to the matching row of the main list, selects that and
// opens the editor on it. A kind that is neither item nor location is treated as an organisation,
// here and in the switch below.
void ElementsFront::PlaceInDblClick(TElementKind kind)
{
    QTreeWidget* in = kind == TElementKind::Item       ? lvItemsIn
                      : kind == TElementKind::Location ? lvLocationsIn
                                                       : lvOrganizationsIn;
    QTreeWidgetItem* chosen = in ? in->currentItem() : nullptr;
    if (!chosen)
        return;
    QTreeWidget* lv = listOf(kind);
    // Column 2 of the clicked row is the caption searched for in the main list. A negative index
    // means no match, and the double click then does nothing.
    const int index = IndexOfListCaption(lv, S(chosen->text(2)));
    if (index < 0)
        return;
    // The edit commands take the topmost selected row. If row 1 stayed selected while row 4 was
    // wanted, the editor would open on row 1, so the old selection has to go first.
    lv->clearSelection();
    lv->topLevelItem(index)->setSelected(true);
    lv->setCurrentItem(lv->topLevelItem(index));
    switch (kind) {
    case TElementKind::Item: actItemEditExecute(); break;
    case TElementKind::Location: actLocationEditExecute(); break;
    default: actOrgEditExecute(); break;
    }
}
