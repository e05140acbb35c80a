/*
 * Builds the renumbering and version-entry dialogs and works out a chapter's new title from its
 * old one. Both dialogs take their heading and button row from the same two helpers, with a form
 * laid out between them. The renumber dialog's fields travel as one options value, which the title
 * function combines with a number and the name it cuts out of the old title. The title functions
 * touch no widget, so they can be called without a dialog.
 */
#include "chapters/uDLGChapterTools.h"

#include "platform/Str.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Strips spaces and tabs only; other white space stays. Text of nothing but blanks returns empty
// before the last-character search is used.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The layout is installed on the dialog at once, so callers must add their form first and the
// buttons after it to keep the order on screen.
QVBoxLayout* frame(QDialog* dlg, const char* caption, const char* headingText)
{
    dlg->setWindowTitle(QLatin1String(caption));
    auto* col = new QVBoxLayout(dlg);
    auto* heading = new QLabel(QLatin1String(headingText), dlg);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    col->addWidget(heading);
    return col;
}

// Pass okOut when the dialog must enable or disable OK itself; otherwise OK stays enabled. Being
// the default button, OK also answers Enter.
void okCancel(QDialog* dlg, QVBoxLayout* col, QPushButton** okOut = nullptr)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dlg);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    col->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    if (okOut)
        *okOut = ok;
}

} // namespace

// Cuts at the first separator only: "One - A - B" at "-" gives "One" and "A - B", both trimmed.
// Without a match the whole text comes back untrimmed as the first part.
std::pair<std::string, std::string> SplitAtSeparator(const std::string& text, const std::string& separator)
{
    // An empty separator would be found at position 0, so it is treated as not found.
    const auto at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos)
        return {text, std::string()};
    return {trimmed(text.substr(0, at)), trimmed(text.substr(at + separator.size()))};
}

// With "Chapter", 7, Lead10 and "-", the old title "Ch 3 - The Storm" becomes "Chapter 07 - The
// Storm".
std::string RenumberedTitle(const std::string& oldTitle, int number, const TRenumberOptions& o)
{
    std::string digits = std::to_string(number);
    // Lead100 wins if both flags are set: 7 gives "007", 42 gives "042", and 100 stays as it is.
    if (o.Lead100)
        digits = (number <= 9 ? "00" : number <= 99 ? "0" : "") + digits;
    else if (o.Lead10)
        digits = (number <= 9 ? "0" : "") + digits;
    const std::string head = o.ChapterText + " " + digits + " ";
    const std::string sep = trimmed(o.Separator);
    // A blank separator offers no place to cut, so the old title is not consulted.
    if (sep.empty())
        return head + o.Separator;
    // The search takes the separator as typed, blanks included, while the new title is written
    // with the trimmed one.
    const std::string rest = SplitAtSeparator(oldTitle, o.Separator).second;
    return rest.empty() ? head + sep : head + sep + " " + rest;
}

TfrmDLGChapterRenumber::TfrmDLGChapterRenumber(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGChapterRenumber"));
    QVBoxLayout* col = frame(this, "Renumber Chapters", "Renumber Chapter");
    auto* form = new QFormLayout;
    col->addLayout(form);
    txtChapterText = new QLineEdit(this);
    txtChapterText->setObjectName(QStringLiteral("txtChapterText"));
    txtChapterText->setToolTip(QStringLiteral("Enter Chapter Text (i.e. 'Chapter')"));
    form->addRow(QStringLiteral("Chapter Text : "), txtChapterText);
    seStartNumber = new QSpinBox(this);
    seStartNumber->setObjectName(QStringLiteral("seStartNumber"));
    // The spin box clamps to this range, including values set through setOptions.
    seStartNumber->setRange(0, 100);
    form->addRow(QStringLiteral("Chapter Start Number: "), seStartNumber);
    txtSep = new QLineEdit(this);
    txtSep->setObjectName(QStringLiteral("txtSep"));
    txtSep->setToolTip(QStringLiteral("Enter Name Seperator (i.e. '-')"));
    form->addRow(QStringLiteral("Chapter Seperator : "), txtSep);
    chkLeadingZero10 = new QCheckBox(QStringLiteral("Use Leading Zero for <10 ? "), this);
    chkLeadingZero10->setObjectName(QStringLiteral("chkLeadingZero10"));
    form->addRow(QStringLiteral("Add Leading Zero <10 : "), chkLeadingZero10);
    chkLeadingZero100 = new QCheckBox(QStringLiteral("Use Leading Zero for <100 ? "), this);
    chkLeadingZero100->setObjectName(QStringLiteral("chkLeadingZero100"));
    form->addRow(QStringLiteral("Add Leading Zero's <100 : "), chkLeadingZero100);
    // btnOK must be set before tmrUpdateTimer first runs, since that dereferences it.
    okCancel(this, col, &btnOK);
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));

    connect(chkLeadingZero10, &QCheckBox::toggled, this, [this] { chkLeadingZero10Click(); });
    connect(chkLeadingZero100, &QCheckBox::toggled, this, [this] { chkLeadingZero100Click(); });
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    connect(txtChapterText, &QLineEdit::textChanged, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    // Called once directly so that OK starts disabled for the empty text instead of waiting for
    // the first tick.
    tmrUpdateTimer();
}

// Setting the boxes fires their handlers: if both flags are true, checking the second clears the
// first, so Lead100 prevails here as it does in RenumberedTitle.
void TfrmDLGChapterRenumber::setOptions(const TRenumberOptions& o)
{
    txtChapterText->setText(Q(o.ChapterText));
    seStartNumber->setValue(o.StartNumber);
    txtSep->setText(Q(o.Separator));
    chkLeadingZero10->setChecked(o.Lead10);
    chkLeadingZero100->setChecked(o.Lead100);
}

TRenumberOptions TfrmDLGChapterRenumber::options() const
{
    // The values are matched by position, so their order must follow the fields of
    // TRenumberOptions.
    return {S(txtChapterText->text()), seStartNumber->value(), S(txtSep->text()), chkLeadingZero10->isChecked(),
            chkLeadingZero100->isChecked()};
}

// The two zero options exclude each other, though both may be off. Clearing the other box fires
// its handler, which finds it unchecked and stops, so the pair cannot loop.
void TfrmDLGChapterRenumber::chkLeadingZero10Click()
{
    if (chkLeadingZero10->isChecked())
        chkLeadingZero100->setChecked(false);
}

void TfrmDLGChapterRenumber::chkLeadingZero100Click()
{
    if (chkLeadingZero100->isChecked())
        chkLeadingZero10->setChecked(false);
}

// Text of blanks alone counts as empty and keeps OK disabled.
void TfrmDLGChapterRenumber::tmrUpdateTimer() { btnOK->setEnabled(!txtChapterText->text().trimmed().isEmpty()); }

// The date is shown read-only, while title and notes start empty and may be left so, as OK does
// not depend on them.
TfrmDLGVersionProp::TfrmDLGVersionProp(const QString& dateTime, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGVersionProp"));
    QVBoxLayout* col = frame(this, "Version Entries Properties", "Version Entry Editor");
    auto* form = new QFormLayout;
    col->addLayout(form);
    txtDateTime = new QLineEdit(dateTime, this);
    txtDateTime->setObjectName(QStringLiteral("txtDateTime"));
    txtDateTime->setReadOnly(true);
    form->addRow(QStringLiteral("Date/Time : "), txtDateTime);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    form->addRow(QStringLiteral("Title : "), txtTitle);
    txtNotes = new QLineEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    form->addRow(QStringLiteral("Notes : "), txtNotes);
    okCancel(this, col);
    setMinimumWidth(420);
}
