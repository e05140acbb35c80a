/*
 * Shows the tags stored under GlobalTagCloud as a check list and hands the ticked ones back to the
 * caller. The constructor builds the widgets and has FormCreate fill the list; ShowGlobalTags runs
 * the dialog modally and then reads the ticks off the list items, which are the only place they
 * are kept.
 */
#include "options/uDLGGlobalTags.h"
#include "window/WriterText.h"

#include "core/uBigIni.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrmDLGGlobalTags::TfrmDLGGlobalTags(const TBigIniFile* settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGGlobalTags"));
    auto* l = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Global Tag Selector"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    l->addWidget(header);
    auto* text = new QLabel(
        QStringLiteral("Check to add to your tags list, then \"OK\" to finish, or \"Cancel\" to quit : "), this);
    text->setObjectName(QStringLiteral("StaticText1"));
    l->addWidget(text);
    lbTags = new QListWidget(this);
    lbTags->setObjectName(QStringLiteral("lbTags"));
    lbTags->setToolTip(QStringLiteral("Check to select to add to your tags"));
    l->addWidget(lbTags, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    // Appends to lbTags, so the list has to exist by now.
    FormCreate(settings);
    lbTags->setFocus();
}

void TfrmDLGGlobalTags::FormCreate(const TBigIniFile* settings)
{
    TStrings cloud;
    if (settings)
        settings->ReadNumberedList("GlobalTagCloud", cloud);
    QStringList seen;
    for (const std::string& t : cloud) {
        const QString tag = Q(t);
        // The comparison heeds letter case: Hero and hero are two tags, a second hero is skipped.
        if (seen.contains(tag))
            continue;
        seen << tag;
        // Naming the list as parent both appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(tag, lbTags);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item without a check state shows no box, even when its flags allow ticking.
        item->setCheckState(Qt::Unchecked);
    }
}

void ShowGlobalTags(const TBigIniFile* settings, const std::string& caption, std::vector<std::string>& tags)
{
    TfrmDLGGlobalTags dlg(settings);
    ShowWriterTitle(dlg, Q("Quillaro :: " + caption));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // Reached only after OK, so an OK without ticks leaves the caller an empty list.
    tags.clear();
    for (int i = 0; i < dlg.lbTags->count(); ++i)
        if (dlg.lbTags->item(i)->checkState() == Qt::Checked)
            tags.push_back(S(dlg.lbTags->item(i)->text()));
}
