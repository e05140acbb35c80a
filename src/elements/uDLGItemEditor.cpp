/*
 * Edits one item record on pages supplied partly by TElementEditorBase and partly built here. The
 * constructor creates the pages and then the tree nodes that point to them by number; setRecord
 * spreads a record over the controls, and record gathers a new one from them. The controls hold
 * the working state in between, so the HTML sheet, which starts from record, shows what is on
 * screen at that moment. The item class list joins built-in and remembered entries, and
 * rememberLists writes the combined list back to the settings.
 */
#include "elements/uDLGItemEditor.h"
#include "core/SettingsEdit.h"

#include "core/CaseBlindLists.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/AbilityList.h"
#include "elements/EditorParts.h"
#include "elements/ElementSheets.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"
#include "window/uAsk.h"
#include "window/uDLGMRU.h"
#include "window/uWarning.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editorparts;

namespace {

TElementEditorSpec itemSpec()
{
    TElementEditorSpec s;
    s.ObjectName = "frmDLGItemEditor";
    s.Untitled = QStringLiteral("Item Editor :: Untitled");
    s.Title = QStringLiteral("Item Editor");
    s.WarningTitle = "Quillaro :: Item Editor";
    s.Prefix = "Item";
    s.What = "item";
    s.Noun = "Item";
    return s;
}

} // namespace

const TStrings& BuiltInItemClasses()
{
    // Built on the first call and shared from then on. A caller that wants to extend the list
    // takes a copy, as the constructor does.
    static const TStrings classes = {"Mundane", "Every-Day Item", "Magical", "Weapon", "Magical Weapon",
                                     "Magical Item", "Mystical", "Alien", "Biological", "Tech"};
    return classes;
}

TfrmDLGItemEditor::TfrmDLGItemEditor(QWidget* owner, const TElementEditorContext& context)
    : TElementEditorBase(owner, context, itemSpec())
{
    addPage(buildMainPage(QStringLiteral("Item")), "pgItem");

    // Both pointers are set by headedPage to the layouts of the page under construction. They are
    // reused for later pages, so the rows of this page must be added before the next call that
    // takes them.
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* other = headedPage(QStringLiteral("Other Properties"),
                                QStringLiteral("Who owns the item, what kind of thing it is and what it looks like."),
                                form, box);
    cboItemBelongsTo = combo(other, "cboItemBelongsTo", true,
                             QStringLiteral("If this item has a character in the project that owns it, then select "
                                            "them from the drop down"));
    SetComboEntries(cboItemBelongsTo, NamesOf(context_.Characters));
    // Qt selects the first entry added to an empty combo box. Clearing the text keeps the first
    // character from passing as the chosen owner.
    cboItemBelongsTo->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Belongs To : ")), cboItemBelongsTo);
    cboItemClass = combo(other, "cboItemClass", true);
    btnClassMRU = button(other, "btnClassMRU", QStringLiteral("..."), QStringLiteral("Edit the list"));
    connect(btnClassMRU, &QToolButton::clicked, this, &TfrmDLGItemEditor::btnClassMRUClick);
    // The set is seeded with the built-in classes, then lets through only remembered names it has
    // not met in any letter case. Remembered entries "magical", "Relic" and "relic" therefore add
    // just "Relic", after the built-in ones.
    TStrings classes = BuiltInItemClasses();
    TIgnoringCaseSet held;
    for (const std::string& c : classes)
        held.Add(c);
    for (const std::string& c : ReadRemembered(*remembered_, "ItemClassMRU"))
        if (held.Add(c))
            classes.push_back(c);
    SetComboEntries(cboItemClass, classes);
    cboItemClass->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Item Class : ")), withButtons(cboItemClass, {btnClassMRU}));
    cboItemAffliation = combo(other, "cboItemAffliation", true,
                              QStringLiteral("IF this item is affiliated with an organization enter here, use drop "
                                             "down for project organizations"));
    SetComboEntries(cboItemAffliation, NamesOf(context_.Organizations));
    cboItemAffliation->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Affliation : ")), cboItemAffliation);
    memItemDesc = new QPlainTextEdit(other);
    memItemDesc->setObjectName(QStringLiteral("memItemDesc"));
    memItemDesc->setToolTip(QStringLiteral("This can be used to enter a physcial description, or notes on the item "
                                           "that will help later"));
    box->addWidget(fieldLabel(QStringLiteral("Description : ")));
    box->addWidget(memItemDesc, 1);
    addPage(other, "pgOtherProperties");

    addPage(buildTextPage(QStringLiteral("Notes"), memItemNotes, "memItemNotes", "tbPhys1", "Okay to clear notes text?", ""),
            "pgNotes");
    addPage(buildMediaPage(), "pgMedia");
    QWidget* view = buildViewStylePage("cbCharFore", "cbCharBack", form);
    lvCharFlag = flagList(view, "lvCharFlag");
    // The flag is kept in the record but, as the list shows none, chosen nowhere.
    lvCharFlag->setVisible(false);
    addPage(view, "pgViewStyle");

    QWidget* page = headedPage(QStringLiteral("Abilities/Properties"),
                               QStringLiteral("What the item can do, with its type and strength."), form, box);
    TAbilityListSpec spec;
    spec.Settings = context_.Settings;
    spec.AddCaption = "Item Abilities :: New Entry";
    spec.EditCaptionPrefix = "Item Abilities :: ";
    spec.SheetButton = "ToolButton3";
    abilities = new TAbilityList(spec, page);
    // The button belongs to the ability list, but the sheet needs the whole record, so the click
    // is handled by the editor.
    connect(abilities->btnSheet, &QToolButton::clicked, this, &TfrmDLGItemEditor::ToolButton3Click);
    box->addWidget(abilities, 1);
    addPage(page, "pgAbilities");

    // The second argument is the page's position in the order of the addPage calls above.
    // Abilities was added last and is page 5, although its node stands before Media, page 3.
    // Moving or inserting a page means renumbering these calls.
    addNode(QStringLiteral("Item"), 0);
    addNode(QStringLiteral("Other Properties"), 1);
    addNode(QStringLiteral("Notes"), 2);
    addNode(QStringLiteral("Abilities/Properties"), 5);
    addNode(QStringLiteral("Media"), 3);
    addNode(QStringLiteral("View Style"), 4);
    showFirstPage();
}

