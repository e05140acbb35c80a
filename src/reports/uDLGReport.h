#pragma once
// The report viewer: an HTML file shown in a modal window.
#include <QDialog>
#include <string>

class QTextBrowser;
class QUrl;

class TfrmDLGReport : public QDialog {
    Q_OBJECT
public:
    TfrmDLGReport(QWidget* owner, const std::string& fileName, const std::string& caption);

    QTextBrowser* htmReport = nullptr;

    // Web links go to the browser; the viewer itself only follows links to other local files.
    void htmReportHotClick(const QUrl& link);
};

// Shows the HTML file modally under the caption. The file is left where it is: callers that wrote
// it for the occasion delete it themselves.
void ShowHTMLReport(QWidget* owner, const std::string& fileName, const std::string& caption);
