#include "reports/uDLGChartReport.h"

#include "core/ProcessRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/ChartReports.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

TfrmDLGChartReport::TfrmDLGChartReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGChartReport"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(871, 631);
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
    addAction(actFileSaveAsJPEG);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setIconSize(QSize(22, 22));
    toolBar->addAction(actFileSaveAsJPEG);
    layout->addWidget(toolBar);

    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chtReport = new QChartView(chart, this);
    chtReport->setObjectName(QStringLiteral("chtReport"));
    chtReport->setRenderHint(QPainter::Antialiasing);
    chtReport->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popChart = new QMenu(chtReport);
    popChart->setObjectName(QStringLiteral("popChart"));
    popChart->addAction(actFileSaveAsJPEG);
    connect(chtReport, &QWidget::customContextMenuRequested, popChart,
            [this, popChart](const QPoint& at) { popChart->popup(chtReport->mapToGlobal(at)); });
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

    OpenFolder = [](const std::string& folder) { ::OpenFolder(folder); };
}

TfrmDLGChartReport::~TfrmDLGChartReport() = default;

void TfrmDLGChartReport::AddBar(const TChartBar& Bar)
{
    const int x = bars_.empty() ? 1 : bars_.back().X + 1;
    bars_.push_back({x, Bar.Value, Bar.Label, qRgb(Bar.Red, Bar.Green, Bar.Blue)});
}

void TfrmDLGChartReport::ShowSeries()
{
    // One set per bar so that every bar keeps its own colour; each set is zero outside its own place.
    QChart* chart = chtReport->chart();
    auto* series = new QStackedBarSeries();
    const auto n = static_cast<int>(bars_.size());
    QStringList labels;
    int top = 0;
    for (int i = 0; i < n; ++i) {
        const TPlacedBar& b = bars_[static_cast<std::size_t>(i)];
        auto* set = new QBarSet(Q(b.Label));
        for (int j = 0; j < n; ++j)
            *set << (j == i ? b.Value : 0);
        set->setColor(QColor::fromRgb(b.Rgb));
        series->append(set);
        labels << Q(b.Label);
        top = std::max(top, b.Value);
    }
    series->setLabelsVisible(false);
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis();
    axisX->append(labels);
    axisX->setLabelsAngle(labels.size() > 8 ? -90 : 0);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis();
    axisY->setRange(0, top > 0 ? top * 1.1 : 1);
    axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    // Each bar's text also stands above the bar; the category labels under the axis may be cut short.
    std::vector<QGraphicsSimpleTextItem*> marks;
    for (const TPlacedBar& b : bars_) {
        auto* mark = new QGraphicsSimpleTextItem(Q(b.Label), chart);
        mark->setFont(QFont(mark->font().family(), 8));
        marks.push_back(mark);
    }
    const auto place = [chart, series, marks, this] {
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const QPointF head = chart->mapToPosition(QPointF(static_cast<double>(i), bars_[i].Value), series);
            const QRectF box = marks[i]->boundingRect();
            marks[i]->setPos(head.x() - box.width() / 2, head.y() - box.height() - 2);
        }
    };
    connect(chart, &QChart::plotAreaChanged, this, place);
    place();
}

void TfrmDLGChartReport::actFileSaveAsJPEGExecute()
{
    const QString file = platform::chooseSaveFile(this, QStringLiteral("Save to JPEG"), QString(),
                                                  QStringLiteral("JEPG Image (*.jpg)"));
    if (file.isEmpty())
        return;
    QString target = file;
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".jpg");
    // The picture has the chart's size as it stands on screen now.
    const QImage picture = chtReport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCoreApplication::processEvents();
    picture.save(target, "JPG", 100);
    if (QFileInfo::exists(target) && OpenFolder)
        OpenFolder(S(QFileInfo(target).absolutePath()) + "/");
}
