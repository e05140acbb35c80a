/*
 * Turns stored element records into list rows and finds, refreshes and saves them. New and
 * refreshed rows go through the same record-to-row conversion, so they cannot differ in shape. The
 * selection helpers look at top-level rows only.
 */
#include "elements/ElementRows.h"

#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"
#include "window/uNotify.h"
#include "work/OpenWork.h"

#include <QTreeWidget>

namespace {

// Documents have their own builder; the other kinds share ElementRow and differ in the list they
// name. The switch has no default, so compilers can warn when a new kind lacks a case.
TLoadRow rowOf(const TBigIniFile& doc, TElementKind kind, const std::string& guid)
{
    switch (kind) {
    case TElementKind::Character: return ElementRow(doc, TElementList::Characters, guid);
    case TElementKind::Item: return ElementRow(doc, TElementList::Items, guid);
    case TElementKind::Location: return ElementRow(doc, TElementList::Locations, guid);
    case TElementKind::Organization: return ElementRow(doc, TElementList::Organizations, guid);
    case TElementKind::Note: return ElementRow(doc, TElementList::Notes, guid);
    case TElementKind::Dictionary: return ElementRow(doc, TElementList::Dictionary, guid);
    case TElementKind::Plan: return ElementRow(doc, TElementList::Plan, guid);
    case TElementKind::Document: return DocumentRow(doc, guid);
    }
    return {};
}

} // namespace

QTreeWidgetItem* NewElementRow(const TBigIniFile& doc, TElementKind kind, const std::string& guid)
{
    return NewListRow(rowOf(doc, kind, guid));
}

void ShowUncountedMentions(QTreeWidgetItem* row, TElementKind kind)
{
    // Eight empty cells cover columns 3 to 10, while the seven organisation cells cover columns 3
    // to 9. Other kinds return with the row untouched.
    static const QStringList kNone(8);
    static const QStringList kOrganization = {QStringLiteral("0"), QStringLiteral("0"), QString(), QString(),
                                              QString(), QString(), QString()};
    const QStringList* cells = nullptr;
    switch (kind) {
    case TElementKind::Item:
    case TElementKind::Location: cells = &kNone; break;
    case TElementKind::Organization: cells = &kOrganization; break;
    default: return;
    }
    for (int i = 0; i < cells->size(); ++i)
        row->setText(3 + i, cells->at(i));
}

void RefreshElementRow(QTreeWidgetItem* row, const TBigIniFile& doc, TElementKind kind, const std::string& guid)
{
    const TLoadRow r = rowOf(doc, kind, guid);
    row->setText(0, Q(r.Caption));
    // Sub-item 0 lands in column 1, since the caption takes column 0. Columns past the last
    // sub-item keep their text.
    for (std::size_t i = 0; i < r.SubItems.size(); ++i)
        row->setText(static_cast<int>(i) + 1, Q(r.SubItems[i]));
    row->setData(0, kImageIndexRole, r.ImageIndex);
    row->setData(0, kStateIndexRole, r.StateIndex);
}

QTreeWidgetItem* FirstSelectedRow(const QTreeWidget* list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            return list->topLevelItem(i);
    return nullptr;
}

std::vector<QTreeWidgetItem*> SelectedRows(const QTreeWidget* list)
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            rows.push_back(list->topLevelItem(i));
    return rows;
}

void FlushWork(TOpenWork& work)
{
    // Without a document there is nothing to write and no warning. A failed write does not reach
    // the caller, which carries on.
    if (work.ProjectIni && !work.ProjectIni->UpdateFile())
        NotifyWarning("The work could not be written: " + work.ProjectIni->LastError());
}

// The line end goes between lines only: "a" and "b" joined by "\n" give "a\nb", and an empty
// section gives an empty text.
std::string SectionText(const TBigIniFile& doc, const std::string& section, const char* lineEnd)
{
    TStrings lines;
    doc.ReadNumberedList(section, lines);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += lineEnd;
        text += lines[i];
    }
    return text;
}
