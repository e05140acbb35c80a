// The character editor's record mapping and its own commands: New, name paste, the age, the
// dates, the help pages, the web buttons, the tag editor and the remembered lists.
#include "elements/uDLGNewCharacter.h"
#include "core/SettingsEdit.h"

#include "core/LinkRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "elements/AbilityList.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "elements/ElementLinks.h"
#include "elements/ImageView.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGTagEdit.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "platform/TempFolder.h"
#include "reports/uDLGReport.h"
#include "window/uAsk.h"
#include "window/uDLGMRU.h"
#include "window/uWarning.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace editorparts;

namespace {

std::string text(const QLineEdit* e) { return S(e->text()); }
std::string text(const QComboBox* c) { return S(c->currentText()); }

// A fixed list shows a stored text it does not hold as an extra entry, so OK keeps it.
void selectText(QComboBox* c, const std::string& value)
{
    // The match is exact, letter case included. A text unknown to a list of 5 entries is added at
    // index 5 and chosen; an empty value that is not found is not added and leaves the box without
    // a choice.
    int i = c->findText(Q(value));
    if (i < 0 && !value.empty()) {
        c->addItem(Q(value));
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// A stored index outside the list, such as 7 in a list of 5, becomes no choice, and record() then
// reads it back as -1.
void selectIndex(QComboBox* c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1); }

} // namespace

// Fills the controls from the record, and record() reads them back field by field, so a field
// added to one needs its line in the other. Loading a blank record therefore also serves to clear
// the editor, as New does.
void TfrmDLGCharacter::setRecord(const TCharacterRecord& r)
{
    offerFullNames();
    txtCharID->setText(Q(r.GUID));
    cboCharPrefix->setCurrentText(Q(r.Prefix));
    txtCharFirstName->setText(Q(r.FirstName));
    txtCharMiddleName->setText(Q(r.MiddleName));
    txtCharLastName->setText(Q(r.LastName));
    cboCharSuffix->setCurrentText(Q(r.Suffix));
    txtCharNickname->setText(Q(r.NickName));
    txtCharDisplayName->setText(Q(r.DisplayName));
    txtCharAlternates->setText(Q(r.Alternates));
    selectIndex(cboCharType, r.Type);
    selectText(cboCharImportance, r.Importance);
    cboCharGender->setCurrentText(Q(r.Gender));
    cboCharOrigin->setCurrentText(Q(r.Origin));
    txtCharURL->setText(Q(r.RelatedLink));
    deCharDOB->setText(Q(r.DOB));
    deCharDOE->setText(Q(r.DOE));
    seCharAge->setValue(r.Age);
    txtCharTags->setText(Q(r.Tags));
    cboCharEyeColor->setCurrentText(Q(r.EyeColor));
    cboCharHairColor->setCurrentText(Q(r.HairColor));
    cboCharComplexion->setCurrentText(Q(r.Complexion));
    txtCharAncestry->setCurrentText(Q(r.Ancestry));
    txtCharRace->setCurrentText(Q(r.Race));
    txtCharVisualization->setText(Q(r.Visualization));
    memCharPhysicalDesc->setPlainText(Q(r.PhysicalDescription));
    cboCharMother->setCurrentText(Q(r.Mother));
    cboCharFather->setCurrentText(Q(r.Father));
    cboCharSpouse->setCurrentText(Q(r.Spouse));
    txtCharSiblings->setCurrentText(Q(r.Siblings));
    cboCharPartner->setCurrentText(Q(r.Partner));
    txtCharGoal->setText(Q(r.Goals));
    cboCharRelationship->setCurrentText(Q(r.RelationShip));
    cboCharAssociation->setCurrentText(Q(r.Association));
    cboCharGenus->setCurrentText(Q(r.Genus));
    cbCharFore->setColor(r.ForeColor);
    cbCharBack->setColor(r.BackColor);
    txtCharCatchPhrase->setText(Q(r.CatchPhrase));
    txtCharMotivation->setText(Q(r.Motivation));
    txtCharFavFood->setText(Q(r.FavFood));
    txtCharFavDrink->setText(Q(r.FavDrink));
    txtCharFavColor->setText(Q(r.FavColor));
    cboCharSkinColor->setCurrentText(Q(r.SkinColor));
    cboCharBreed->setCurrentText(Q(r.Breed));
    selectIndex(cboCharSubType, r.SubType);
    selectIndex(cboCharArchetype, r.Archetype);
    // Called directly, because setCurrentIndex sends no change signal when the index stays the
    // same; the sub-type box must follow the type just set either way.
    cboCharTypeChange();
    // The two location boxes run in parallel: one holds the GUIDs, the other the choice, and the
    // same row in both is the same place. A GUID that is not found gives -1, which leaves both
    // without a choice.
    const int location = cboPLGUID->findText(Q(TrimText(r.PrimaryLocationGUID)));
    cboPLGUID->setCurrentIndex(location);
    cboPrimaryLocation->setCurrentIndex(location);
    setFlag(r.Flag);
    portrait->setFileName(r.Portrait);
    SetMemoLines(memCharNotes, r.Notes);
    SetMemoLines(memCharBio, r.Bio);
    media->setEntries(r.Media);
    lvAttach->clear();
    for (const std::string& a : r.Attachments)
        addAttachRow(a);
    lvConnections->clear();
    // The name is looked up from the GUID on each load and is not part of the entry; record()
    // reads only columns 1 to 3 of the row back.
    for (const TConnectionEntry& c : r.Connections)
        addConnectionRow(c, characterName(c.GUID));
    abilities->setAbilities(r.Abilities);
}

// Builds a fresh record from what the controls hold now and changes nothing. The type, sub-type
// and archetype are list positions, -1 when nothing is chosen, so reordering those lists would
// change what stored records mean.
TCharacterRecord TfrmDLGCharacter::record() const
{
    TCharacterRecord r;
    r.GUID = text(txtCharID);
    r.Prefix = text(cboCharPrefix);
    r.FirstName = text(txtCharFirstName);
    r.MiddleName = text(txtCharMiddleName);
    r.LastName = text(txtCharLastName);
    r.Suffix = text(cboCharSuffix);
    r.NickName = text(txtCharNickname);
    r.DisplayName = text(txtCharDisplayName);
    r.Alternates = text(txtCharAlternates);
    r.Type = cboCharType->currentIndex();
    r.Importance = text(cboCharImportance);
    r.Gender = text(cboCharGender);
    r.Origin = text(cboCharOrigin);
    r.RelatedLink = text(txtCharURL);
    r.DOB = text(deCharDOB);
    r.DOE = text(deCharDOE);
    r.Age = seCharAge->value();
    r.Tags = text(txtCharTags);
    r.EyeColor = text(cboCharEyeColor);
    r.HairColor = text(cboCharHairColor);
    r.Complexion = text(cboCharComplexion);
    r.Ancestry = text(txtCharAncestry);
    r.Race = text(txtCharRace);
    r.Visualization = text(txtCharVisualization);
    r.PhysicalDescription = S(memCharPhysicalDesc->toPlainText());
    r.Mother = text(cboCharMother);
    r.Father = text(cboCharFather);
    r.Spouse = text(cboCharSpouse);
    r.Siblings = text(txtCharSiblings);
    r.Partner = text(cboCharPartner);
    r.Goals = text(txtCharGoal);
    r.RelationShip = text(cboCharRelationship);
    r.Association = text(cboCharAssociation);
    r.Genus = text(cboCharGenus);
    r.ForeColor = cbCharFore->color();
    r.BackColor = cbCharBack->color();
    r.CatchPhrase = text(txtCharCatchPhrase);
    r.Motivation = text(txtCharMotivation);
    r.FavFood = text(txtCharFavFood);
    r.FavDrink = text(txtCharFavDrink);
    r.FavColor = text(txtCharFavColor);
    r.SkinColor = text(cboCharSkinColor);
    r.Breed = text(cboCharBreed);
    r.SubType = cboCharSubType->currentIndex();
    r.Archetype = cboCharArchetype->currentIndex();
    // The choice is read from cboPrimaryLocation and the GUID from the same row of the other box.
    // The range check covers both no choice (-1) and a row the GUID box does not have; either
    // gives an empty GUID.
    const int location = cboPrimaryLocation->currentIndex();
    r.PrimaryLocationGUID = location >= 0 && location < cboPLGUID->count() ? S(cboPLGUID->itemText(location)) : "";
    r.Flag = flag();
    r.Portrait = portrait->fileName();
    r.Notes = MemoLines(memCharNotes);
    r.Bio = MemoLines(memCharBio);
    r.Media = media->entries();
    for (int i = 0; i < lvAttach->topLevelItemCount(); ++i)
        r.Attachments.push_back(S(lvAttach->topLevelItem(i)->text(0)));
    for (int i = 0; i < lvConnections->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvConnections->topLevelItem(i);
        r.Connections.push_back({S(row->text(1)), S(row->text(2)), S(row->text(3))});
    }
    r.Abilities = abilities->abilities();
    return r;
}

void TfrmDLGCharacter::actFileNewExecute()
{
    if (Ask("This will completely clear the current character, are you sure?") == TfrmAsk::ResultNo)
        return;
    // Kept aside and put back at the end, so the cleared character still belongs to the same file.
    const std::string fileName = CharacterFileName;
    TCharacterRecord blank;
    blank.GUID = NewGUIDString();
    blank.ForeColor = clBlack;
    blank.Importance = CharacterImportanceNames().front();
    setRecord(blank);
    media->Reset();
    // The selector tree and the page stack are set separately; both must go back to their first
    // entry, or they could disagree about the page shown.
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    nbSelector->setCurrentIndex(0);
    CharacterFileName = fileName;
}

// Goes by the selection and not by the current row, which can remain set while nothing is
// selected; -1 stands for no flag.
int TfrmDLGCharacter::flag() const
{
    const QList<QListWidgetItem*> chosen = lvCharFlag->selectedItems();
    return chosen.isEmpty() ? -1 : lvCharFlag->row(chosen.first());
}

void TfrmDLGCharacter::setFlag(int flag)
{
    if (flag >= 0 && flag < lvCharFlag->count()) {
        lvCharFlag->setCurrentRow(flag);
        return;
    }
    // The selection must end up empty as well: flag() looks at it, so a row left selected would
    // still be read back as the flag.
    lvCharFlag->setCurrentRow(-1);
    lvCharFlag->clearSelection();
}

void TfrmDLGCharacter::actEditCopyGUIDExecute()
{
    if (!TrimText(text(txtCharID)).empty())
        QGuiApplication::clipboard()->setText(txtCharID->text());
}

void TfrmDLGCharacter::actEditPasteNameExecute() { PasteName(S(QGuiApplication::clipboard()->text())); }

// Splits a full name at its spaces: "One Two Three Four" gives One as the first name, Four as the
// last and "Two Three" as the middle. A single word is ignored and changes no field.
void TfrmDLGCharacter::PasteName(const std::string& pasted)
{
    const std::string name = TrimText(pasted);
    if (name.find(' ') == std::string::npos)
        return;
    TStrings parts;
    SplitToList(parts, name, ' ');
    txtCharFirstName->setText(Q(parts.front()));
    txtCharLastName->setText(Q(parts.back()));
    std::string middle;
    // Starts after the first part and stops before the last. With two parts it never runs, and the
    // empty result clears the middle name left from before.
    for (std::size_t i = 1; i + 1 < parts.size(); ++i)
        middle += (middle.empty() ? "" : " ") + parts[i];
    txtCharMiddleName->setText(Q(middle));
}

void TfrmDLGCharacter::btnCalcAgeClick()
{
    // Without a birth date there is no age to work out; the typed one stays.
    if (TrimText(text(deCharDOB)).empty())
        return;
    const QDate birth = CharacterDate(text(deCharDOB));
    const QDate end = deCharDOE->text().isEmpty() ? QDate() : CharacterDate(text(deCharDOE));
    seCharAge->setValue(CharacterAge(birth, end));
}

// Serves both date fields: 0 is the date of birth, anything else the date of death. The dialog
// lives on the stack and owns the widgets made for it, so they go when the method returns.
void TfrmDLGCharacter::btnDateClick(int which)
{
    QLineEdit* field = which == 0 ? deCharDOB : deCharDOE;
    QDialog dlgDate(this);
    dlgDate.setObjectName(QStringLiteral("dlgDate"));
    dlgDate.setWindowTitle(which == 0 ? QStringLiteral("Date of Birth") : QStringLiteral("Date of Death"));
    auto* box = new QVBoxLayout(&dlgDate);
    auto* calendar = new QCalendarWidget(&dlgDate);
    calendar->setObjectName(QStringLiteral("calDate"));
    calendar->setSelectedDate(CharacterDate(text(field)));
    box->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlgDate);
    connect(buttons, &QDialogButtonBox::accepted, &dlgDate, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlgDate, &QDialog::reject);
    connect(calendar, &QCalendarWidget::activated, &dlgDate, &QDialog::accept);
    box->addWidget(buttons);
    if (platform::showModal(dlgDate) == QDialog::Accepted)
        field->setText(Q(platform::shortDateFormat().toText(calendar->selectedDate())));
}

