/*
 * Shows a small dialog that asks for a search term, the fields to look in and whether case
 * matters. It does no searching itself: the caller reads the term and the tick boxes from the
 * widgets, and the fields by position through fieldChecked. OK and Cancel merely close it with
 * their result.
 */
#include "tools/uDLGIdeaSearch.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Makes the bold silver caption used for each row of the form.
QLabel* silverLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: silver;"));
    return l;
}

} // namespace

TfrmDLGIdeaSearch::TfrmDLGIdeaSearch(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDLGIdeaSearch"));
    setWindowTitle(QStringLiteral("Idea's Search"));
    setFixedSize(305, 194);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    v->addLayout(form);
    txtSearchTerm = new QLineEdit(this);
    txtSearchTerm->setObjectName(QStringLiteral("txtSearchTerm"));
    txtSearchTerm->setToolTip(QStringLiteral("Enter a search term"));
    form->addRow(silverLabel(QStringLiteral("Search Term : "), this), txtSearchTerm);
    lbFields = new QListWidget(this);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    // The order is part of the interface, because the fields are addressed by position: 0 is
    // Title, 3 is Tags and 5 is Related Fandom. All start ticked.
    for (const char* f : {"Title", "Author", "Summary", "Tags - (Case Insensitive!)", "Notes", "Related Fandom"}) {
        auto* item = new QListWidgetItem(QLatin1String(f), lbFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    form->addRow(silverLabel(QStringLiteral("Fields : "), this), lbFields);
    chkCaseSensitive = new QCheckBox(QStringLiteral("Case Sensitive Search ? "), this);
    chkCaseSensitive->setObjectName(QStringLiteral("chkCaseSensitive"));
    form->addRow(silverLabel(QStringLiteral("Case Sensitive : "), this), chkCaseSensitive);
    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(ButtonPanel1);
    txtSearchTerm->setFocus();
}

// `index` must be 0 to 5, as item() gives null outside the list and the result is used directly.
bool TfrmDLGIdeaSearch::fieldChecked(int index) const { return lbFields->item(index)->checkState() == Qt::Checked; }

// Ticks or clears one field from code, under the same range of `index` as fieldChecked.
void TfrmDLGIdeaSearch::setFieldChecked(int index, bool on)
{
    lbFields->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
