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
    txtName->setToolTip(QStringLiteral("The locations's name (Required Field)"));

    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* other = headedPage(QStringLiteral("Other Properties"),
                                QStringLiteral("Who owns the place, who it is tied to and what it looks like."), form, box);
    cboLocationBelongsTo = combo(other, "cboLocationBelongsTo", true,
                                 QStringLiteral("If this location has a character in the project that owns it, then "
                                                "select them from the drop down"));
    SetComboEntries(cboLocationBelongsTo, NamesOf(context_.Characters));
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

    addPage(buildTextPage(QStringLiteral("Notes"), memLocationNotes, "memLocationNotes", "tbPhys1",
                          "Okay to clear notes text?", ""),
            "pgNotes");
    addPage(buildMediaPage(), "pgMedia");
    QWidget* view = buildViewStylePage("cbLocationFore", "cbLocationBack", form);
    lvLocationFlag = flagList(view, "lvLocationFlag");
    lvLocationFlag->setVisible(false);
    addPage(view, "pgViewStyle");

    addNode(QStringLiteral("Location"), 0);
    addNode(QStringLiteral("Other Properties"), 1);
    addNode(QStringLiteral("Notes"), 2);
    addNode(QStringLiteral("Media"), 3);
    addNode(QStringLiteral("View Style"), 4);
    showFirstPage();
}

void TfrmDLGLocationEditor::setRecord(const TLocationRecord& r)
{
    txtID->setText(Q(r.GUID));
    txtDisplayName->setText(Q(r.DisplayName));
    txtName->setText(Q(r.Name));
    txtAlternates->setText(Q(r.Alternate));
    txtVisualization->setText(Q(r.Visualization));
    txtURL->setText(Q(r.RelevantLink));
    txtTags->setText(Q(r.Tags));
    cboLocationAffliation->setCurrentText(Q(r.Affilation));
    cboOrigin->setCurrentText(Q(r.Origin));
    cboLocationBelongsTo->setCurrentText(Q(r.BelongsTo));
    portrait->setFileName(r.Portrait);
    SetMemoLines(memLocationDesc, r.Description);
    SetMemoLines(memLocationNotes, r.Notes);
    cbFore->setColor(r.ForeColor);
    cbBack->setColor(r.BackColor);
    media->setEntries(r.Media);
    tmrUpdateTimer();
}

TLocationRecord TfrmDLGLocationEditor::record() const
{
    TLocationRecord r;
    r.GUID = S(txtID->text());
    r.DisplayName = S(txtDisplayName->text());
    r.Name = S(txtName->text());
    r.Alternate = S(txtAlternates->text());
    r.Visualization = S(txtVisualization->text());
    r.RelevantLink = S(txtURL->text());
    r.Tags = S(txtTags->text());
    r.Affilation = S(cboLocationAffliation->currentText());
    r.Origin = S(cboOrigin->currentText());
    r.BelongsTo = S(cboLocationBelongsTo->currentText());
    r.Portrait = portrait->fileName();
    r.Description = MemoLines(memLocationDesc);
    r.Notes = MemoLines(memLocationNotes);
    r.ForeColor = cbFore->color();
    r.BackColor = cbBack->color();
    r.Media = media->entries();
    return r;
}

void TfrmDLGLocationEditor::LoadLocationImage(const std::string& path) { media->LoadImage(path); }