void TfrmDLGItemEditor::setRecord(const TItemRecord& r)
{
    setShared(r);
    cboItemBelongsTo->setCurrentText(Q(r.BelongsTo));
    cboItemClass->setCurrentText(Q(r.Class));
    cboItemAffliation->setCurrentText(Q(r.Affilation));
    SetMemoLines(memItemDesc, r.Description);
    SetMemoLines(memItemNotes, r.Notes);
    // A flag outside the list is kept as it is stored.
    lvCharFlag->setProperty("storedFlag", r.ImageIndex);
    // With 12 flags in the list, a stored 3 selects row 3, while a stored 40 selects none and
    // lives on only in the property, from which record takes it back.
    lvCharFlag->setCurrentRow(r.ImageIndex >= 0 && r.ImageIndex < lvCharFlag->count() ? r.ImageIndex : -1);
    abilities->setAbilities(r.Abilities);
    // Called directly, after the controls have been filled, so that the update works on the new
    // record.
    tmrUpdateTimer();
}

TItemRecord TfrmDLGItemEditor::record() const
{
    // Starts from a default record, not from the one passed to setRecord. A field added to
    // TItemRecord has to be gathered here or in takeShared, or editing an item would lose its
    // value.
    TItemRecord r;
    takeShared(r);
    r.BelongsTo = S(cboItemBelongsTo->currentText());
    r.Class = S(cboItemClass->currentText());
    r.Affilation = S(cboItemAffliation->currentText());
    r.Description = MemoLines(memItemDesc);
    r.Notes = MemoLines(memItemNotes);
    const int row = lvCharFlag->currentRow();
    const QVariant stored = lvCharFlag->property("storedFlag");
    // A current row wins over the stored number. Without a row the stored number is returned
    // unchanged, and an editor that was never given a record yields -1.
    r.ImageIndex = row >= 0 ? row : (stored.isValid() ? stored.toInt() : -1);
    r.Abilities = abilities->abilities();
    return r;
}

void TfrmDLGItemEditor::btnClassMRUClick()
{
    EditMRUList(*context_.Settings, "Item Class MRU", "ItemClassMRU");
    SetComboEntries(cboItemClass, ReadRemembered(*remembered_, "ItemClassMRU"));
}

void TfrmDLGItemEditor::rememberLists(TSettingsEdit& settings)
{
    // The combo box holds the built-in classes too, so they are written along with the remembered
    // ones and the typed text. The case-blind set in the constructor keeps them from showing twice
    // next time.
    settings.WriteNumberedList("ItemClassMRU", WithTyped(ComboEntries(cboItemClass), S(cboItemClass->currentText())));
}

void TfrmDLGItemEditor::ToolButton3Click()
{
    const TItemRecord r = record();
    // The callback is optional, so it is tested before the call. Without it the folder stays empty
    // and the save dialog is offered a bare file name, such as Lamp.html.
    const std::string folder = context_.ProjectExportDir ? context_.ProjectExportDir() : std::string();
    // Missing parent folders are created as well, and an existing folder is no error. This comes
    // before the save dialog, so the folder remains even if the user then cancels.
    if (!folder.empty())
        QDir().mkpath(Q(folder));
    const QString proposed =
        (folder.empty() ? QString() : Q(AddBackslash(folder))) + Q(StripPunctuationAndDigits(r.Name)) + QStringLiteral(".html");
    QString file = platform::chooseSaveFile(this, QStringLiteral("Export to..."), proposed,
                                            ToQtFileFilter("HTML Files|*.html;*.htm"));
    if (file.isEmpty())
        return;
    // Only a name without a suffix is extended: lamp becomes lamp.html, while lamp.htm and lamp.v2
    // stay as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".html");
    // The values are matched to the sheet's fields by position. Several neighbours are texts, so a
    // swapped pair would compile and print under the wrong heading.
    TItemSheet sheet{r.DisplayName, r.Name, r.Alternate, r.Visualization, r.RelevantLink, r.Origin, r.Abilities, r.Notes};
    std::string error;
    // A failed write is reported and ends the routine, so the user is not asked to view a sheet
    // that was not written.
    if (!WriteSheetFile(S(file), ItemSheetLines(sheet, context_.Author, platform::clock().now()), &error)) {
        ShowWarning("Quillaro :: Item Editor", "The item sheet could not be written:\n" + error);
        return;
    }
    // Any answer other than Yes opens the sheet in the program's own report window.
    if (Ask("View file in external \"HTML\" viewer now?") == TfrmAsk::ResultYes)
        OpenDocument(S(file));
    else
        ShowHTMLReport(this, S(file), "Item Editor :: Item Sheet Export");
}
