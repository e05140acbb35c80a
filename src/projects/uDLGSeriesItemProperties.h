#pragma once
// Notes and quotes the series keeps for one of its works.
#include <QDialog>

class QPlainTextEdit;
class QStackedWidget;
class QTreeWidget;

class TfrmDLGSeriesItemProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGSeriesItemProperties(QWidget* Parent = nullptr);

    QTreeWidget* tvSeries = nullptr;
    QStackedWidget* nbSeries = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QPlainTextEdit* memQuotes = nullptr;

    void tvSeriesClick();
};
