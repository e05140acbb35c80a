// The characters page: the panel under the list, moving rows, the name search and the multi-edits.
#include "elements/ElementsFront.h"

#include "core/ProgramSettings.h"
#include "core/LinkRoutines.h"
#include "core/TextSearch.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uNotify.h"
#include "core/ProcessRoutines.h"
#include "elements/uDLGSelector.h"
#include "elements/uDLGTagEdit.h"
#include "elements/ElementLinks.h"
#include "elements/PreviewPanelLayout.h"
#include "work/OpenWork.h"
#include "platform/Str.h"
#include "window/WorkListViews.h"

#include <QAction>
#include <QEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QHash>
#include <QHeaderView>
#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Panel fields: object name and label.
const std::vector<std::pair<const char*, const char*>>& panelFields()
{
    // These object names are also the lookup keys in lvCharactersClick, which fills or clears the
    // fields by name without testing for null. A name changed here must be changed there too, and
    // in the copy button table of initCharacterPanel. The rows of the form follow this order.
    static const std::vector<std::pair<const char*, const char*>> fields = {
        {"txtCharFullname", "Full Name : "},          {"txtCharFirstName", "First Name : "},
        {"txtCharMiddleName", "Middle Name : "},      {"txtCharLastName", "Last Name : "},
        {"txtCharAlternate", "Alternate Name(s) : "}, {"txtCharNickname", "Nickname(s) : "},
        {"txtCharVisualization", "Visualization : "}, {"txtCharType", "Type : "},
        {"txtCharImportance", "Importance : "},       {"txtCharGender", "Gender : "},
        {"txtCharURL", "Related Link : "},            {"txtCharTags", "Tags : "},
    };
    return fields;
}

// Turns the stored number into its label; the number is a position in this array.
// actCharMultiEditTypeExecute stores the position picked from its own list, so both lists must
// keep the same order. For example 3 gives "Supporting Character", while -1 or 4 falls outside the
// range and gives "Protagonist".
std::string typeName(int type)
{
    static const char* names[] = {"Protagonist", "Antagonist", "Romantic Interest", "Supporting Character"};
    return type >= 0 && type < 4 ? names[type] : names[0];
}

// Puts the line break in front of each line but the first, so the text has no trailing break: "a",
// "", "b" become "a\n\nb", and an empty list gives an empty string.
std::string joinLines(const TStrings& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

// A click on a read-only panel field gives the keyboard back to the list.
class TFocusBack : public QObject {
public:
    TFocusBack(QWidget* target, QObject* parent) : QObject(parent), target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts on the release, because the press has already given the field the focus by then.
        // The event is passed on and not swallowed, so text in the field can still be selected
        // with the mouse.
        if (event->type() == QEvent::MouseButtonRelease)
            target_->setFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* target_;
};

// Walks the rows from top to bottom, so front() is the topmost selected row. The preview, the link
// button and the move rely on that when several rows are selected. The pointers belong to the list
// and are only good while its rows exist.
std::vector<QTreeWidgetItem*> selectedRows(QTreeWidget* lv)
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            rows.push_back(lv->topLevelItem(i));
    return rows;
}

} // namespace

