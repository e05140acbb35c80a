/*
 * Lets the user manage a folder of snippet files through a list whose rows hold bare file names.
 * The constructor fills the list from SnippetFiles, and the edit, rename and delete handlers
 * rebuild a row's full path as dir_ plus the row's text, so a row must keep showing the name its
 * file has on disk. Adding ends by selecting the snippet's row and running the edit handler, which
 * passes the path to EditSnippetFile. That function reads the lines, has EditStrings change them
 * in memory and writes them back after OK.
 */
#include "chapters/uDLGSnips.h"

#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "core/IncomingText.h"
#include "chapters/Snippets.h"
#include "chapters/uDLGTextEditor.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

void EditSnippetFile(const std::string& path)
{
    if (!QFileInfo::exists(Q(path))) {
        ShowPlainMessage(Q(path) + QStringLiteral(" - Missing!"));
        return;
    }
    std::string why;
    std::optional<std::vector<std::string>> read = ReadIncomingLines(path, &why);
    // Stopping here keeps an unreadable file from opening as empty text, which OK would then write
    // over it.
    if (!read) {
        ShowWarning("Quillaro", "The snippet could not be read: " + path + "\n" + why);
        return;
    }
    std::vector<std::string> lines = std::move(*read);
    // EditStrings is true when the window closed with OK, and && then runs the write; Cancel skips
    // both the write and the warning.
    if (EditStrings(&lines, std::string(), "Snipet - " + S(QFileInfo(Q(path)).fileName())) &&
        !WriteSnippet(path, lines, why))
        ShowWarning("Quillaro", "Failed to save (" + path + ")!\n" + why);
}

TfrmDLGSnips::TfrmDLGSnips(const std::string& snipsDir, QWidget* parent) : QDialog(parent), dir_(snipsDir)
{
    // Paths are made by plain joining, so "/a/snips" becomes "/a/snips/" and row "x.snip" gives
    // "/a/snips/x.snip". An empty folder stays empty rather than turning into the root "/".
    if (!dir_.empty() && dir_.back() != '/')
        dir_ += '/';
    setObjectName(QStringLiteral("frmDLGSnips"));
    setWindowTitle(QStringLiteral("Snip Manager"));
    auto* col = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Snipet Manager"), this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    col->addWidget(head);
    auto* bar = new QToolBar(this);
    auto tool = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    btnDelete = tool("btnDelete", QStringLiteral("Delete"), QStringLiteral("Delete Snip"));
    btnAdd = tool("btnAdd", QStringLiteral("Add"), QStringLiteral("Add Snip"));
    btnEdit = tool("btnEdit", QStringLiteral("Edit"), QStringLiteral("Edit Snip"));
    btnRename = tool("btnRename", QStringLiteral("Rename"), QStringLiteral("Rename Snip File"));
    col->addWidget(bar);
    lbSnips = new QListWidget(this);
    lbSnips->setObjectName(QStringLiteral("lbSnips"));
    col->addWidget(lbSnips, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(close);
    for (const std::string& path : SnippetFiles(dir_))
        lbSnips->addItem(QFileInfo(Q(path)).fileName());
    connect(btnAdd, &QToolButton::clicked, this, [this] { btnAddClick(); });
    connect(btnEdit, &QToolButton::clicked, this, [this] { btnEditClick(); });
    connect(btnRename, &QToolButton::clicked, this, [this] { btnRenameClick(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { btnDeleteClick(); });
    connect(lbSnips, &QListWidget::itemDoubleClicked, this, [this] { btnEditClick(); });
    resize(360, 400);
}

void TfrmDLGSnips::btnAddClick()
{
    const std::string name = InputText("Quillaro", "Enter name for Snip (No Ext).", "");
    if (name.empty())
        return;
    const std::string path = SnippetPath(dir_, name, true);
    if (path.empty())
        return;
    // An existing snippet is emptied only when the author says so; otherwise it is opened as it is.
    const bool exists = QFileInfo::exists(Q(path));
    const bool replace = exists && Ask("A snippet named [" + S(QFileInfo(Q(path)).completeBaseName()) +
                                       "] exists already.\nReplace it with an empty one?") == TfrmAsk::ResultYes;
    // The folder may not exist yet, and it has to before the write; mkpath also succeeds when it
    // is already there.
    QDir().mkpath(Q(dir_));
    // A new name or a Yes writes an empty file; with exists true and replace false the test stops
    // before WriteSnippet.
    if (std::string why; (!exists || replace) && !WriteSnippet(path, {}, why)) {
        ShowWarning("Quillaro", "Failed to create (" + path + ")!\n" + why);
        return;
    }
    const QString file = QFileInfo(Q(path)).fileName();
    // A snippet that existed before may have a row already, so one is added only when none
    // matches. That also makes sure first() below has a match to return.
    const auto existing = lbSnips->findItems(file, Qt::MatchExactly);
    if (existing.isEmpty())
        lbSnips->addItem(file);
    // btnEditClick reads the current row, so it must be set before the call.
    lbSnips->setCurrentItem(lbSnips->findItems(file, Qt::MatchExactly).first());
    btnEditClick();
}

void TfrmDLGSnips::btnEditClick()
{
    const QListWidgetItem* item = lbSnips->currentItem();
    if (!item)
        return;
    EditSnippetFile(dir_ + S(item->text()));
}

void TfrmDLGSnips::btnRenameClick()
{
    QListWidgetItem* item = lbSnips->currentItem();
    if (!item)
        return;
    const std::string oldPath = dir_ + S(item->text());
    if (!QFileInfo::exists(Q(oldPath)))
        return;
    const std::string answer = InputText("Rename Snip File", "Enter new filename (no \".ext\")", S(item->text()));
    if (answer.empty())
        return;
    const std::string newPath = SnippetPath(dir_, answer, true);
    const QString newName = QFileInfo(Q(newPath)).fileName();
    // QFile::rename refuses to replace an existing file, so a name already in use ends in the
    // warning, with file and row unchanged.
    if (!newPath.empty() && QFile::rename(Q(oldPath), Q(newPath))) {
        item->setText(newName);
        return;
    }
    ShowWarning("Quillaro", "Failed to rename (" + S(item->text()) + ") to (" + S(newName) + ")!");
}

void TfrmDLGSnips::btnDeleteClick()
{
    QListWidgetItem* item = lbSnips->currentItem();
    if (!item || Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    QFile::remove(Q(dir_ + S(item->text())));
    // Deleting the item also takes its row out of the list widget.
    delete item;
}
