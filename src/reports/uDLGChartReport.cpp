/*
 * Shows one bar chart in a fixed-size window and saves it as a JPEG picture. The constructor
 * builds an empty chart; the caller then adds bars, which are only collected in bars_, and a
 * single ShowSeries draws them all. The summary line starts as a bare "Total : " that the caller
 * completes through stTotal. Saving goes from the file chooser to SaveChartAsJpeg and ends by
 * opening the picture's folder through a replaceable function.
 */
#include "reports/uDLGChartReport.h"

#include "core/ProcessRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/ChartReports.h"
#include "window/uWarning.h"

#include <QAction>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


TfrmDLGChartReport::TfrmDLGChartReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGChartReport"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(871, 631);
    // The white Window colour is painted over the whole dialog only because the background is
    // filled from the palette.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(32);
    auto* head = new QHBoxLayout(panel);
    head->setContentsMargins(4, 0, 4, 0);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setFixedSize(32, 32);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    auto* caption = new QLabel(QStringLiteral("Chart Report Viewer"), panel);
    caption->setObjectName(QStringLiteral("Label1"));
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPixelSize(19);
    caption->setFont(bold);
    caption->setStyleSheet(QStringLiteral("color: navy"));
    caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    head->addWidget(icon);
    head->addWidget(caption, 1);
    layout->addWidget(panel);

    actFileSaveAsJPEG = new QAction(QStringLiteral("&Save as JPEG"), this);
    actFileSaveAsJPEG->setObjectName(QStringLiteral("actFileSaveAsJPEG"));
    actFileSaveAsJPEG->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    actFileSaveAsJPEG->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(actFileSaveAsJPEG, &QAction::triggered, this, [this] { actFileSaveAsJPEGExecute(); });
    // One action serves the tool bar and the chart's menu; adding it to the window as well ties
    // Ctrl+S to the window itself.
    addAction(actFileSaveAsJPEG);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setIconSize(QSize(22, 22));
    toolBar->addAction(actFileSaveAsJPEG);
    layout->addWidget(toolBar);

    chtReport = NewBarChartView(this, QStringLiteral("chtReport"));
    // The view emits customContextMenuRequested only under this policy. The position arrives in
    // the chart's own coordinates and popup wants screen ones, hence mapToGlobal.
    chtReport->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popChart = new QMenu(chtReport);
    popChart->setObjectName(QStringLiteral("popChart"));
    popChart->addAction(actFileSaveAsJPEG);
    connect(chtReport, &QWidget::customContextMenuRequested, popChart,
            [this, popChart](const QPoint& at) { popChart->popup(chtReport->mapToGlobal(at)); });
    // The chart alone has a stretch factor, so it takes the height that the other rows leave.
    layout->addWidget(chtReport, 1);

    stTotal = new QLabel(QStringLiteral("Total : "), this);
    stTotal->setObjectName(QStringLiteral("stTotal"));
    QFont totalFont = stTotal->font();
    totalFont.setBold(true);
    stTotal->setFont(totalFont);
    stTotal->setFrameStyle(QFrame::Box | QFrame::Plain);
    layout->addWidget(stTotal);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The leading :: is needed: inside the class, the plain name means this member, and the
    // function would call itself without end.
    OpenFolder = [](const std::string& folder) { ::OpenFolder(folder); };
}

TfrmDLGChartReport::~TfrmDLGChartReport() = default;

void TfrmDLGChartReport::AddBar(const TChartBar& Bar) { PlaceBar(bars_, Bar); }

void TfrmDLGChartReport::ShowSeries() { DrawBars(*chtReport, bars_); }

void TfrmDLGChartReport::actFileSaveAsJPEGExecute()
{
    const QString file = platform::chooseSaveFile(this, QStringLiteral("Save to JPEG"), QString(),
                                                  QStringLiteral("JEPG Image (*.jpg)"));
    if (file.isEmpty())
        return;
    QString why;
    const QString saved = SaveChartAsJpeg(*chtReport, file, why);
    // An empty result means that nothing was saved, with the reason in why. On success the folder
    // is taken from the returned path, not from the name that was chosen.
    if (saved.isEmpty()) {
        ShowWarning("Quillaro", "The chart could not be saved to:\n" + S(file) + "\n" + S(why));
        return;
    }
    // Calling an empty std::function throws, so a caller may clear OpenFolder to have no folder
    // shown.
    if (OpenFolder)
        OpenFolder(S(QFileInfo(saved).absolutePath()) + "/");
}