// Sub-types apply to the type at index 1, the Antagonist going by the order of the help page.
// Disabling the box does not clear it, so record() still returns its index.
void TfrmDLGCharacter::cboCharTypeChange() { cboCharSubType->setEnabled(cboCharType->currentIndex() == 1); }

// Returns one of two fixed pages, line by line and without line ends; showHelpPage adds those. The
// headings name the types and sub-types, so they need changing along with the lists in the editor.
std::vector<std::string> CharacterTypeHelpLines(bool subType)
{
    if (!subType)
        return {"<HTML><HEAD><TITLE>Type Help</TITLE>",
                kHtmlCharsetLine,
                "</HEAD>",
                "<BODY>",
                "<H1 align=\"center\">Type \"Brief Help\"</H1>",
                "<H2>Protagonist</H2>",
                "<P>The general focus of the story is usually a protagonist, or 'Lead'.</P>",
                "<H2>Antagonist</H2>",
                "<P>These are the 'bad guys' which can be used as a personal obstical that the protagonist must over "
                "come. (See Sub-Types) for more details.</P>",
                "<H2>Love Interest</H2>",
                "<P>If applicable these are the love interests for the Protagonists, or other character types.  They, "
                "or gaining their love can also be a form of conflict or obstical to over come.</P>",
                "<H2>Supporting Character</H2>",
                "<P>Could also be called filler characters, such as the Nurse at the desk of a hospital etc, but in "
                "Quillaros case, creating an entry would mean they would usually have more interaction than that.</P>",
                "</BODY>",
                "</HTML>"};
    return {"<HTML><HEAD><TITLE>Sub-Type Help</TITLE>",
            kHtmlCharsetLine,
            "</HEAD>",
            "<BODY>",
            "<H1 align=\"center\">Sub-Type \"Brief Help\"</H1>",
            "<P>Sub-Types apply only to Antagonists, and thus the selector is only enabled when Antagonist Type is "
            "selected!</P>",
            "<H2>General</H2>",
            "<P>This is a catch-all for any Antagonists that don't fall into the main sub-types!</P>",
            "<H2>Transofmrational</H2>",
            "<P>This type is a antagonist that may have been a protagonist or other type of character.</P>",
            "<H2>Mistaken</H2>",
            "<P>This type is originally thought of as an antagonist and is later revealed to be a different type of "
            "character.</P>",
            "<H2>Exagerated</H2>",
            "<P>These antagonists tend to be <i>larger than life</i> and a little cartoon-y.</P>",
            "<H2>Realistic</H2>",
            "<P>The opposite of Exagerated and often quite difficult to pull off.  They are more balanced and real "
            "life characters, or normal.</P>",
            "<H2>Co-Protagonist</H2>",
            "<P>Generally they join forces with the protagonist, but later they are competing for something, such as "
            "another character, goal or even love interest.</P>",
            "</BODY>",
            "</HTML>"};
}