// Must run once per window: a second call would wrap the list in another splitter and connect the
// handlers again, so that one click on an action would run its handler twice.
void ElementsFront::initCharacterPanel()
{
    QTreeWidget* lv = listOf(TElementKind::Character);
    QWidget* page = lv->parentWidget();
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("splCharacters"));
    // The layout hands back the list's old item, which is ours to free.
    delete page->layout()->replaceWidget(lv, splitter);
    // This makes the splitter the parent of the list, which is why the page was read from
    // parentWidget() beforehand. lvCharactersClick later searches for the panel from the list's
    // parent, so list and panel have to stay under the same splitter.
    splitter->addWidget(lv);

    auto* panel = new QTabWidget;
    panel->setObjectName(QStringLiteral("pnlCharacter_Preview"));
    previewPanels_.at(static_cast<std::size_t>(TElementKind::Character)) = panel;
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    // One filter serves the line edits and both memos. The panel owns it, so it lives as long as
    // the widgets it watches.
    auto* focusBack = new TFocusBack(lv, panel);
    // Copy buttons beside the name fields; the link and visualization fields have their own.
    const std::vector<std::pair<const char*, const char*>> copies = {
        {"txtCharFullname", "btnCharFullnameCopy"},   {"txtCharFirstName", "btnCharFirstNameCopy"},
        {"txtCharMiddleName", "btnCharMiddleNameCopy"}, {"txtCharLastName", "btnCharLastNameCopy"},
        {"txtCharAlternate", "btnCharAlternateCopy"},  {"txtCharNickname", "btnCharNicknameCopy"}};
    for (const auto& [name, label] : panelFields()) {
        auto* field = new QLineEdit;
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(true);
        field->installEventFilter(focusBack);
        // What goes into the form row: the bare field, unless withButton swaps in a row widget
        // holding the field and its button. The lambda captures by reference to be able to change
        // this. It runs at most once per field, because the copy table does not name the link or
        // visualization field.
        QWidget* shown = field;
        const auto withButton = [&](QToolButton* b) {
            auto* row = new QWidget;
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(field, 1);
            h->addWidget(b);
            shown = row;
        };
        for (const auto& [fieldName, buttonName] : copies) {
            // Compared as std::string because both sides are C strings; a plain == between them
            // would compare addresses and not the text.
            if (std::string(fieldName) != name)
                continue;
            auto* copy = new QToolButton;
            copy->setObjectName(QLatin1String(buttonName));
            copy->setText(QStringLiteral("Copy"));
            copy->setToolTip(QStringLiteral("Copy to the clipboard"));
            // The field pointer is captured, not its text, so the click copies whatever the panel
            // shows at that moment.
            QObject::connect(copy, &QToolButton::clicked, window(),
                             [field] { QGuiApplication::clipboard()->setText(field->text()); });
            withButton(copy);
        }
        if (std::string(name) == "txtCharURL") {
            auto* go = new QToolButton;
            go->setObjectName(QStringLiteral("btnCharURL"));
            go->setText(QStringLiteral("Go"));
            go->setToolTip(QStringLiteral("Click to Launch"));
            QObject::connect(go, &QToolButton::clicked, window(),
                             [field] { LaunchLink(S(field->text()), TLinkSchemes::WebAndMail); });
            withButton(go);
        } else if (std::string(name) == "txtCharVisualization") {
            auto* search = new QToolButton;
            search->setObjectName(QStringLiteral("btnCharVisualization"));
            search->setText(QStringLiteral("Search"));
            search->setToolTip(QStringLiteral("Click for Editor"));
            QObject::connect(search, &QToolButton::clicked, window(), [field] { OpenImageSearch(S(field->text())); });
            withButton(search);
        }
        form->addRow(QLatin1String(label), shown);
    }
    // This button takes another path than the "Go" button beside the link: it reads the link from
    // the work's record and reports an empty one in the status bar, whereas "Go" hands over the
    // text of the field as it stands.
    auto* launch = new QPushButton(QStringLiteral("Launch"));
    launch->setObjectName(QStringLiteral("btnCharacterLaunchURL"));
    launch->setToolTip(QStringLiteral("Launch Related Link"));
    QObject::connect(launch, &QPushButton::clicked, window(), [this] { btnCharacterLaunchURLClick(); });
    form->addRow(QString(), launch);
    panel->addTab(ScrollingPanelPage(general), QStringLiteral("General"));
    for (const auto& [name, title] : {std::pair{"memCharPreviewBio", "Biography"}, std::pair{"memCharPreviewNotes", "Notes"}}) {
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(QLatin1String(name));
        memo->setReadOnly(true);
        // In a scrolling text widget the mouse events go to the viewport, so a filter on the memo
        // itself would miss the clicks.
        memo->viewport()->installEventFilter(focusBack);
        panel->addTab(memo, QLatin1String(title));
    }
    splitter->addWidget(panel);
    ShareListAndPanel(*splitter);

    // Fires for selection changes made in code as well, so the searches, the move and the double
    // click below refresh the preview without calling for it. Editing a record does not fire it,
    // which is why the multi-edits call lvCharactersClick themselves.
    QObject::connect(lv, &QTreeWidget::itemSelectionChanged, window(), [this] { lvCharactersClick(); });
    // After a move the list keeps the writer's order until a header click sorts it again; the click
    // has set the header's sort column and order, and the work takes the sorted order.
    QObject::connect(lv->header(), &QHeaderView::sectionClicked, window(), [this, lv] {
        if (lv->isSortingEnabled())
            return;
        lv->setSortingEnabled(true);
        work().SetList(recordListOf(TElementKind::Character), listView(TElementKind::Character).Shown());
    });
    // Connects a handler to a named action and enables the action; a name without an action is
    // passed over. The inner lambda copies the handler, since the parameter is gone once bind
    // returns.
    const auto bind = [this](const char* name, std::function<void()> handler) {
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, window(), [handler] { handler(); });
            a->setEnabled(true);
        }
    };
    bind("actCharAdd", [this] { actCharAddExecute(); });
    bind("actCharEdit", [this] { actCharEditExecute(); });
    bind("actCharMultiEditColor", [this] { actCharMultiEditColorExecute(); });
    // Both move actions do nothing unless the page at index 1 is in front, so triggering them
    // elsewhere cannot reorder a list the writer is not looking at. A delta of -1 moves towards
    // the top of the list.
    bind("actCharMoveUp", [this] {
        if (projectPages()->currentIndex() == 1)
            MoveCharacter(-1);
    });
    bind("actCharMoveDown", [this] {
        if (projectPages()->currentIndex() == 1)
            MoveCharacter(1);
    });
    bind("actCharSelectByName", [this] { actCharSelectByNameExecute(); });
    bind("actCharSelectDupeFullname", [this] { actCharSelectDupeFullnameExecute(); });
    bind("actCharMultiEditImportance", [this] { actCharMultiEditImportanceExecute(); });
    bind("actCharMultiEditType", [this] { actCharMultiEditTypeExecute(); });
    bind("actCharMultiEditOrigin", [this] { actCharMultiEditOriginExecute(); });
    bind("actCharMultiEditTag", [this] { actCharMultiEditTagExecute(); });
}

