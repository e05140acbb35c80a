/*
 * Connects the submissions command and opens its window modally on the document from the settings,
 * or on the default one when that setting is empty.
 */
#include "tools/ToolsFront.h"

#include "core/ProgramSettings.h"
#include "platform/Modal.h"
#include "tools/uSubmission.h"

#include <QAction>

void ToolsFront::initSubmissions()
{
    if (QAction* a = action("actToolsSubmission")) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, a, [this] { actToolsSubmissionExecute(); });
    }
}

void ToolsFront::actToolsSubmissionExecute()
{
    OpenSubmissionsWindow(prefs().Settings.SubmissionFile.empty() ? prefs().Paths.SubmissionFileName
                                                                  : prefs().Settings.SubmissionFile);
}

void ToolsFront::OpenSubmissionsWindow(const std::string& fileName)
{
    TfrmSubmission window(windowLinks());
    // The window lives on the stack, so it is gone on return, shown or not.
    if (window.LoadSubmissionsFile(fileName))
        platform::showModal(window);
}
