/*
 * Assembles the main window, creating the area fronts first and then the widgets, status object
 * and notification target, and looks up its actions by name.
 */
#include "app/uMain.h"

#include "app/ListCaptions.h"
#include "app/uNotify.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "markup/MarkupFront.h"
#include "options/OptionsFront.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"
#include "tools/ToolsFront.h"

#include <QAction>

// The fronts receive the window before BuildMainUi has run, so their constructors cannot count on
// its widgets.
TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent),
      projects_(std::make_unique<ProjectsFront>(*this)),
      chapters_(std::make_unique<ChaptersFront>(*this)),
      markup_(std::make_unique<MarkupFront>(*this)),
      elements_(std::make_unique<ElementsFront>(*this)),
      reports_(std::make_unique<ReportsFront>(*this)),
      tools_(std::make_unique<ToolsFront>(*this)),
      options_(std::make_unique<OptionsFront>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillaro :: Click New/Open for file"));
    BuildMainUi(*this, ui);
    status_ = std::make_unique<TMainStatus>(*statusBar());
    // Needs the status object made just above.
    SetNotifyTarget(status_.get());
    new TListCaptions(*this);
    resize(1280, 800);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
TfrmMain::~TfrmMain() = default;

QAction* TfrmMain::action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}