// Shows the topmost selected character. Column 0 of its row holds the GUID, which names the
// record's section in the work's ini; the long texts sit in sections of their own, named by the
// GUID with "_Bio" or "_Notes" added.
void ElementsFront::lvCharactersClick()
{
    QTreeWidget* lv = listOf(TElementKind::Character);
    auto* panel = lv->parentWidget()->findChild<QTabWidget*>(QStringLiteral("pnlCharacter_Preview"));
    const auto field = [panel](const char* name) { return panel->findChild<QLineEdit*>(QLatin1String(name)); };
    auto* bio = panel->findChild<QPlainTextEdit*>(QStringLiteral("memCharPreviewBio"));
    auto* notes = panel->findChild<QPlainTextEdit*>(QStringLiteral("memCharPreviewNotes"));
    const std::vector<QTreeWidgetItem*> rows = selectedRows(lv);
    // Without a selected character of the open work (another work opened, the list emptied) the
    // preview shows nobody rather than a character of the work before.
    if (rows.empty() || !projectOpen() || work().ProjectFileName.empty()) {
        for (const auto& f : panelFields())
            field(f.first)->clear();
        bio->clear();
        notes->clear();
        return;
    }
    const TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = S(rows.front()->text(0));
    const auto key = [&](const char* k, const char* def = "") { return doc.ReadString(guid, k, def); };
    // The middle and last names bring their own leading space and only when they are filled, so
    // "Ann", "" and "Lee" give "Ann Lee" with a single space between.
    std::string full = key("FirstName");
    if (!key("MiddleName").empty())
        full += " " + key("MiddleName");
    if (!key("LastName").empty())
        full += " " + key("LastName");
    // Each name here has to exist in panelFields, or the lookup below gives a null pointer. The
    // defaults are for display only: a record without Type shows "Protagonist" and one without
    // Importance shows "Major", but nothing is written back. Tags are shown in capitals however
    // they are stored.
    const std::vector<std::pair<const char*, std::string>> values = {
        {"txtCharFullname", full},
        {"txtCharFirstName", key("FirstName")},
        {"txtCharMiddleName", key("MiddleName")},
        {"txtCharLastName", key("LastName")},
        {"txtCharAlternate", key("Alternates")},
        {"txtCharNickname", key("NickName")},
        {"txtCharVisualization", key("Visualization")},
        {"txtCharType", typeName(doc.ReadInteger(guid, "Type", 0))},
        {"txtCharImportance", key("Importance", "Major")},
        {"txtCharGender", key("Gender", "Unknown")},
        {"txtCharURL", key("RelatedLink")},
        {"txtCharTags", UpperCaseText(key("Tags"))},
    };
    for (const auto& [name, value] : values)
        field(name)->setText(Q(value));
    TStrings lines;
    doc.ReadNumberedList(guid + "_Bio", lines);
    bio->setPlainText(Q(joinLines(lines)));
    // Emptied between the two reads so that no line of the biography can end up among the notes.
    lines.clear();
    doc.ReadNumberedList(guid + "_Notes", lines);
    notes->setPlainText(Q(joinLines(lines)));
}

