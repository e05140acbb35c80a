#include "reports/BarChart.h"

#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "reports/ChartReports.h"
#include "window/WriterText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

QChartView* NewBarChartView(QWidget* Parent, const QString& ObjectName)
{
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    auto* view = new QChartView(chart, Parent);
    view->setObjectName(ObjectName);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

int WholeNumberAxisTop(int Top, int& Step)
{
    // A step of 1, 2 or 5 times a power of ten that gives at most about ten ticks.
    const double wanted = std::max(1.0, Top / 8.0);
    double magnitude = 1;
    while (magnitude * 10 <= wanted)
        magnitude *= 10;
    Step = static_cast<int>(magnitude);
    for (int f : {1, 2, 5, 10})
        if (f * magnitude >= wanted) {
            Step = static_cast<int>(f * magnitude);
            break;
        }
    // Room above the highest bar for its text.
    const int top = Top + std::max(1, Top / 10);
    return ((top + Step - 1) / Step) * Step;
}

void PlaceBar(std::vector<TPlacedBar>& Bars, const TChartBar& Bar)
{
    const int x = Bars.empty() ? 1 : Bars.back().X + 1;
    Bars.push_back({x, Bar.Value, Bar.Label, qRgb(Bar.Red, Bar.Green, Bar.Blue)});
}

namespace {

// A bar's text above it: the item shown, the whole text and the bar's value.
struct TBarMark {
    QGraphicsSimpleTextItem* item;
    QString text;
    int value;
};

// Places the texts above their bars so that no two overlap: side by side while the widest fits
// between two bars, else turned to read upwards, and where even the turned texts are higher than
// the bars are apart, only every so many of them. A turned text is cut short at half the plot's
// height, and the value axis grows so that every text fits above its bar.
// `sizedFor` is the plot height the axis was last grown for: at another height the axis starts
// again from `axisTop`; at the same one it only grows, so that a change of the axis's own labels
// cannot swing it to and fro.
void PlaceBarMarks(QChart& chart, QAbstractSeries& series, QValueAxis& axisY, const std::vector<TBarMark>& marks,
                   int axisTop, int axisStep, double& sizedFor)
{
    const QRectF plot = chart.plotArea();
    if (marks.empty() || plot.height() < 20 || plot.width() < 20)
        return;
    const bool resized = plot.height() != sizedFor;
    sizedFor = plot.height();
    constexpr double kGap = 4;
    const QFontMetricsF metrics(marks.front().item->font());
    const double lineHeight = metrics.height();
    const double pitch = plot.width() / static_cast<double>(marks.size());
    double widest = 0;
    for (const TBarMark& m : marks)
        widest = std::max(widest, metrics.horizontalAdvance(m.text));
    const bool upright = widest + kGap <= pitch;
    const int every = upright ? 1 : std::max(1, static_cast<int>(std::ceil((lineHeight + kGap) / pitch)));
    const double longest = plot.height() / 2;

    // Room above each bar for its text: the axis reaches high enough for the tallest need.
    double top = axisTop;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const TBarMark& m = marks[i];
        const QString shown = upright ? m.text : metrics.elidedText(m.text, Qt::ElideRight, longest);
        m.item->setText(shown);
        m.item->setToolTip(WriterToolTip(m.text));
        m.item->setRotation(upright ? 0 : -90);
        m.item->setVisible(i % static_cast<std::size_t>(every) == 0);
        const double extent = (upright ? lineHeight : metrics.horizontalAdvance(shown)) + kGap;
        if (m.item->isVisible() && m.value > 0 && extent < plot.height())
            top = std::max(top, m.value * plot.height() / (plot.height() - extent));
    }
    int step = axisStep;
    const int roomy = top > axisTop ? WholeNumberAxisTop(static_cast<int>(std::ceil(top)), step) : axisTop;
    if (roomy > axisY.max() || (resized && roomy != axisY.max())) {
        axisY.setTickInterval(step);
        axisY.setRange(0, roomy);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        QGraphicsSimpleTextItem* item = marks[i].item;
        const QPointF head = chart.mapToPosition(QPointF(static_cast<double>(i), marks[i].value), &series);
        const QRectF box = item->boundingRect();
        if (upright)
            item->setPos(head.x() - box.width() / 2, head.y() - box.height() - 2);
        else // turned a quarter left about its top-left corner: it stands on that corner
            item->setPos(head.x() - box.height() / 2, head.y() - 2);
    }
}

} // namespace

void DrawBars(QChartView& View, const std::vector<TPlacedBar>& Bars)
{
    // One set per bar so that every bar keeps its own colour; each set is zero outside its own place.
    QChart* chart = View.chart();
    auto* series = new QStackedBarSeries();
    const auto n = static_cast<int>(Bars.size());
    QStringList labels;
    int top = 0;
    for (int i = 0; i < n; ++i) {
        const TPlacedBar& b = Bars[static_cast<std::size_t>(i)];
        auto* set = new QBarSet(Q(b.Label));
        for (int j = 0; j < n; ++j)
            *set << (j == i ? b.Value : 0);
        set->setColor(QColor::fromRgb(b.Rgb));
        series->append(set);
        // The axis reads its labels as HTML and takes each category once, while two bars may carry
        // the same text (two days of one count, two chapters of one title and count): an HTML
        // comment, which the axis does not show, makes each bar's category its own.
        labels << QStringLiteral("<!--%1-->").arg(i) + WriterMarkup(Q(b.Label));
        top = std::max(top, b.Value);
    }
    series->setLabelsVisible(false);
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis();
    axisX->append(labels);
    axisX->setLabelsAngle(labels.size() > 8 ? -90 : 0);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    // Counts are whole numbers: ticks stand on whole numbers only, from 0, so each bar meets its value.
    int step = 0;
    const int axisTop = WholeNumberAxisTop(top, step);
    auto* axisY = new QValueAxis();
    axisY->setRange(0, axisTop);
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setTickInterval(step);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    // Each bar's text also stands above the bar; the category labels under the axis may be cut short.
    std::vector<TBarMark> marks;
    for (const TPlacedBar& b : Bars) {
        auto* mark = new QGraphicsSimpleTextItem(Q(b.Label), chart);
        mark->setFont(QFont(mark->font().family(), 8));
        marks.push_back({mark, Q(b.Label), b.Value});
    }
    auto sizedFor = std::make_shared<double>(0);
    const auto place = [chart, series, axisY, marks, axisTop, step, sizedFor] {
        PlaceBarMarks(*chart, *series, *axisY, marks, axisTop, step, *sizedFor);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
}

QString SaveChartAsJpeg(QChartView& View, const QString& FileName, QString& Why)
{
    QString target = FileName;
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".jpg");
    // The picture has the chart's size as it stands on screen now.
    const QImage picture = View.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCoreApplication::processEvents();
    QByteArray bytes;
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::WriteOnly);
    if (!picture.save(&encoded, "JPG", 100)) {
        Why = QStringLiteral("The picture could not be made into a JPEG.");
        return QString();
    }
    return platform::writeFileWhole(target, bytes, Why) ? target : QString();
}
