#include "window/HtmlPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>
#include <QTextOption>

THtmlPanel::THtmlPanel(QWidget* parent) : QTextBrowser(parent)
{
    // Lines break between words only, as in a web browser: a narrow table column widens to its
    // longest word instead of splitting it ("Statu s").
    setWordWrapMode(QTextOption::WordWrap);
}

QVariant THtmlPanel::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource && !imageFolder_.isEmpty()) {
        // The name as the page gives it: Qt hands it over resolved against the page's own folder.
        QString given = name.path();
        if (!name.isRelative() && source().isLocalFile())
            given = QDir(QFileInfo(source().toLocalFile()).absolutePath()).relativeFilePath(name.toLocalFile());
        const QString file = imageFolder_ + given;
        QImage image;
        if (QFileInfo(file).isFile() && image.load(file))
            return image;
        return QVariant();
    }
    return QTextBrowser::loadResource(type, name);
}