// Works on the topmost selected row and returns without a message when there is no row, no open
// work or no GUID. Only a link classed as empty brings up the status text; anything else goes to
// LaunchLink.
void ElementsFront::btnCharacterLaunchURLClick()
{
    QTreeWidget* lv = listOf(TElementKind::Character);
    const std::vector<QTreeWidgetItem*> rows = selectedRows(lv);
    if (rows.empty() || !projectOpen() || work().ProjectFileName.empty())
        return;
    const std::string guid = S(rows.front()->text(0));
    if (guid.empty())
        return;
    const std::string link = TrimText(work().ProjectIni->ReadString(guid, "RelatedLink", ""));
    if (ClassifyLink(link, TLinkSchemes::WebAndMail).Kind != TLinkKind::Empty) {
        LaunchLink(link, TLinkSchemes::WebAndMail);
        return;
    }
    status().setPanelText(TMainStatus::PanelMessage, QStringLiteral("Nothing to launch!"));
    status().tmrClearSbar().restart(20000);
}

// Moves only the topmost selected row, by delta places. A target outside the list ends the call
// before the sorting is touched: with five rows, moving index 4 by 1 gives 5, which is not below
// the count, so nothing changes.
void ElementsFront::MoveCharacter(int delta)
{
    QTreeWidget* lv = listOf(TElementKind::Character);
    const std::vector<QTreeWidgetItem*> rows = selectedRows(lv);
    if (rows.empty())
        return;
    const int from = lv->indexOfTopLevelItem(rows.front());
    const int to = from + delta;
    if (to < 0 || to >= lv->topLevelItemCount())
        return;
    // A header sort would put the row straight back. The header still takes clicks, which sort
    // again.
    lv->setSortingEnabled(false);
    // Turning sorting off in a QTreeWidget also makes its header unclickable and hides the sort
    // arrow. Both are switched back on, or the header click handler from initCharacterPanel could
    // never bring the sorting back.
    lv->header()->setSectionsClickable(true);
    lv->header()->setSortIndicatorShown(true);
    // In single selection mode, making the moved row current leaves it as the only selected one.
    // The extended mode comes back at the end because the multi-edits need several selected rows.
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    // Kept as a pointer because the index stands for a place and not for a character: once the
    // order has changed, another row may be at "from".
    QTreeWidgetItem* row = lv->topLevelItem(from);
    work().MoveEntry(recordListOf(TElementKind::Character), from, to);
    lv->setCurrentItem(row);
    lv->setFocus();
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Offers column 2 of the topmost selected row as the search text. The selection is cleared before
// the question, so an empty answer leaves no row selected and the preview blank.
void ElementsFront::actCharSelectByNameExecute()
{
    if (!projectOpen())
        return;
    QTreeWidget* lv = listOf(TElementKind::Character);
    const std::vector<QTreeWidgetItem*> rows = selectedRows(lv);
    const std::string def = rows.empty() ? std::string() : S(rows.front()->text(2));
    lv->clearSelection();
    const std::string answer = InputText("Quillaro", "Find By Name (Case Insensitive):", def);
    if (answer.empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = S(row->text(0));
        bool hit = false;
        // One hit among the five names is enough. Two come from the list columns and three from
        // the record, so a row can be selected for a middle name alone.
        for (const std::string& name : {S(row->text(1)), S(row->text(2)), doc.ReadString(guid, "FirstName", ""),
                                        doc.ReadString(guid, "MiddleName", ""), doc.ReadString(guid, "LastName", "")})
            hit = hit || TextContains(name, answer, true);
        // Set for misses as well as hits, so the outcome depends on this search alone.
        row->setSelected(hit);
    }
    lv->setFocus();
}

void ElementsFront::actCharSelectDupeFullnameExecute()
{
    // Only rows that share their full name with another row: a name held once is no duplicate.
    QTreeWidget* lv = listOf(TElementKind::Character);
    lv->clearSelection();
    // Counting needs a full pass first, since the first holder of a name cannot know that a later
    // row shares it. With names A, B, A the counts are 2 and 1, and the second pass selects the
    // first and third rows. Outer spaces are ignored, but upper and lower case still make
    // different names.
    QHash<QString, int> counts;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        ++counts[lv->topLevelItem(i)->text(2).trimmed()];
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        lv->topLevelItem(i)->setSelected(counts.value(lv->topLevelItem(i)->text(2).trimmed()) > 1);
    lv->setFocus();
}

// Finds the character by the caption in column 2 of the clicked row; without a match it returns
// silently. The row is selected before updateControls and the edit action run, so that both meet
// the new selection, and the edit only starts if its action is enabled.
void ElementsFront::lvCharInDblClick()
{
    QTreeWidgetItem* in = lvCharIn ? lvCharIn->currentItem() : nullptr;
    if (!in)
        return;
    QTreeWidget* lv = listOf(TElementKind::Character);
    const int index = IndexOfListCaption(lv, S(in->text(2)));
    if (index < 0)
        return;
    lv->clearSelection();
    lv->topLevelItem(index)->setSelected(true);
    lv->setCurrentItem(lv->topLevelItem(index));
    updateControls();
    if (QAction* edit = action("actCharEdit"); edit && edit->isEnabled())
        edit->trigger();
}

// Stores the chosen text itself, unlike the type edit, which stores a position. A negative choice
// ends the call with nothing written. With no row selected the loop does not run, so no message
// appears.
void ElementsFront::actCharMultiEditImportanceExecute()
{
    if (!projectOpen())
        return;
    static const std::vector<std::string> values = {"Major", "Minor", "Main Character", "Filler",
                                                    "Background (Not used)"};
    const int chosen = SelectFromList("Edit Character Importance", "Importance : ", values);
    if (chosen < 0)
        return;
    std::int32_t n = 0;
    for (QTreeWidgetItem* row : selectedRows(listOf(TElementKind::Character))) {
        work().ProjectIni->WriteString(S(row->text(0)), "Importance", values[static_cast<std::size_t>(chosen)]);
        work().ProjectIni->UpdateFile();
        ++n;
    }
    if (n > 0)
        Notify(FormatThousands(n) + " - Character Importances Updated!");
    // The selection has not changed, so no signal refreshes the preview; without this call it
    // would keep showing the old value.
    lvCharactersClick();
}

void ElementsFront::actCharMultiEditTypeExecute()
{
    if (!projectOpen())
        return;
    const int chosen = SelectFromList("Edit Character Type", "Type : ",
                                      {"Protagonist", "Antagonist", "Romantic Interest", "Supporting Character"});
    if (chosen < 0)
        return;
    std::int32_t n = 0;
    for (QTreeWidgetItem* row : selectedRows(listOf(TElementKind::Character))) {
        // The position in the list above is what gets stored, and typeName turns it back into a
        // label. Reordering the list or inserting in its middle would change the meaning of
        // numbers already saved in works.
        work().ProjectIni->WriteInteger(S(row->text(0)), "Type", chosen);
        work().ProjectIni->UpdateFile();
        ++n;
    }
    if (n > 0)
        Notify(FormatThousands(n) + " - Character Types Updated!");
    lvCharactersClick();
}

// Replaces the origin of each selected character with the same text. An empty answer ends the
// call, so this command cannot be used to blank the origin.
void ElementsFront::actCharMultiEditOriginExecute()
{
    if (!projectOpen())
        return;
    const std::string origin = InputText("Quillaro", "Enter Origin", "");
    if (origin.empty())
        return;
    std::int32_t n = 0;
    for (QTreeWidgetItem* row : selectedRows(listOf(TElementKind::Character))) {
        work().ProjectIni->WriteString(S(row->text(0)), "Origin", origin);
        work().ProjectIni->UpdateFile();
        ++n;
    }
    if (n > 0)
        Notify(FormatThousands(n) + " - Character Origin's Updated!");
    lvCharactersClick();
}

// Adds the tags that are not there yet, ignoring case and keeping the existing order and spelling:
// "HERO,KING" with "king,NEW" gives "HERO,KING,NEW". Added tags join the list being checked, so a
// tag repeated in the addition goes in once. With blank current tags the addition is returned
// unchanged.
std::string MergeTags(const std::string& current, const std::string& added)
{
    if (TrimText(current).empty())
        return added;
    TStrings tags;
    SplitToList(tags, current, ',');
    TStrings extra;
    SplitToList(extra, added, ',');
    for (const std::string& tag : extra) {
        bool present = false;
        for (const std::string& have : tags)
            present = present || SameIgnoringCase(have, tag);
        if (!present)
            tags.push_back(tag);
    }
    std::string out;
    for (const std::string& t : tags)
        out += (out.empty() ? "" : ",") + t;
    return out;
}

void ElementsFront::actCharMultiEditTagExecute()
{
    if (!projectOpen())
        return;
    const std::string added = UpperCaseText(::EditTagList("", prefs().SettingsIni()));
    // An answer other than 6 means that the new tags replace the old ones. Both questions come
    // before the check for an empty tag list, which then ends the call without writing, so
    // existing tags cannot be wiped this way.
    const bool merge = Ask("Merge With Existing Tags?") == 6;
    if (added.empty())
        return;
    std::int32_t n = 0;
    for (QTreeWidgetItem* row : selectedRows(listOf(TElementKind::Character))) {
        const std::string guid = S(row->text(0));
        const std::string tags = merge ? MergeTags(work().ProjectIni->ReadString(guid, "Tags", ""), added) : added;
        work().ProjectIni->WriteString(guid, "Tags", tags);
        work().ProjectIni->UpdateFile();
        ++n;
    }
    lvCharactersClick();
    if (n > 0)
        Notify(FormatThousands(n) + " - Character Tags Written!");
}
