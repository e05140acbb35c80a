#include "reports/uDLGReport.h"

#include "app/ProcessRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TfrmDLGReport::TfrmDLGReport(QWidget* owner, const std::string& fileName, const std::string& caption)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDLGReport"));
    setWindowTitle(Q(caption));
    resize(800, 600);
    auto* col = new QVBoxLayout(this);
    htmReport = new QTextBrowser(this);
    htmReport->setObjectName(QStringLiteral("htmReport"));
    htmReport->setOpenLinks(false);
    col->addWidget(htmReport, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    connect(htmReport, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { htmReportHotClick(url); });
    const QFileInfo info(Q(fileName));
    if (info.isFile())
        htmReport->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void TfrmDLGReport::htmReportHotClick(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        OpenURL(S(link.toString()));
    else if (link.isLocalFile() || scheme.isEmpty())
        htmReport->setSource(htmReport->source().resolved(link));
}

void ShowHTMLReport(QWidget* owner, const std::string& fileName, const std::string& caption)
{
    TfrmDLGReport dlg(owner, fileName, caption);
    platform::showModal(dlg, platform::ModalKind::Dialog, Q(caption));
}
