// Characters in the interchange file editor: the character editor on an entry of the file.
#include "elements/InterchangeEntryEditors.h"

#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementKinds.h"
#include "elements/ElementsFront.h"
#include "elements/InterchangeFormat.h"
#include "elements/MediaPage.h"
#include "elements/uDLGNewCharacter.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Works through a temporary document: the file's entry is copied into it, read as a record and
// shown, and on OK the record takes the same way back. The file is written only after both name
// checks have passed, so a cancelled or refused edit leaves it as it was.
class TCharacterEntryEditor : public TInterchangeEntryEditor {
public:
    // Both references are kept, so the front and the settings must outlive the editor.
    TCharacterEntryEditor(ElementsFront& elements, TSettings& settings) : elements_(elements), settings_(settings) {}

    bool Run(QWidget* owner, TBigIniFile& file, const std::string& guid, bool adding, QStringList& cells) override
    {
        const TInterchangeFormat& format = *InterchangeFormat(itCharacters);
        // The entry in the work's shape, so that the character record reads and writes it; keys the
        // editor does not show (corrections) ride along and go back unchanged.
        TBigIniFile entry{std::string()};
        if (!adding)
            CopyInterchangeEntry(file, entry, guid, format, TInterchangeDirection::ToProject);
        TfrmDLGCharacter dlg(owner, elements_.editorContext());
        dlg.txtCharID->setText(Q(guid));
        dlg.offerFullNames(adding);
        if (!adding) {
            TCharacterRecord stored = ReadCharacterRecord(entry, guid, TCharacterStore::Project);
            stored.GUID = guid;
            dlg.setRecord(stored);
        }
        dlg.media->actMediaResizeToFit->setChecked(settings_.ImageResizeToFit);
        dlg.tmrUpdateTimer();
        if (platform::showModal(dlg) != QDialog::Accepted)
            return false;
        TCharacterRecord r = dlg.record();
        // The checks look at trimmed text, so a name of spaces alone counts as empty.
        if (TrimText(r.DisplayName).empty()) {
            ShowWarning("Quillaro", "Display Name cannot be empty!");
            return false;
        }
        if (TrimText(r.FirstName).empty()) {
            ShowWarning("Quillaro", adding ? "Must at least have a First Name!" : "Must at least have a first name!");
            return false;
        }
        // The entry keeps the GUID that Run was given, whatever the dialog's record holds.
        r.GUID = guid;
        WriteCharacterRecord(entry, guid, r, TCharacterStore::Project);
        // The last argument sends the connections too. Without it the file would keep its old ones
        // and changes made in the dialog would be lost.
        CopyInterchangeEntry(entry, file, guid, format, TInterchangeDirection::ToFile, true);
        // The picture choice is remembered only when the entry was written.
        settings_.ImageResizeToFit = dlg.media->actMediaResizeToFit->isChecked();
        // A new row gets three cells, the last two empty; an existing row gets only its name
        // renewed.
        cells = adding ? QStringList{Q(r.DisplayName), QString(), QString()} : QStringList{Q(r.DisplayName)};
        return true;
    }

private:
    ElementsFront& elements_;
    TSettings& settings_;
};

} // namespace

std::unique_ptr<TInterchangeEntryEditor> MakeCharacterEntryEditor(ElementsFront& elements, TSettings& settings)
{
    return std::make_unique<TCharacterEntryEditor>(elements, settings);
}
