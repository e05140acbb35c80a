// The work's own macro set.
#include "options/OptionsFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uWarning.h"
#include "options/MacroSets.h"
#include "options/uMacroEditor.h"
#include "platform/Modal.h"

#include <QAction>
#include <QTreeWidget>

void OptionsFront::initMacros()
{
    if (QAction* a = main_.action(QStringLiteral("actZizaCustomEditor"))) {
        QObject::connect(a, &QAction::triggered, &main_, [this] { actZizaCustomEditorExecute(); });
        a->setEnabled(true);
    }
}

void OptionsFront::actZizaCustomEditorExecute()
{
    if (!main_.work().ProjectIni)
        return;
    TfrmDLGCustomTags dlg(&main_);
    dlg.editor->fill(*main_.work().ProjectIni);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    WriteMacroSet(*main_.work().ProjectIni, MacroRows(*dlg.editor->lvTags));
    if (!main_.work().ProjectIni->UpdateFile())
        ShowWarning("Quillaro", "The macros could not be written to the work file: " + main_.work().ProjectFileName);
}
