#pragma once
// The report viewer: an HTML file the program wrote, shown in a modal window.
#include <QDialog>
#include <string>

class QLabel;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QDialogButtonBox;
class QUrl;

class TfrmDLGReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGReport(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QToolBar* tbReport = nullptr;
    QToolButton* btnSaveAs = nullptr;
    QToolButton* btnExternalView = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QTextBrowser* htmReport = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // Loads the page; false (after a warning) when the file is gone or cannot be read.
    bool LoadReportHTML(const std::string& fileName);
    const std::string& reportFileName() const { return ReportFileName; }

    // Only web links leave the viewer, to the browser; every other link does nothing.
    void htmReportHotClick(const QUrl& link);
    void btnSaveAsClick();
    void btnExternalViewClick();
    void ToolButton3Click();

private:
    std::string ReportFileName;
};

// Shows the HTML file modally under the caption; nothing at all for an empty name or a missing
// file. The file is left where it is: callers that wrote it for the occasion delete it themselves.
void ShowHTMLReport(QWidget* owner, const std::string& fileName, const std::string& caption);
