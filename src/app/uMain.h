#pragma once
#include <QMainWindow>
#include <memory>

#include "app/uMainForm.h"

class QAction;
class ProjectsFront;
class ChaptersFront;
class MarkupFront;
class ElementsFront;
class ReportsFront;
class ToolsFront;
class OptionsFront;
class TMainStatus;

// The main window: the hub that owns the shared widgets, the open work's state, the settings
// state, the timers and one front object per area of the program.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The action of the main window's action table with this object name, or nullptr.
    QAction* action(const QString& name) const;

    ProjectsFront& projects() { return *projects_; }
    ChaptersFront& chapters() { return *chapters_; }
    MarkupFront& markup() { return *markup_; }
    ElementsFront& elements() { return *elements_; }
    ReportsFront& reports() { return *reports_; }
    ToolsFront& tools() { return *tools_; }
    OptionsFront& options() { return *options_; }
    // The status bar, tray icon and popup notifier.
    TMainStatus& mainStatus() { return *status_; }

    // The shared widgets, by their names.
    TMainUi ui;

private:
    std::unique_ptr<ProjectsFront> projects_;
    std::unique_ptr<ChaptersFront> chapters_;
    std::unique_ptr<MarkupFront> markup_;
    std::unique_ptr<ElementsFront> elements_;
    std::unique_ptr<ReportsFront> reports_;
    std::unique_ptr<ToolsFront> tools_;
    std::unique_ptr<OptionsFront> options_;
    std::unique_ptr<TMainStatus> status_;
};
