/*
 * Shows the template files of one folder as icons and lets the user pick, add or delete one. Each
 * row carries its file's full path, and that path, not the caption, is what choosing, deleting and
 * duplicate checks work on. The OK button follows the selection through a polling timer, and the
 * handlers that change the list also run that check directly. After the dialog is accepted, the
 * caller reads the choice from the selected row, so the dialog must still exist at that point.
 */
#include "projects/uDLGTemplate.h"

#include "core/FileRoutines.h"
#include "window/uAsk.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Item data slot that holds a row's full path; addRow writes it, and selection, deletion and the
// duplicate check read it back.
constexpr int kPathRole = Qt::UserRole;
// Kept without the dot because QFileInfo::suffix() returns none; the folder search puts the dot in
// front itself.
const QString kTemplateSuffix = QStringLiteral("quilDOT");

} // namespace

// Builds the whole window in code. Widgets and the timer get the dialog as parent, so Qt deletes
// them with it and the raw member pointers need no cleanup.
TfrmDLGTemplate::TfrmDLGTemplate(QWidget* owner, const std::string& templatesDir)
    : QDialog(owner), templatesDir_(templatesDir)
{
    setObjectName(QStringLiteral("frmDLGTemplate"));
    setWindowTitle(QStringLiteral("Choose Template"));
    resize(513, 362);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(32, 32));
    heading->addWidget(picture);
    auto* title = new QLabel(QStringLiteral("New From Template : Select Template"), this);
    title->setObjectName(QStringLiteral("lblHeading"));
    title->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 24px;"));
    heading->addWidget(title, 1);
    col->addLayout(heading);
    auto* explain = new QLabel(
        QStringLiteral("Select template in list then press the \"OK\" button to create new file from that template.\n"
                       "Use the \"Delete\" button to remove selected template. \"Cancel\" will cancel the operation."),
        this);
    explain->setStyleSheet(QStringLiteral("color: green;"));
    explain->setWordWrap(true);
    col->addWidget(explain);

    auto* tools = new QHBoxLayout;
    btnAddToTemplates = new QToolButton(this);
    btnAddToTemplates->setObjectName(QStringLiteral("btnAddToTemplates"));
    btnAddToTemplates->setText(QStringLiteral("Add To Templates"));
    btnAddToTemplates->setToolTip(QStringLiteral("Add existing file to templates"));
    btnDeleteTemplate = new QToolButton(this);
    btnDeleteTemplate->setObjectName(QStringLiteral("btnDeleteTemplate"));
    btnDeleteTemplate->setText(QStringLiteral("Delete Template"));
    tools->addWidget(btnAddToTemplates);
    tools->addWidget(btnDeleteTemplate);
    tools->addStretch(1);
    col->addLayout(tools);

    lvTemplates = new QListWidget(this);
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    lvTemplates->setViewMode(QListView::IconMode);
    lvTemplates->setIconSize(QSize(48, 48));
    lvTemplates->setResizeMode(QListView::Adjust);
    lvTemplates->setMovement(QListView::Static);
    // Rows are placed by caption as they are inserted, so a row's index says nothing about the
    // order in which files were found or added.
    lvTemplates->setSortingEnabled(true);
    col->addWidget(lvTemplates, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // Nothing is selected at the start, so OK stays off until tmrUpdateTimer finds a selected row.
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    col->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAddToTemplates, &QToolButton::clicked, this, [this] { btnAddToTemplatesClick(); });
    connect(btnDeleteTemplate, &QToolButton::clicked, this, [this] { btnDeleteTemplateClick(); });
    connect(lvTemplates, &QListWidget::itemDoubleClicked, this, [this] { lvTemplatesDblClick(); });
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    // Selection changes are polled rather than signalled, so OK can lag a click in the list by
    // about a quarter of a second.
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    // Must come after the list and the OK button exist, since filling uses both.
    fillTemplates();
}

