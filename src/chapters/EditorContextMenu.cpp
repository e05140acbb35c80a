/*
 * Refills the editor's context menu whenever it is about to show, and handles its insert and note
 * items. The submenus are built from the rows of the element lists, with some character fields
 * read from the project file. Each item carries its text or GUID in its status tip, and the click
 * handlers read it back from there. The notes item works the other way: it takes the editor's
 * selection and adds it to a character's notes.
 */
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uDLGInputTXT.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/EditorArea.h"
#include "chapters/TagInserts.h"
#include "elements/ElementsFront.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "window/WriterText.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Caption and text are separate because a nickname item, for one, shows the character's full name
// but inserts the nickname.
struct Entry {
    QString caption;
    std::string text; // what the item inserts
};

// The top-level rows only; a null list gives an empty result, so callers loop without a test of
// their own.
std::vector<QTreeWidgetItem*> rows(QTreeWidget* list)
{
    std::vector<QTreeWidgetItem*> out;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        out.push_back(list->topLevelItem(i));
    return out;
}

} // namespace

void TEditorArea::popEditPopup()
{
    const TEditorAreaLinks& menus = links_;
    for (QMenu* m : {menus.CharacterNameMenu, menus.FirstNameMenu, menus.LastNameMenu, menus.NickNameMenu, menus.ItemNameMenu,
                     menus.LocationNameMenu, menus.OrganizationNameMenu, menus.CatchPhraseMenu, menus.DictionaryMenu})
        if (m) {
            // Clearing also deletes the items the menu owns, and their connections with them, so
            // repeated showing does not pile up handlers. The menu stays disabled until it is
            // filled again.
            m->clear();
            m->setEnabled(false);
        }
    if (QMenu* notes = menus.CharacterNotesMenu) {
        notes->clear();
        notes->setEnabled(false);
    }
    // With no project open the method stops here and leaves the submenus empty and disabled, so no
    // names of an earlier project stay on offer.
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    const auto fill = [&](QMenu* m, const std::vector<Entry>& entries) {
        if (!m)
            return;
        for (const Entry& e : entries) {
            QAction* item = m->addAction(WriterCaption(e.caption));
            item->setStatusTip(Q(e.text));
            // An element whose text is blank is still listed, but greyed.
            item->setEnabled(!taginsert::TrimBlank(e.text).empty());
            connect(item, &QAction::triggered, this, [this, item] { mnuCharNameItemClick(item); });
        }
        m->setEnabled(!m->isEmpty());
    };
    // Characters: caption the GUID, column 1 the display name, column 2 the full name.
    const auto characterField = [&](const char* key) {
        // A null key inserts the full name from column 2. Otherwise the key is read from the
        // section named by the GUID in column 0; a character without a "Nickname" gives "" there,
        // and `fill` greys the item.
        std::vector<Entry> out;
        for (QTreeWidgetItem* r : rows(links_.CharacterList))
            out.push_back({r->text(2), key ? doc.ReadString(S(r->text(0)), key, "") : S(r->text(2))});
        return out;
    };
    fill(menus.CharacterNameMenu, characterField(nullptr));
    fill(menus.FirstNameMenu, characterField("FirstName"));
    fill(menus.LastNameMenu, characterField("LastName"));
    fill(menus.NickNameMenu, characterField("Nickname"));
    const auto named = [](QTreeWidget* list) {
        std::vector<Entry> out;
        for (QTreeWidgetItem* r : rows(list))
            out.push_back({r->text(2), S(r->text(2))});
        return out;
    };
    fill(menus.ItemNameMenu, named(links_.ItemList));
    fill(menus.LocationNameMenu, named(links_.LocationList));
    fill(menus.OrganizationNameMenu, named(links_.OrganizationList));
    fill(menus.CatchPhraseMenu, characterField("CatchPhrase"));
    std::vector<Entry> words;
    for (QTreeWidgetItem* r : rows(links_.DefinitionList)) {
        // A blank word gets a placeholder caption with the row's first column in it, but its text
        // stays empty, so the placeholder can never be inserted.
        const std::string word = taginsert::TrimBlank(S(r->text(1)));
        words.push_back({word.empty() ? QStringLiteral("Undefined Dictionary Item (%1)").arg(r->text(0)) : Q(word),
                         word});
    }
    fill(menus.DictionaryMenu, words);
    if (QMenu* notes = menus.CharacterNotesMenu) {
        for (QTreeWidgetItem* r : rows(links_.CharacterList)) {
            QAction* item = notes->addAction(WriterCaption(r->text(1)));
            // The GUID travels in the status tip, since display names need not be unique.
            item->setStatusTip(r->text(0));
            connect(item, &QAction::triggered, this, [this, item] { mnuCharNotesAddClick(S(item->statusTip())); });
        }
        notes->setEnabled(!notes->isEmpty());
    }
}

void TEditorArea::mnuCharNameItemClick(QAction* item)
{
    // An element without that name (no nickname, no catch phrase) inserts nothing.
    if (taginsert::TrimBlank(S(item->statusTip())).empty())
        return;
    if (!ed().SetSelText(S(item->statusTip())))
        return;
    // The inserted text is still selected at this point. With a start of 10 and "Anna" inserted
    // the caret goes to 14, so further typing follows the name instead of replacing it.
    ed().SetSelStart(ed().SelStart() + ed().SelLength());
    work().SetModified(true);
}

void TEditorArea::mnuCharNotesAddClick(const std::string& guid)
{
    const std::string selected = taginsert::TrimBlank(ed().SelText());
    // Checked before the dialog opens, so the author is not asked for a note that has no text to
    // start from or nowhere to be stored.
    if (selected.empty() || !work().ProjectIni || work().ProjectFileName.empty() || taginsert::TrimBlank(guid).empty())
        return;
    const std::string answer = InputText("Quillaro", "Add to Character Notes", selected);
    if (answer.empty())
        return;
    TStrings notes;
    work().ProjectIni->ReadNumberedList(guid + "_Notes", notes);
    // Each note is an empty line followed by a stamped line, so a list of two lines is written
    // back as four. The whole list is read, extended and rewritten under the GUID's "_Notes" name.
    notes.emplace_back();
    notes.push_back(platform::shortDateFormat().toText(platform::clock().today()) + " " +
                    platform::longTimeText(platform::clock().now().time()) + " -:- " + answer);
    work().ProjectIni->WriteNumberedList(guid + "_Notes", notes);
    work().ProjectIni->UpdateFile();
    Notify("\"" + answer + "\"\nAdded to Notes For Selected Character");
    links_.Elements->lvCharactersClick();
}

void TEditorArea::connectContextMenu()
{
    QMenu* popup = links_.EditPopup;
    if (!popup)
        return;
    connect(popup, &QMenu::aboutToShow, this, &TEditorArea::popEditPopup);
    // With this policy the editor emits a signal in place of showing its built-in menu. The
    // position arrives in the editor's coordinates, while popup() expects screen coordinates.
    ed().setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&ed(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& pos) { popup->popup(ed().mapToGlobal(pos)); });
}
