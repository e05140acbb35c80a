/*
 * Collects a pair of texts, the form to correct and its correction, with buttons beside each field
 * to check the spelling, search the web and paste. The spelling buttons share lookupInto and the
 * web buttons share search, so their click methods do no more than choose the fields. A timer
 * started when the dialog is shown keeps OK disabled until both fields hold more than blanks. The
 * result stays in the two public fields; nothing here stores the entry.
 */
#include "chapters/uDLGAddToQuick.h"

#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/uWarning.h"
#include "core/WordLists.h"
#include "chapters/uDLGWordSelect.h"
#include "platform/Str.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


// The lists pointer is kept but not owned, so the lists have to outlive the dialog.
TfrmDLGAddToQuick::TfrmDLGAddToQuick(TWordLists* lists, std::string searchAddress, QWidget* parent)
    : QDialog(parent), lists_(lists), searchAddress_(std::move(searchAddress))
{
    setObjectName(QStringLiteral("frmDLGAddToQuick"));
    setWindowTitle(QStringLiteral("Add to Quick Correct"));
    auto* heading = new QLabel(QStringLiteral("Add to Quick Correct"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto button = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        if (hint)
            b->setToolTip(QLatin1String(hint));
        return b;
    };
    txtToCorrect = new QLineEdit(this);
    txtToCorrect->setObjectName(QStringLiteral("txtToCorrect"));
    btnLookup = button("btnLookup", "ABC", "Check word for correction");
    btnSearchGoogleToCorrect = button("btnSearchGoogleToCorrect", "Web", nullptr);
    btnPasteToCorrect = button("btnPasteToCorrect", "Paste", nullptr);
    txtCorrection = new QLineEdit(this);
    txtCorrection->setObjectName(QStringLiteral("txtCorrection"));
    btnLookupCorrection = button("btnLookupCorrection", "ABC", "Check word for correction");
    btnSearchGoogleCorrection = button("btnSearchGoogleCorrection", "Web", nullptr);
    btnPasteCorrection = button("btnPasteCorrection", "Paste", nullptr);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("To Correct : "), this), 0, 0);
    grid->addWidget(txtToCorrect, 0, 1);
    grid->addWidget(btnLookup, 0, 2);
    grid->addWidget(btnSearchGoogleToCorrect, 0, 3);
    grid->addWidget(btnPasteToCorrect, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Correction : "), this), 1, 0);
    grid->addWidget(txtCorrection, 1, 1);
    grid->addWidget(btnLookupCorrection, 1, 2);
    grid->addWidget(btnSearchGoogleCorrection, 1, 3);
    grid->addWidget(btnPasteCorrection, 1, 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept because tmrUpdateTimer switches this button; the button box owns it.
    OKButton = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    resize(460, 150);

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGAddToQuick::tmrUpdateTimer);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnLookup, &QToolButton::clicked, this, &TfrmDLGAddToQuick::btnLookupClick);
    connect(btnLookupCorrection, &QToolButton::clicked, this, &TfrmDLGAddToQuick::btnLookupCorrectionClick);
    connect(btnPasteToCorrect, &QToolButton::clicked, this, &TfrmDLGAddToQuick::btnPasteToCorrectClick);
    connect(btnPasteCorrection, &QToolButton::clicked, this, &TfrmDLGAddToQuick::btnPasteCorrectionClick);
    connect(btnSearchGoogleToCorrect, &QToolButton::clicked, this, &TfrmDLGAddToQuick::btnSearchGoogleToCorrectClick);
    connect(btnSearchGoogleCorrection, &QToolButton::clicked, this,
            &TfrmDLGAddToQuick::btnSearchGoogleCorrectionClick);
    // Called once directly, so OK already matches the fields before showEvent starts the timer.
    tmrUpdateTimer();
}

// The caret goes to the correction whether or not the other field is filled.
void TfrmDLGAddToQuick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tmrUpdate->start();
    txtCorrection->setFocus();
}

void TfrmDLGAddToQuick::tmrUpdateTimer()
{
    OKButton->setEnabled(!txtToCorrect->text().trimmed().isEmpty() && !txtCorrection->text().trimmed().isEmpty());
}

// Takes the word from checked and puts a chosen spelling into target, which may be the same field.
// The cases are tried in order: empty field, known word, then suggestions. Without lists, a word
// that is not empty brings no message and no change.
void TfrmDLGAddToQuick::lookupInto(QLineEdit& checked, QLineEdit& target)
{
    // Trimmed first, so blanks alone count as empty. The list is asked for the lower-case form,
    // while ChooseSpelling and KeepFirstCapital get the word as typed.
    const std::string word = S(checked.text().trimmed());
    if (word.empty())
        ShowWarning("Quillaro", "Cannot check empty field!");
    else if (lists_ && lists_->Contains(wordlists::Lower(word)))
        ShowWarning("Quillaro", "Word spelled correctly!");
    else if (lists_) {
        std::string chosen;
        // Both tests must pass, so target keeps its text when the chooser returns false or leaves
        // the choice empty.
        if (ChooseSpelling(*lists_, word, chosen, this) && !chosen.empty())
            target.setText(Q(KeepFirstCapital(word, chosen)));
    }
    // Reached in every case, so the caret returns to the checked field even when the spelling went
    // into the other one.
    checked.setFocus();
}

// The chosen spelling goes into the correction, and the form to correct stays as typed.
void TfrmDLGAddToQuick::btnLookupClick() { lookupInto(*txtToCorrect, *txtCorrection); }
void TfrmDLGAddToQuick::btnLookupCorrectionClick() { lookupInto(*txtCorrection, *txtCorrection); }

void TfrmDLGAddToQuick::btnPasteToCorrectClick()
{
    // Replaces the whole field instead of inserting at the caret; a clipboard without text empties
    // it.
    txtToCorrect->setText(QGuiApplication::clipboard()->text());
    txtToCorrect->setFocus();
}

void TfrmDLGAddToQuick::btnPasteCorrectionClick()
{
    txtCorrection->setText(QGuiApplication::clipboard()->text());
    txtCorrection->setFocus();
}

// The encoded words are appended directly, so searchAddress_ has to end where the search words
// begin. An empty field opens nothing.
void TfrmDLGAddToQuick::search(const QLineEdit& field)
{
    const std::string encoded = URLEncode(S(field.text().trimmed()), true);
    if (!encoded.empty())
        OpenURL(searchAddress_ + encoded);
}

void TfrmDLGAddToQuick::btnSearchGoogleToCorrectClick() { search(*txtToCorrect); }
void TfrmDLGAddToQuick::btnSearchGoogleCorrectionClick() { search(*txtCorrection); }
