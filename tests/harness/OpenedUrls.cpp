/*
 * Catches the addresses given to QDesktopServices by registering one receiver for four schemes,
 * which appends each address to the public list until the object is destroyed.
 */
#include "OpenedUrls.h"

#include <QDesktopServices>
#include <QObject>

namespace {

const char* const kSchemes[] = {"file", "http", "https", "mailto"};

class UrlReceiver : public QObject {
    Q_OBJECT
public:
    // Keeps a reference, not a copy: `urls` is declared before `receiver_`, so it is built first
    // and outlives the receiver.
    explicit UrlReceiver(QList<QUrl>& urls) : urls_(urls) {}
public Q_SLOTS:
    // Qt finds this slot by the name "open" given to setUrlHandler, so the two must change
    // together.
    void open(const QUrl& url) { urls_ << url; }

private:
    QList<QUrl>& urls_;
};

} // namespace

OpenedUrls::OpenedUrls() : receiver_(std::make_unique<UrlReceiver>(urls))
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), receiver_.get(), "open");
}

OpenedUrls::~OpenedUrls()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

QStringList OpenedUrls::encoded() const
{
    QStringList out;
    for (const QUrl& u : urls)
        out << QString::fromLatin1(u.toEncoded());
    return out;
}

#include "OpenedUrls.moc"