namespace {

// Writes the page into the program's private temporary folder under a name of its own, shows it
// and removes it again.
void showHelpPage(QWidget* owner, bool subType)
{
    // An empty path means there is no folder to use. Going on would put the file at the root of
    // the file system, since the name is joined on after a slash.
    const QString folder = platform::privateTempFolder();
    if (folder.isEmpty()) {
        ShowWarning("Quillaro", "The temporary folder could not be made; the help page cannot be shown.");
        return;
    }
    // The XXXXXX is replaced by characters that make the name unique, so two pages open at once do
    // not collide. The file is deleted when this object goes out of scope, so ShowHTMLReport must
    // be done with it by the time it returns.
    QTemporaryFile file(folder + (subType ? QStringLiteral("/SubTypeHelp-XXXXXX.html")
                                          : QStringLiteral("/TypeHelp-XXXXXX.html")));
    if (!file.open()) {
        ShowWarning("Quillaro", "The help page could not be written:\n" + S(file.errorString()));
        return;
    }
    for (const std::string& line : CharacterTypeHelpLines(subType))
        file.write((line + "\n").c_str());
    // The report is given the file by name while this object still has it open, so lines left in
    // the buffer would be missing from the page.
    file.flush();
    ShowHTMLReport(owner, S(file.fileName()), subType ? "Sub-Type Brief Help" : "Type Brief Help");
}

} // namespace

