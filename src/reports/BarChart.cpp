#include "reports/BarChart.h"

#include "platform/Str.h"
#include "reports/ChartReports.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>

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
    std::vector<QGraphicsSimpleTextItem*> marks;
    std::vector<int> heights;
    for (const TPlacedBar& b : Bars) {
        auto* mark = new QGraphicsSimpleTextItem(Q(b.Label), chart);
        mark->setFont(QFont(mark->font().family(), 8));
        marks.push_back(mark);
        heights.push_back(b.Value);
    }
    const auto place = [chart, series, marks, heights] {
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const QPointF head = chart->mapToPosition(QPointF(static_cast<double>(i), heights[i]), series);
            const QRectF box = marks[i]->boundingRect();
            marks[i]->setPos(head.x() - box.width() / 2, head.y() - box.height() - 2);
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
}

QString SaveChartAsJpeg(QChartView& View, const QString& FileName)
{
    QString target = FileName;
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".jpg");
    // The picture has the chart's size as it stands on screen now.
    const QImage picture = View.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCoreApplication::processEvents();
    picture.save(target, "JPG", 100);
    return QFileInfo::exists(target) ? target : QString();
}
