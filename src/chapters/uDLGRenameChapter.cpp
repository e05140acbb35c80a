/*
 * Shows a chapter's title for editing beside its id, which can only be copied. A 250 ms timer and
 * the title's textChanged signal both run tmrUpdateTimer, which keeps OK disabled while the title
 * is blank. The label and the id field act as click targets through the event filter, sharing
 * Label1Click with the Copy button. The dialog renames nothing itself: the new title is in
 * txtChapterTitle for the caller to read after OK.
 */
#include "chapters/uDLGRenameChapter.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDLGRenameChapter::TfrmDLGRenameChapter(const QString& title, const QString& guid, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGRenameChapter"));
    setWindowTitle(QStringLiteral("Rename Chapter"));
    auto* col = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Rename Chapter"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    col->addWidget(heading);

    auto* grid = new QGridLayout;
    col->addLayout(grid);
    Label1 = new QLabel(QStringLiteral("Chapter ID : "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    txtChapterGUID = new QLineEdit(guid, this);
    txtChapterGUID->setObjectName(QStringLiteral("txtChapterGUID"));
    txtChapterGUID->setReadOnly(true);
    txtChapterGUID->setToolTip(QStringLiteral("Chapter GUID (Read-Only)"));
    txtChapterGUID->setCursor(Qt::PointingHandCursor);
    btnCopy = new QToolButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setText(QStringLiteral("Copy"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtChapterGUID, 0, 1);
    grid->addWidget(btnCopy, 0, 2);
    auto* titleLabel = new QLabel(QStringLiteral("Chapter Title : "), this);
    txtChapterTitle = new QLineEdit(title, this);
    txtChapterTitle->setObjectName(QStringLiteral("txtChapterTitle"));
    txtChapterTitle->setToolTip(QStringLiteral("Enter the Chapter title..."));
    grid->addWidget(titleLabel, 1, 0);
    grid->addWidget(txtChapterTitle, 1, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    col->addLayout(buttons);
    setMinimumWidth(460);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCopy, &QToolButton::clicked, this, [this] { Label1Click(); });
    // A QLabel has no clicked signal and neither has a QLineEdit, so both report their clicks
    // through eventFilter.
    Label1->installEventFilter(this);
    txtChapterGUID->installEventFilter(this);
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    // The signal updates OK at the keystroke; the timer alone could lag by up to 250 ms.
    connect(txtChapterTitle, &QLineEdit::textChanged, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    tmrUpdateTimer();
    // The title is what the author came to change: it has the caret, selected for overtyping;
    // the read-only identifier is only clicked to copy it.
    txtChapterGUID->setFocusPolicy(Qt::NoFocus);
    txtChapterTitle->setFocus();
    txtChapterTitle->selectAll();
}

void TfrmDLGRenameChapter::Label1Click() { QApplication::clipboard()->setText(txtChapterGUID->text()); }

// Underline and italics make the label look like a link while the pointer is over it;
// Label1MouseLeave clears the same two attributes, so the two methods must change together.
void TfrmDLGRenameChapter::Label1MouseEnter()
{
    QFont f = Label1->font();
    f.setUnderline(true);
    f.setItalic(true);
    Label1->setFont(f);
}

void TfrmDLGRenameChapter::Label1MouseLeave()
{
    QFont f = Label1->font();
    f.setUnderline(false);
    f.setItalic(false);
    Label1->setFont(f);
}

// A title of spaces alone counts as blank. The title is trimmed for this test only, and
// txtChapterTitle keeps it as typed.
void TfrmDLGRenameChapter::tmrUpdateTimer() { btnOK->setEnabled(!txtChapterTitle->text().trimmed().isEmpty()); }

// Copies on release of whichever mouse button, over the label or the id field; the hover style is
// for the label alone. The base class's result is returned at the end, so the widgets still handle
// these events themselves.
bool TfrmDLGRenameChapter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label1 || watched == txtChapterGUID))
        Label1Click();
    else if (watched == Label1 && event->type() == QEvent::Enter)
        Label1MouseEnter();
    else if (watched == Label1 && event->type() == QEvent::Leave)
        Label1MouseLeave();
    return QDialog::eventFilter(watched, event);
}
