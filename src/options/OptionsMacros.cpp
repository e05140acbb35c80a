// The work's own macro set.
#include "options/OptionsFront.h"

#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "options/MacroSets.h"
#include "options/uMacroEditor.h"
#include "platform/Modal.h"

#include <QAction>
#include <QTreeWidget>

// The window is the connection's context object, so the handler is dropped when the window is
// destroyed.
void OptionsFront::initMacros()
{
    if (QAction* a = action("actZizaCustomEditor")) {
        QObject::connect(a, &QAction::triggered, window(), [this] { actZizaCustomEditorExecute(); });
        a->setEnabled(true);
    }
}

// Without an open work there is no ProjectIni to fill the editor from, so no dialog appears.
void OptionsFront::actZizaCustomEditorExecute()
{
    if (!work().ProjectIni)
        return;
    TfrmDLGCustomTags dlg(window());
    dlg.editor->fill(*work().ProjectIni);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The rows go into ProjectIni first; a failed UpdateFile only warns and does not undo that.
    WriteMacroSet(*work().ProjectIni, MacroRows(*dlg.editor->lvTags));
    if (!work().ProjectIni->UpdateFile())
        ShowWarning("Quillaro", "The macros could not be written to the work file: " + work().ProjectFileName);
}
