#include "options/uListManager.h"

#include "core/FileFilters.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* addButton(QToolBar* bar, const char* name, const char* hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(hint));
    b->setIcon(QApplication::style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

} // namespace

TfrmDLGListManager::TfrmDLGListManager(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGListManager"));
    setWindowTitle(QStringLiteral("List Manager"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(724, 550);

    auto* layout = new QVBoxLayout(this);
    tbList = new QToolBar(this);
    tbList->setObjectName(QStringLiteral("tbList"));
    ToolButton1 = addButton(tbList, "ToolButton1", "Add Entry", QStyle::SP_FileDialogNewFolder);
    ToolButton5 = addButton(tbList, "ToolButton5", "Delete Entry(s)", QStyle::SP_TrashIcon);
    layout->addWidget(tbList);

    lbList = new QListWidget(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lbList, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    layout->addWidget(ButtonPanel1);

    connect(ToolButton1, &QToolButton::clicked, this, &TfrmDLGListManager::ToolButton1Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmDLGListManager::ToolButton5Click);
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDLGListManager::setEntries(const TStrings& entries)
{
    lbList->clear();
    for (const std::string& e : entries)
        lbList->addItem(Q(e));
}

TStrings TfrmDLGListManager::entries() const
{
    TStrings out;
    for (int i = 0; i < lbList->count(); ++i)
        out.push_back(S(lbList->item(i)->text()));
    return out;
}

void TfrmDLGListManager::ToolButton1Click()
{
    const QString file = platform::chooseOpenFile(this, QString(), QString(), ToQtFileFilter(FileFilter));
    if (file.isEmpty())
        return;
    const QString folded = file.toCaseFolded();
    for (int i = 0; i < lbList->count(); ++i)
        if (lbList->item(i)->text().toCaseFolded() == folded)
            return;
    lbList->addItem(file);
}

void TfrmDLGListManager::ToolButton5Click()
{
    for (int i = lbList->count() - 1; i >= 0; --i)
        if (lbList->item(i)->isSelected())
            delete lbList->takeItem(i);
}

void ShowListManager(const std::string& caption, TStrings* list, const std::string& fileFilter)
{
    if (!list)
        return;
    TfrmDLGListManager dlg;
    dlg.setWindowTitle(Q(caption));
    dlg.FileFilter = fileFilter;
    dlg.setEntries(*list);
    if (platform::showModal(dlg) == QDialog::Accepted)
        *list = dlg.entries();
}
