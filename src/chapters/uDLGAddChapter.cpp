/*
 * Builds two input dialogs in code and supplies the fixed choice lists for a chapter's properties.
 * The helpers create named widgets with the dialog as parent, so Qt deletes them together with it.
 * The add-chapter dialog keeps a hidden GUID list on the same index as the visible view point
 * names, and enables OK only while the title holds more than blanks. The dialog for several
 * chapters gathers a count and a starting number. Nothing here creates a chapter: the entries stay
 * in the public fields.
 */
#include "chapters/uDLGAddChapter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Built once on first use and then shared by reference. The order matters, because the chapter
// manager writes an entry's index beside its text: Draft is 1.
const QStringList& ChapterStatusNames()
{
    static const QStringList names{QStringLiteral("Overview"), QStringLiteral("Draft"), QStringLiteral("Edit 1"),
                                   QStringLiteral("Edit 2"), QStringLiteral("Complete")};
    return names;
}

const QStringList& ChapterImportanceNames()
{
    static const QStringList names{QStringLiteral("Main Story Line"), QStringLiteral("Sub-Plot"),
                                   QStringLiteral("Theme"), QStringLiteral("Synopsis"), QStringLiteral("Data")};
    return names;
}

// The index and the number in the caption agree, so "02 - Act Two" is entry 2. An entry put in
// between would shift the indexes the chapter manager writes to its rows.
const QStringList& ChapterActNames()
{
    static const QStringList names{QStringLiteral("00 - Prologue"), QStringLiteral("01 - Act One"),
                                   QStringLiteral("02 - Act Two"), QStringLiteral("03 - Act Three"),
                                   QStringLiteral("04 - Epilogue")};
    return names;
}

namespace {

// The hint serves as both tooltip and placeholder. The bytes are read as Latin-1, so names and
// hints should stay plain ASCII.
QLineEdit* lineEdit(QWidget* parent, const char* name, const char* hint)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(QLatin1String(hint));
    e->setPlaceholderText(QLatin1String(hint));
    return e;
}

// Given items, Qt selects the first one by itself, so status, act and importance start on index 0;
// an empty list leaves the box without a current entry.
QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->addItems(items);
    return c;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    b->setToolTip(QLatin1String(hint));
    return b;
}

// The buttons come back through the reference parameters and belong to dlg. The row has no owner
// until the caller adds it to a layout.
QHBoxLayout* okCancel(QDialog* dlg, QPushButton*& ok, QPushButton*& cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Return pressed in a text field triggers this button, and does nothing while it is disabled.
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), dlg);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    return row;
}

QLabel* heading(QDialog* dlg, const QString& text)
{
    auto* l = new QLabel(text, dlg);
    l->setObjectName(QStringLiteral("lblHeading"));
    QFont f = l->font();
    f.setBold(true);
    // Relative to the inherited font, so a 9-point dialog gets a 13-point heading.
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

} // namespace

