#pragma once
// Records the addresses the program hands to the desktop, in place of a browser or mail program.
#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

class QObject;

class OpenedUrls {
public:
    OpenedUrls();
    ~OpenedUrls();
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    QList<QUrl> urls;
    // The addresses in their encoded form, as a browser or mail program gets them.
    QStringList encoded() const;

private:
    std::unique_ptr<QObject> receiver_;
};
