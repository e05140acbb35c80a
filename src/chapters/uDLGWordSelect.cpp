/*
 * Offers replacements for a misspelled word. ChooseSpelling makes the dialog, SetWord fills the
 * list from TWordLists, and the selected row comes back as the replacement when the dialog is
 * accepted. Adding the word to the user dictionary ends the other way: it rejects the dialog, so
 * the caller gets false and no replacement. The yes/no question runs through ask_, which a caller
 * can supply in place of the message box.
 */
#include "chapters/uDLGWordSelect.h"

#include "core/WordLists.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Closing the box any other way than with Yes counts as No.
bool askInBox(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillaro"), QString(), QMessageBox::Yes | QMessageBox::No,
                    parent);
    ShowWriterText(box, question);
    return platform::showModal(box, platform::ModalKind::Message, question) == QMessageBox::Yes;
}

} // namespace

// lists is kept by reference and must outlive the dialog.
TfrmDLGWordSelect::TfrmDLGWordSelect(TWordLists& lists, QWidget* parent, AskYesNo ask)
    : QDialog(parent), lists_(lists), ask_(std::move(ask))
{
    setObjectName(QStringLiteral("frmDLGWordSelect"));
    setWindowTitle(QStringLiteral("Possible Spellings"));
    // The default needs this dialog as the box's parent, so it is built here and not in the
    // parameter list.
    if (!ask_) ask_ = [this](const QString& q) { return askInBox(this, q); };

    auto* heading = new QLabel(QStringLiteral("Spell Check : Possible Spellings"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    txtToCheck = new QLineEdit(this);
    txtToCheck->setObjectName(QStringLiteral("txtToCheck"));
    // Disabled so the user cannot change it: btnAddToDictClick adds the text of this field.
    txtToCheck->setEnabled(false);
    btnAddToDict = new QToolButton(this);
    btnAddToDict->setObjectName(QStringLiteral("btnAddToDict"));
    btnAddToDict->setText(QStringLiteral("+"));
    btnAddToDict->setToolTip(QStringLiteral("Add to dictionary"));
    lbWords = new QListWidget(this);
    lbWords->setObjectName(QStringLiteral("lbWords"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Incorrect Word : "), this));
    row->addWidget(txtToCheck, 1);
    row->addWidget(btnAddToDict);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(row);
    layout->addWidget(lbWords, 1);
    layout->addWidget(buttons);
    resize(340, 300);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbWords, &QListWidget::itemDoubleClicked, this, &TfrmDLGWordSelect::lbWordsDblClick);
    connect(btnAddToDict, &QToolButton::clicked, this, &TfrmDLGWordSelect::btnAddToDictClick);
}

void TfrmDLGWordSelect::SetWord(const std::string& word)
{
    txtToCheck->setText(Q(word));
    TStrings alike;
    lists_.FindSoundAlikes(word, alike);
    // Emptied first so a second SetWord does not add to the earlier suggestions.
    lbWords->clear();
    for (const std::string& w : alike) lbWords->addItem(Q(w));
}

std::string TfrmDLGWordSelect::SelectedWord() const
{
    const QListWidgetItem* item = lbWords->currentItem();
    // The current row of a list need not be selected, so both are tested before its text counts as
    // a choice.
    return item && item->isSelected() ? S(item->text()) : std::string();
}

void TfrmDLGWordSelect::lbWordsDblClick() { accept(); }

void TfrmDLGWordSelect::btnAddToDictClick()
{
    const QString word = txtToCheck->text();
    if (!ask_(QStringLiteral("Add [") + word + QStringLiteral("] to dictionary?"))) return;
    // A word that did not reach the file is not in the dictionary (the failure is said where every
    // write of the settings folder's lists is): the choice stays open.
    if (!lists_.AddToUserDictionary(S(word)))
        return;
    // The word now stands as written, so there is nothing to replace.
    reject();
}

bool ChooseSpelling(TWordLists& lists, const std::string& word, std::string& replacement, QWidget* parent,
                    TfrmDLGWordSelect::AskYesNo ask)
{
    TfrmDLGWordSelect dlg(lists, parent, std::move(ask));
    dlg.SetWord(word);
    // Cancel leaves replacement untouched; OK with no row selected sets it to empty and also
    // returns false.
    if (platform::showModal(dlg) != QDialog::Accepted) return false;
    replacement = dlg.SelectedWord();
    return !replacement.empty();
}
