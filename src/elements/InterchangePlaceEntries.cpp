// Items, locations and organisations in the interchange file editor: their editors on an entry of
// the file.
#include "elements/InterchangeEntryEditors.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "elements/ElementsFront.h"
#include "elements/InterchangeFormat.h"
#include "elements/PlaceRecords.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGLocationEditor.h"
#include "elements/uDLGOrganizationEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QLineEdit>

namespace {

// One kind: its editor dialog, its record and the record's reader and writer in the work's shape.
template <class Dialog, class Record, Record (*Read)(const TBigIniFile&, const std::string&),
          void (*Write)(TBigIniFile&, const Record&)>
class TPlaceEntryEditor : public TInterchangeEntryEditor {
public:
    TPlaceEntryEditor(ElementsFront& elements, int type) : elements_(elements), type_(type) {}

    bool Run(QWidget* owner, TBigIniFile& file, const std::string& guid, bool adding, QStringList& cells) override
    {
        const TInterchangeFormat& format = *InterchangeFormat(type_);
        // The entry in the work's shape (the affiliation under its work name); what the editor
        // does not show rides along and goes back unchanged.
        TBigIniFile entry{std::string()};
        if (!adding)
            CopyInterchangeEntry(file, entry, guid, format, TInterchangeDirection::ToProject);
        // The dialog's own caption names the entry being edited.
        Dialog dlg(owner, elements_.editorContext());
        if (adding) {
            dlg.txtID->setText(Q(guid));
        } else {
            Record stored = Read(entry, guid);
            stored.GUID = guid;
            dlg.setRecord(stored);
        }
        dlg.tmrUpdateTimer();
        if (platform::showModal(dlg) != QDialog::Accepted)
            return false;
        Record r = dlg.record();
        if (TrimText(r.DisplayName).empty()) {
            ShowWarning("Quillaro", "Display Name cannot be empty!");
            return false;
        }
        r.GUID = guid;
        Write(entry, r);
        CopyInterchangeEntry(entry, file, guid, format, TInterchangeDirection::ToFile);
        const bool organisation = type_ == itOrganizations;
        cells = {Q(r.DisplayName), Q(r.Name), adding && !organisation ? QString() : QStringLiteral("0")};
        return true;
    }

private:
    ElementsFront& elements_;
    int type_;
};

using TItemEntryEditor = TPlaceEntryEditor<TfrmDLGItemEditor, TItemRecord, ReadItemRecord, WriteItemRecord>;
using TLocationEntryEditor =
    TPlaceEntryEditor<TfrmDLGLocationEditor, TLocationRecord, ReadLocationRecord, WriteLocationRecord>;
using TOrganizationEntryEditor = TPlaceEntryEditor<TfrmDLGOrganizationEditor, TOrganizationRecord,
                                                   ReadOrganizationRecord, WriteOrganizationRecord>;

} // namespace

std::unique_ptr<TInterchangeEntryEditor> MakeItemEntryEditor(ElementsFront& elements)
{
    return std::make_unique<TItemEntryEditor>(elements, itItems);
}

std::unique_ptr<TInterchangeEntryEditor> MakeLocationEntryEditor(ElementsFront& elements)
{
    return std::make_unique<TLocationEntryEditor>(elements, itLocations);
}

std::unique_ptr<TInterchangeEntryEditor> MakeOrganizationEntryEditor(ElementsFront& elements)
{
    return std::make_unique<TOrganizationEntryEditor>(elements, itOrganizations);
}
