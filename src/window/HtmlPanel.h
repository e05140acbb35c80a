#pragma once
#include <QTextBrowser>

// An HTML panel whose pictures are asked of the program: with an image folder set, a picture is
// the file of that name in the folder (the help pages' "img" folder), else nothing.
class THtmlPanel : public QTextBrowser {
    Q_OBJECT
public:
    explicit THtmlPanel(QWidget* parent = nullptr);

    void setImageFolder(const QString& folder) { imageFolder_ = folder; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString imageFolder_;
};
