/*
 * Keeps the chosen colours as values beside the buttons that show them, so background() and
 * foreground() answer from the fields and not from a style sheet.
 */
#pragma once
// The chapter style dialog: a chapter row's font and its background and text colours.
#include "platform/TColor.h"

#include <QDialog>
#include <string>

class QComboBox;
class QPushButton;
class QWidget;

class TfrmDLGStyle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGStyle(QWidget* parent = nullptr);

    void setValues(const std::string& face, TColor background, TColor foreground);
    std::string face() const;
    TColor background() const { return background_; }
    TColor foreground() const { return foreground_; }

    QComboBox* cboFace = nullptr;
    QPushButton* cbBGColor = nullptr;
    QPushButton* cbFGColor = nullptr;
    QWidget* pnlFace = nullptr;

private:
    void choose(bool backgroundColour);
    void showColours();

    // The constructor already paints from these, so they need values before setValues runs.
    TColor background_ = clSilver;
    TColor foreground_ = clWindowText;
};