// Creates one row, which the list then owns. The path is stored before the item is inserted, so a
// listed row has its path from the start.
QListWidgetItem* TfrmDLGTemplate::addRow(const QString& caption, const QString& path)
{
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), caption);
    item->setData(kPathRole, path);
    item->setToolTip(WriterToolTip(path));
    lvTemplates->addItem(item);
    return item;
}

void TfrmDLGTemplate::fillTemplates()
{
    // Deletes the old items, so pointers to earlier rows are invalid afterwards and the selection
    // is gone.
    lvTemplates->clear();
    TStrings files;
    FindFiles(templatesDir_, files, "." + S(kTemplateSuffix), false);
    for (const std::string& file : files) {
        const QFileInfo info(Q(file));
        // The extension list matches parts of extensions too; only the template extension counts.
        if (info.suffix().compare(kTemplateSuffix, Qt::CaseInsensitive) != 0)
            continue;
        // Only the last extension is cut from the caption: "letter.v2.quilDOT" has the suffix
        // "quilDOT" and is shown as "letter.v2".
        addRow(info.completeBaseName(), info.absoluteFilePath());
    }
    // The refill dropped the selection, so OK is switched off now instead of at the next tick.
    tmrUpdateTimer();
}

// The list keeps Qt's default single selection, so the first selected item is the only one.
std::string TfrmDLGTemplate::selectedTemplate() const
{
    const QList<QListWidgetItem*> selected = lvTemplates->selectedItems();
    return selected.isEmpty() ? std::string() : S(selected.first()->data(kPathRole).toString());
}

void TfrmDLGTemplate::btnAddToTemplatesClick()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Add existing file to templates"), QString(),
                                                    QStringLiteral("Quillaro Template Files (*.quilDOT)"));
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    // The copy keeps its file name and goes directly into the templates folder; the result is an
    // absolute path, as in the rows made by fillTemplates.
    const QString target = QDir(Q(templatesDir_)).absoluteFilePath(name);
    const bool exists = QFileInfo::exists(target);
    // A file already in the folder is listed already; another template of that name is replaced only on Yes.
    if (exists && QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;
    // The question is asked only when the target exists; any answer but Yes leaves both the file
    // and the list as they were.
    if (exists && Ask("A template named [" + S(QFileInfo(target).completeBaseName()) + "] exists already.\nReplace it?") !=
                      TfrmAsk::ResultYes)
        return;
    // The list changes only after a successful copy.
    if (CopyFileKeepTime(S(chosen), S(target))) {
        bool listed = false;
        // A replaced template usually has its row already, so the paths are compared, as exact
        // text, to avoid a second row for the same file.
        for (int i = 0; i < lvTemplates->count(); ++i)
            listed = listed || lvTemplates->item(i)->data(kPathRole).toString() == target;
        if (!listed)
            addRow(name, target);
    }
    tmrUpdateTimer();
}

void TfrmDLGTemplate::btnDeleteTemplateClick()
{
    // Without a selection the test stops before the question is asked.
    const QList<QListWidgetItem*> selected = lvTemplates->selectedItems();
    if (selected.isEmpty() || Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    QListWidgetItem* row = selected.first();
    // The row goes even when the file cannot be deleted.
    QFile::remove(row->data(kPathRole).toString());
    // Deleting the item also takes it out of the list widget; its path has to be read before this.
    delete row;
    lvTemplates->update();
    tmrUpdateTimer();
    // With no template left there is nothing to choose, so the dialog closes as cancelled.
    if (lvTemplates->count() == 0)
        reject();
}

// Works as a shortcut for OK and checks the selection itself, since the button's state may not
// have caught up yet.
void TfrmDLGTemplate::lvTemplatesDblClick()
{
    if (!lvTemplates->selectedItems().isEmpty())
        accept();
}

// Runs on every timer tick and directly after list changes; it only reads the selection, so extra
// calls do no harm.
void TfrmDLGTemplate::tmrUpdateTimer() { btnOK->setEnabled(!lvTemplates->selectedItems().isEmpty()); }
