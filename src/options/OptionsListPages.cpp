/*
 * Gives the options dialog's one-column lists their Add, Edit and Delete buttons and puts a macro
 * editor beside the tag rows. AttachListPages creates the pages, and each click on a page's
 * toolbar runs add, edit or remove, which change the QListWidget directly. The list items are the
 * only copy of the data and nothing here writes a file. The dialog is each TListPage's parent, so
 * it deletes them.
 */
#include "options/OptionsListPages.h"

#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "options/uDLGOptions.h"
#include "options/uMacroEditor.h"
#include "platform/Str.h"

#include <QLayout>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

// The struct of texts is copied but its pointers are not, so the strings must outlive the page;
// literals do.
TListPage::TListPage(TfrmDLGOptions& dlg, const char* list, const Texts& texts)
    : QObject(&dlg), list_(dlg.ctl<QListWidget>(list)), texts_(texts)
{
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QWidget* page = list_->parentWidget();
    auto* bar = new QToolBar(page);
    bar->setObjectName(QLatin1String(texts.bar));
    // Captions, handlers and texts.buttons are matched by index, so all three must keep the order
    // add, edit, delete.
    const char* captions[] = {"Add", "Edit", "Delete"};
    void (TListPage::*handlers[])() = {&TListPage::add, &TListPage::edit, &TListPage::remove};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(texts.buttons[i]));
        b->setText(QLatin1String(captions[i]));
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, h = handlers[i]] { (this->*h)(); });
    }
    // Taking the list's own index pushes the list one place on, so the bar lands just before it.
    if (auto* l = qobject_cast<QBoxLayout*>(page->layout()))
        l->insertWidget(l->indexOf(list_), bar);
}

void TListPage::add()
{
    const QString text = Q(InputText("Quillaro", texts_.addPrompt, ""));
    if (text.isEmpty())
        return;
    if (IndexIgnoringCase(*list_, text) >= 0)
        return;
    list_->addItem(text);
}

void TListPage::edit()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QString text = Q(InputText("Quillaro", texts_.editPrompt, S(item->text())));
    if (!text.isEmpty())
        item->setText(text);
}

void TListPage::remove()
{
    if (Ask(texts_.deleteQuestion) == 7)
        return;
    // Counting down keeps the remaining indexes valid: with rows 1 and 2 selected, 2 goes first
    // and 1 has not moved. takeItem hands over ownership, hence the delete.
    for (int i = list_->count() - 1; i >= 0; --i)
        if (list_->item(i)->isSelected())
            delete list_->takeItem(i);
}

void AttachListPages(TfrmDLGOptions& dlg)
{
    new TListPage(dlg, "lbPoke",
                  {"tbPoke", {"btnAddPoke", "btnEditPoke", "btnDeletePoke"}, "Enter Poke Message:",
                   "Enter Poke Message:", "Are you sure?"});
    new TListPage(dlg, "lbGlobalTagCloud",
                  {"tbTagCloud", {"ToolButton12", "ToolButton14", "ToolButton16"}, "Add Tag to Global Tag Cloud:",
                   "Edit Tag in Global Tag Cloud:", "Are you sure?  There is no undo for this action!"});
    auto* rows = dlg.ctl<QTreeWidget>("lvTags");
    if (auto* l = qobject_cast<QBoxLayout*>(rows->parentWidget()->layout()))
        new TMacroEditor(rows->parentWidget(), l, rows, false);
}
