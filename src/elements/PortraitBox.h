#pragma once
// The portrait of an element editor: the picture, its path and the Clear, Open and View buttons.
#include <QWidget>

#include <functional>
#include <string>

class QLineEdit;
class QToolBar;
class QToolButton;
class TImageView;

struct TPortraitSpec {
    std::string WarningTitle; // "Quillaro :: Character Editor"
    std::function<std::string()> DefaultMediaDir;
    // Told the folder of a chosen portrait (the work's media folder follows it).
    std::function<void(const std::string&)> ChosenFolder;
};

class TPortraitBox : public QWidget {
    Q_OBJECT
public:
    TPortraitBox(const TPortraitSpec& spec, QWidget* parent = nullptr);

    QToolBar* tbPortrait = nullptr;
    QToolButton* chkPortraitClear = nullptr;
    QToolButton* btnPortraitOpen = nullptr;
    QToolButton* btnViewPortrait = nullptr;
    TImageView* imgPortrait = nullptr;
    QLineEdit* txtPortraitFilename = nullptr; // hidden: the path

    // The path as stored; a path whose file is missing is kept and shows no picture.
    std::string fileName() const;
    void setFileName(const std::string& path);

    void chkPortraitClearClick();
    void btnPortraitOpenClick();
    void btnViewPortraitClick();

private:
    TPortraitSpec spec_;
};
