#pragma once
// A one-value chooser: a drop-down list with OK and Cancel.
#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class TfrmDLGSelector : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGSelector(QWidget* parent = nullptr);
    // OK is usable only while a value is chosen.
    void tmrUpdateTimer();

    QLabel* lblHeader = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboSelector = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;
};

// The index of the value chosen from `items`; -1 for none and for Cancel. An empty list shows the
// window too, with nothing to choose.
int SelectFromList(const std::string& caption, const std::string& labelText, const std::vector<std::string>& items);
