// Dictionary entries in the interchange file editor: the dictionary editor on an entry of the file.
#include "elements/InterchangeEntryEditors.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "elements/TextBoxParts.h"
#include "elements/uDLGDictionary.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Added to the GUID, this names the section holding the meaning's lines; the dictionary's
// interchange format lists the same suffix.
const char kMeaning[] = "_Meaning";

// Reads and writes the file directly, with no temporary document in between, because dictionary
// keys have the same names in the work and in the file. Nothing is written before the dialog is
// accepted and the word has passed its check.
class TDictionaryEntryEditor : public TInterchangeEntryEditor {
public:
    TDictionaryEntryEditor(TOpenWork& work, TProgramSettings& prefs) : work_(work), prefs_(prefs) {}

    bool Run(QWidget* owner, TBigIniFile& file, const std::string& guid, bool adding, QStringList& cells) override
    {
        TfrmDLGDictionary dlg(work_, prefs_, owner);
        dlg.txtDictID->setText(Q(guid));
        // A new entry leaves the fields as the dialog sets them up; only the GUID is filled in.
        if (!adding) {
            dlg.txtDictWord->setText(Q(TrimText(file.ReadString(guid, "Word", ""))));
            dlg.txtDictURL->setText(Q(TrimText(file.ReadString(guid, "RelatedLink", ""))));
            dlg.txtDictTags->setText(Q(TrimText(file.ReadString(guid, "Tags", ""))));
            TStrings meaning;
            file.ReadNumberedList(guid + kMeaning, meaning);
            editorparts::SetMemoLines(dlg.memDict, meaning);
        }
        if (platform::showModal(dlg) != QDialog::Accepted)
            return false;
        // Trimmed once here, so the check, the stored key and the cell all use the same word: "
        // oak " is kept as "oak".
        const std::string word = TrimText(S(dlg.txtDictWord->text()));
        if (word.empty()) {
            ShowWarning("Quillaro", "Must at least supply a word!");
            return false;
        }
        file.WriteString(guid, "Word", word);
        file.WriteString(guid, "RelatedLink", TrimText(S(dlg.txtDictURL->text())));
        file.WriteString(guid, "Tags", TrimText(S(dlg.txtDictTags->text())));
        // A cleared meaning is stored empty, as in the work.
        const TStrings meaning = editorparts::MemoLines(dlg.memDict);
        file.WriteNumberedList(guid + kMeaning, meaning);
        // A new row gets the word, the meaning joined into one text, and "0"; an existing row gets
        // only its word.
        cells = adding ? QStringList{Q(word), Q(textbox::JoinLines(meaning)), QStringLiteral("0")} : QStringList{Q(word)};
        return true;
    }

private:
    TOpenWork& work_;
    TProgramSettings& prefs_;
};

} // namespace

std::unique_ptr<TInterchangeEntryEditor> MakeDictionaryEntryEditor(TOpenWork& work, TProgramSettings& prefs)
{
    return std::make_unique<TDictionaryEntryEditor>(work, prefs);
}
