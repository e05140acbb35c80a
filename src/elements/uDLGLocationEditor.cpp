/*
 * Edits one location record, with the shared fields handled by TElementEditorBase and the owner,
 * affiliation, description and notes handled here. The constructor builds the pages and then the
 * tree nodes that lead to them. After that, setRecord fills the controls and record reads them
 * into a new record, so the controls are the only place where unsaved changes live. A field added
 * to the record needs a line in both methods, unless the base class carries it.
 */
#include "elements/uDLGLocationEditor.h"

#include "elements/EditorParts.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace editorparts;

namespace {

TElementEditorSpec locationSpec()
{
    TElementEditorSpec s;
    s.ObjectName = "frmDLGLocationEditor";
    s.Untitled = QStringLiteral("Location Editor ::  Untitled");
    s.Title = QStringLiteral("Location Editor");
    s.WarningTitle = "Quillaro :: Location Editor";
    s.Prefix = "Location";
    s.What = "location";
    s.Noun = "Location";
    return s;
}

} // namespace

TfrmDLGLocationEditor::TfrmDLGLocationEditor(QWidget* owner, const TElementEditorContext& context)
    : TElementEditorBase(owner, context, locationSpec())
{
    addPage(buildMainPage(QStringLiteral("Location")), "pgLocation");
    // Must follow buildMainPage, which creates the name field.
    txtName->setToolTip(QStringLiteral("The locations's name (Required Field)"));

    // Filled in by headedPage with the layouts of the page it makes; form is handed out again for
    // the View Style page, so this page's rows have to be in place before that.
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* other = headedPage(QStringLiteral("Other Properties"),
                                QStringLiteral("Who owns the place, who it is tied to and what it looks like."), form, box);
    cboLocationBelongsTo = combo(other, "cboLocationBelongsTo", true,
                                 QStringLiteral("If this location has a character in the project that owns it, then "
                                                "select them from the drop down"));
    SetComboEntries(cboLocationBelongsTo, NamesOf(context_.Characters));
    // Clears the entry Qt selects by itself when a list is filled, so that a new location has no
    // owner until one is picked or typed.
    cboLocationBelongsTo->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Belongs To : ")), cboLocationBelongsTo);
    cboLocationAffliation = combo(other, "cboLocationAffliation", true,
                                  QStringLiteral("IF this location is affiliated with an organization enter here, use "
                                                 "drop down for project organizations"));
    SetComboEntries(cboLocationAffliation, NamesOf(context_.Organizations));
    cboLocationAffliation->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Affliation : ")), cboLocationAffliation);
    memLocationDesc = new QPlainTextEdit(other);
    memLocationDesc->setObjectName(QStringLiteral("memLocationDesc"));
    box->addWidget(fieldLabel(QStringLiteral("Description : ")));
    box->addWidget(memLocationDesc, 1);
    addPage(other, "pgOtherProperties");

    // The memo is created inside this call and handed back through memLocationNotes, which is null
    // until then.
    addPage(buildTextPage(QStringLiteral("Notes"), memLocationNotes, "memLocationNotes", "tbPhys1",
                          "Okay to clear notes text?", ""),
            "pgNotes");
    addPage(buildMediaPage(), "pgMedia");
    QWidget* view = buildViewStylePage("cbLocationFore", "cbLocationBack", form);
    lvLocationFlag = flagList(view, "lvLocationFlag");
    lvLocationFlag->setVisible(false);
    addPage(view, "pgViewStyle");

    // Node numbers follow the order of the addPage calls, from 0 for Location to 4 for View Style.
    // A page put in between shifts the numbers after it.
    addNode(QStringLiteral("Location"), 0);
    addNode(QStringLiteral("Other Properties"), 1);
    addNode(QStringLiteral("Notes"), 2);
    addNode(QStringLiteral("Media"), 3);
    addNode(QStringLiteral("View Style"), 4);
    showFirstPage();
}

void TfrmDLGLocationEditor::setRecord(const TLocationRecord& r)
{
    setShared(r);
    cboLocationAffliation->setCurrentText(Q(r.Affilation));
    cboLocationBelongsTo->setCurrentText(Q(r.BelongsTo));
    SetMemoLines(memLocationDesc, r.Description);
    SetMemoLines(memLocationNotes, r.Notes);
    // Comes last, so that the update sees the new record in the controls and not a half-filled
    // editor.
    tmrUpdateTimer();
}

TLocationRecord TfrmDLGLocationEditor::record() const
{
    // Begins with default values; nothing is carried over from the record given to setRecord
    // except through the controls.
    TLocationRecord r;
    takeShared(r);
    r.Affilation = S(cboLocationAffliation->currentText());
    r.BelongsTo = S(cboLocationBelongsTo->currentText());
    r.Description = MemoLines(memLocationDesc);
    r.Notes = MemoLines(memLocationNotes);
    return r;
}

// Passes the path straight to the media page, which the constructor has built by then.
void TfrmDLGLocationEditor::LoadLocationImage(const std::string& path) { media->LoadImage(path); }
