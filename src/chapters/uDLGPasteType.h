#pragma once
// The question a paste asks when the clipboard holds rich text: its plain text or the rich text
// turned into tags.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmDLGPasteType : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultText = 6;     // "Paste &Text" (Yes)
    static constexpr int ResultRichText = 7; // "Paste &Richtext" (No)

    explicit TfrmDLGPasteType(QWidget* parent = nullptr);

    QLabel* lblQuestion = nullptr;
    QPushButton* btnText = nullptr;
    QPushButton* btnRichText = nullptr;
};

// Asks which kind of paste: 6 plain text, 7 rich text, anything else when the window was closed.
int AskPasteType(QWidget* parent = nullptr);