void TfrmDLGCharacter::btnTypeHelpClick() { showHelpPage(this, false); }

void TfrmDLGCharacter::btnSubTypeHelpClick() { showHelpPage(this, true); }

void TfrmDLGCharacter::txtCharURLButtonClick()
{
    if (!txtCharURL->text().isEmpty())
        LaunchLink(text(txtCharURL), TLinkSchemes::WebAndMail);
}

void TfrmDLGCharacter::txtCharVisualizationButtonClick() { OpenImageSearch(text(txtCharVisualization)); }

// Hands the tags to the tag editor and takes its text back. A blank result leaves the field as it
// was, so the tag editor cannot be used to empty it.
void TfrmDLGCharacter::txtCharTagsButtonClick()
{
    const std::string edited = EditTagList(text(txtCharTags), *context_.Settings);
    if (!TrimText(edited).empty())
        txtCharTags->setText(Q(edited));
}

// Finds the box that belongs to the section through remembered_, lets the writer edit the stored
// list, then refills the box. A section that is not in remembered_ does nothing.
void TfrmDLGCharacter::editRemembered(const std::string& section)
{
    for (const TRemembered& r : remembered_) {
        if (section != r.section)
            continue;
        EditMRUList(*context_.Settings, section, section);
        SetComboEntries(r.combo, DistinctNoCase(ReadRemembered(*shownSettings_, section)));
        // Refilling leaves the entries in the order they were read, so the one box kept sorted has
        // to be sorted again.
        if (r.combo == cboCharRelationship)
            cboCharRelationship->model()->sort(0);
    }
}

// Walks the characters of the context in order and returns the first whose GUID matches, letter
// case ignored. An unknown GUID gives an empty name, so setRecord still adds a row for a
// connection whose character is not in the context.
std::string TfrmDLGCharacter::characterName(const std::string& guid) const
{
    const QString wanted = Q(guid);
    for (const TElementRef& c : context_.Characters)
        if (Q(c.GUID).compare(wanted, Qt::CaseInsensitive) == 0)
            return c.DisplayName;
    return {};
}
