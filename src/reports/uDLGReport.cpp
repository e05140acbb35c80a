/*
 * Shows an HTML report from disk in a dialog, where it can be copied to another name or opened
 * outside the program. ShowHTMLReport checks the file, builds the dialog, loads the page and runs
 * it modally. LoadReportHTML reads the bytes and hands them to the browser class, whose
 * loadResource answers the document's requests for the page and its pictures. The file name kept
 * by a load is what the save and external view buttons work from, so both use the file on disk and
 * not the displayed text.
 */
#include "reports/uDLGReport.h"

#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/uWarning.h"
#include "window/WriterText.h"
#include "platform/HeapTuning.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QTextOption>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The page is given as read, so nothing in it resolves against the file's folder; pictures come
// from the program's own help pictures.
class TReportBrowser : public QTextBrowser {
public:
    explicit TReportBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        // Lines break between words only, as in a web browser: a narrow table column widens to
        // its longest word instead of splitting it ("Statu s").
        setWordWrapMode(QTextOption::WordWrap);
    }
    // Holds the raw bytes only while LoadReportHTML has setSource running; loadResource decodes
    // them as UTF-8.
    QByteArray page;
    // Kept after the load, since pictures can be asked for later, when the page is laid out. The
    // trailing slash makes the prefix test match whole folder names: "C:/Doc/" does not match
    // "C:/Docs/a.png".
    QString pageFolder; // with a trailing "/"

    QVariant loadResource(int type, const QUrl& name) override
    {
        // The name is ignored here: a request for HTML gets the bytes already read, so the file is
        // not opened a second time.
        if (type == QTextDocument::HtmlResource)
            return QString::fromUtf8(page);
        // Other kinds, such as linked style sheets, get an empty answer and are not read from
        // disk.
        if (type != QTextDocument::ImageResource)
            return QVariant();
        // The document may already have resolved the source against the page's folder: undo that.
        QString source = name.isLocalFile() ? name.toLocalFile() : name.toString();
        // For a page in C:/Docs, the source "a.png" may arrive as "C:/Docs/a.png"; cutting the
        // folder off leaves "a.png", which is then looked up in Help/img beside the program.
        if (!pageFolder.isEmpty() && source.startsWith(pageFolder))
            source = source.mid(pageFolder.size());
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/img/") + source;
        QImage picture;
        // An empty source leaves the path of the picture folder itself; isFile turns that down as
        // it does a missing picture.
        if (QFileInfo(file).isFile())
            picture.load(file);
        // A null picture, not nothing: nothing would let the document read the file beside the page.
        return picture;
    }
};

QToolButton* toolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap picture, const char* hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(bar->style()->standardIcon(picture));
    button->setToolTip(QLatin1String(hint));
    bar->addWidget(button);
    return button;
}

} // namespace