TfrmDLGAddChapter::TfrmDLGAddChapter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGAddChapter"));
    setWindowTitle(QStringLiteral("Add Chapter"));
    auto* col = new QVBoxLayout(this);
    lblHeading = heading(this, QStringLiteral("Add Chapter to Project"));
    col->addWidget(lblHeading);

    auto* form = new QFormLayout;
    col->addLayout(form);
    txtChapterTitle = lineEdit(this, "txtChapterTitle", "Enter a title for your chapter");
    form->addRow(QStringLiteral("Chapter Title : "), txtChapterTitle);
    txtSummary = lineEdit(this, "txtSummary", "Enter the summary for your chapter");
    form->addRow(QStringLiteral("Summary : "), txtSummary);
    cboChapter_Status = dropDown(this, "cboChapter_Status", ChapterStatusNames());
    form->addRow(QStringLiteral("Status : "), cboChapter_Status);
    cboViewPoint = dropDown(this, "cboViewPoint", {});
    // Entry n holds the GUID of name n in cboViewPoint. Both start empty and have to be filled in
    // the same order.
    cboViewPointGUID = dropDown(this, "cboViewPointGUID", {});
    cboViewPointGUID->setVisible(false);
    form->addRow(QStringLiteral("View Point : "), cboViewPoint);

    auto* actRow = new QHBoxLayout;
    cboAct = dropDown(this, "cboAct", ChapterActNames());
    btnThreeActHelp = toolButton(this, "btnThreeActHelp", "?", "Click for Description");
    btnThreeActHelp1 = toolButton(this, "btnThreeActHelp1", "www", "Click for Description");
    actRow->addWidget(cboAct, 1);
    actRow->addWidget(btnThreeActHelp);
    actRow->addWidget(btnThreeActHelp1);
    form->addRow(QStringLiteral("Act : "), actRow);

    cboChapter_Importance = dropDown(this, "cboChapter_Importance", ChapterImportanceNames());
    form->addRow(QStringLiteral("Importance : "), cboChapter_Importance);

    auto* tagRow = new QHBoxLayout;
    txtChapter_Tags =
        lineEdit(this, "txtChapter_Tags", "Enter Tags (Comma seperated values) or use button for editor");
    btnTag = toolButton(this, "btnTag", "...", "Click to use Tag editor");
    tagRow->addWidget(txtChapter_Tags, 1);
    tagRow->addWidget(btnTag);
    form->addRow(QStringLiteral("Tags : "), tagRow);
    txtArc = lineEdit(this, "txtArc", "Enter the Arc for the chapter");
    form->addRow(QStringLiteral("Arc : "), txtArc);
    col->addLayout(okCancel(this, btnOK, btnCancel));
    setMinimumWidth(480);

    connect(cboViewPoint, &QComboBox::currentIndexChanged, this, [this] { cboViewPointChange(); });
    // Tags are upper-cased as they are typed, the caret kept in its place.
    connect(txtChapter_Tags, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        // Text already in capitals is left alone, since setText would clear the field's undo
        // history.
        if (upper == text)
            return;
        // setText puts the caret at the end, so its place is read first and restored afterwards.
        // It does not emit textEdited, so this handler does not call itself.
        const int caret = txtChapter_Tags->cursorPosition();
        txtChapter_Tags->setText(upper);
        txtChapter_Tags->setCursorPosition(caret);
    });
    tmrUpdatre = new QTimer(this);
    tmrUpdatre->setObjectName(QStringLiteral("tmrUpdatre"));
    tmrUpdatre->setInterval(250);
    connect(tmrUpdatre, &QTimer::timeout, this, [this] { tmrUpdatreTimer(); });
    // Checks a changed title at once instead of at the next 250 ms tick.
    connect(txtChapterTitle, &QLineEdit::textChanged, this, [this] { tmrUpdatreTimer(); });
    tmrUpdatre->start();
    // The title is still empty, so this first call disables OK from the start. It uses btnOK and
    // must come after okCancel has made it.
    tmrUpdatreTimer();
}

// No chosen name gives -1, which clears the GUID too. An index the GUID list does not reach, such
// as 3 with three GUIDs, also gives -1, so a name is not left paired with another name's GUID.
void TfrmDLGAddChapter::cboViewPointChange()
{
    const int i = cboViewPoint->currentIndex();
    cboViewPointGUID->setCurrentIndex(i < cboViewPointGUID->count() ? i : -1);
}

void TfrmDLGAddChapter::tmrUpdatreTimer() { btnOK->setEnabled(!txtChapterTitle->text().trimmed().isEmpty()); }

TfrmDLGAddMulti::TfrmDLGAddMulti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGAddMulti"));
    setWindowTitle(QStringLiteral("Add Multiple Chapters"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(heading(this, QStringLiteral("Add Multiple Chapters")));
    auto* form = new QFormLayout;
    col->addLayout(form);
    auto* countRow = new QHBoxLayout;
    seChapters = new QSpinBox(this);
    seChapters->setObjectName(QStringLiteral("seChapters"));
    // Both ends are allowed, so the dialog can be accepted with 0 chapters.
    seChapters->setRange(0, 100);
    seChapters->setValue(1);
    btnAddTen = new QPushButton(QStringLiteral("+10"), this);
    btnAddTen->setObjectName(QStringLiteral("btnAddTen"));
    btnSubtractTen = new QPushButton(QStringLiteral("-10"), this);
    btnSubtractTen->setObjectName(QStringLiteral("btnSubtractTen"));
    countRow->addWidget(seChapters, 1);
    countRow->addWidget(btnAddTen);
    countRow->addWidget(btnSubtractTen);
    form->addRow(QStringLiteral("How Many Chapters : "), countRow);
    seCountFrom = new QSpinBox(this);
    seCountFrom->setObjectName(QStringLiteral("seCountFrom"));
    seCountFrom->setRange(0, 100);
    form->addRow(QStringLiteral("Count From : "), seCountFrom);
    col->addLayout(okCancel(this, btnOK, btnCancel));
    connect(btnAddTen, &QPushButton::clicked, this, [this] { btnAddTenClick(); });
    connect(btnSubtractTen, &QPushButton::clicked, this, [this] { btnSubtractTenClick(); });
}

// The spin box keeps to its range: from 95 this gives 100, not 105.
void TfrmDLGAddMulti::btnAddTenClick() { seChapters->setValue(seChapters->value() + 10); }

// Clamped in the same way: from 4 the result is 0.
void TfrmDLGAddMulti::btnSubtractTenClick() { seChapters->setValue(seChapters->value() - 10); }
