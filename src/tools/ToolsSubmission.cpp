#include "tools/ToolsFront.h"

#include "window/uMain.h"
#include "platform/Modal.h"
#include "tools/uSubmission.h"

#include <QAction>

void ToolsFront::initSubmissions()
{
    if (QAction* a = main_.action(QStringLiteral("actToolsSubmission"))) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, a, [this] { actToolsSubmissionExecute(); });
    }
}

void ToolsFront::actToolsSubmissionExecute()
{
    OpenSubmissionsWindow(main_.prefs().Settings.SubmissionFile.empty() ? main_.prefs().Paths.SubmissionFileName
                                                                : main_.prefs().Settings.SubmissionFile);
}

void ToolsFront::OpenSubmissionsWindow(const std::string& fileName)
{
    TfrmSubmission window(&main_);
    if (window.LoadSubmissionsFile(fileName))
        platform::showModal(window);
}