// Builds the window from top to bottom: title strip, tool bar, page, OK button. The widgets belong
// to the dialog through their parents and go with it, so nothing is deleted by hand. The page
// stays empty until LoadReportHTML is called.
TfrmDLGReport::TfrmDLGReport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDLGReport"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setWindowFlag(Qt::Window, true);
    resize(1024, 768);
    setStyleSheet(QStringLiteral("QDialog#frmDLGReport { background: white; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    Panel1->setStyleSheet(QStringLiteral("background: white;"));
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    auto* imgIcon = new QLabel(Panel1);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(32, 32);
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    top->addWidget(imgIcon);
    Label1 = new QLabel(QStringLiteral("Report Viewer"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    Label1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 19px;"));
    top->addWidget(Label1, 1);
    col->addWidget(Panel1);

    tbReport = new QToolBar(this);
    tbReport->setObjectName(QStringLiteral("tbReport"));
    tbReport->setIconSize(QSize(22, 22));
    btnSaveAs = toolButton(tbReport, "btnSaveAs", QStyle::SP_DialogSaveButton, "Export report to another filename");
    tbReport->addSeparator();
    btnExternalView = toolButton(tbReport, "btnExternalView", QStyle::SP_DirLinkIcon, "View in external browser");
    tbReport->addSeparator();
    ToolButton3 = toolButton(tbReport, "ToolButton3", QStyle::SP_DialogCloseButton, "");
    col->addWidget(tbReport);

    htmReport = new TReportBrowser(this);
    htmReport->setObjectName(QStringLiteral("htmReport"));
    // The browser must not follow links by itself, or a click would replace the report. It still
    // emits anchorClicked, which htmReportHotClick answers.
    htmReport->setOpenLinks(false);
    htmReport->setFrameShape(QFrame::Box);
    QFont face(QStringLiteral("Arial"), 12);
    htmReport->document()->setDefaultFont(face);
    // A default style sheet applies only to HTML set after it, so it has to be in place before a
    // page is loaded.
    htmReport->document()->setDefaultStyleSheet(QStringLiteral("a { text-decoration: underline; } "
                                                               "pre, code, tt { font-family: \"Courier New\"; }"));
    col->addWidget(htmReport, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    ButtonPanel1->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    ButtonPanel1->setContentsMargins(6, 6, 6, 6);
    col->addWidget(ButtonPanel1);

    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(htmReport, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { htmReportHotClick(url); });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] { btnSaveAsClick(); });
    connect(btnExternalView, &QToolButton::clicked, this, [this] { btnExternalViewClick(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    htmReport->setFocus();
}

bool TfrmDLGReport::LoadReportHTML(const std::string& fileName)
{
    if (!QFileInfo(Q(fileName)).isFile()) {
        ShowWarning("Quillaro", "File not found!\n\r" + fileName);
        return false;
    }
    QFile file(Q(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowWarning("Quillaro", "Unable to Load HTML File\n\r" + fileName + "\n\r" + S(file.errorString()));
        return false;
    }
    // Set only once the file is open, so a failed load leaves the earlier name and page as they
    // were.
    ReportFileName = fileName;
    // The cast holds because the constructor creates htmReport as a TReportBrowser; another class
    // there would break it.
    auto* browser = static_cast<TReportBrowser*>(htmReport);
    // Both page and pageFolder must be filled before setSource, which calls loadResource while it
    // runs.
    browser->page = file.readAll();
    browser->pageFolder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()), QTextDocument::HtmlResource);
    browser->page.clear();
    // With the base cleared, relative addresses in the page no longer resolve against the report's
    // folder.
    browser->document()->setBaseUrl(QUrl());
    return true;
}

void TfrmDLGReport::htmReportHotClick(const QUrl& link)
{
    const std::string address = S(link.toString());
    // Upper case makes the test blind to case, and the scheme is compared with its colon.
    const QString scheme = Q(GetURLScheme(address)).toUpper();
    if (scheme == QLatin1String("HTTP:") || scheme == QLatin1String("HTTPS:"))
        OpenURL(address);
}

void TfrmDLGReport::btnSaveAsClick()
{
    const QString target = platform::chooseSaveFile(this, QStringLiteral("Save Report To..."), QString(),
                                                    QStringLiteral("HTML Documents (*.html *.htm)"));
    // An empty target ends the save quietly, and so does a report file that has gone since it was
    // loaded or was never loaded.
    if (target.isEmpty() || !QFileInfo(Q(ReportFileName)).isFile())
        return;
    QString name = target;
    // Only a name without a suffix is extended: "Draft" becomes "Draft.html", while "Draft.htm"
    // stays as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".html");
    // The copy replaces an older file of that name only once it is whole.
    if (std::string why; !CopyFileKeepTime(ReportFileName, S(name), &why))
        ShowWarning("Quillaro", "The report could not be saved to " + S(name) + "\n" + why +
                                    "\nAn earlier file of that name is unchanged.");
}

void TfrmDLGReport::btnExternalViewClick()
{
    if (!ReportFileName.empty())
        OpenDocument(ReportFileName);
}

// Clicking OK in code closes the dialog by the same path as the button itself, through accepted to
// accept.
void TfrmDLGReport::ToolButton3Click() { ButtonPanel1->button(QDialogButtonBox::Ok)->click(); }

void ShowHTMLReport(QWidget* owner, const std::string& fileName, const std::string& caption)
{
    // Tested before the dialog exists, so a missing file passes silently instead of raising the
    // warning in LoadReportHTML.
    if (fileName.empty() || !QFileInfo(Q(fileName)).isFile())
        return;
    {
        // The inner block destroys the dialog, and the page with it, before the freed memory is
        // handed back below.
        TfrmDLGReport dlg(owner);
        ShowWriterTitle(dlg, Q(caption));
        if (!dlg.LoadReportHTML(fileName))
            return;
        platform::showModal(dlg, platform::ModalKind::Dialog, Q(caption));
    }
    // The page's layout may have taken hundreds of megabytes; the program keeps freed memory for
    // reuse, and would hold them all while the writer goes on writing.
    platform::ReturnFreedMemory();
}
