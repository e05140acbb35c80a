#pragma once
// The pages the program writes read by a current browser: Debian's chromium, headless, run once for
// a whole batch of pages, each page written into a frame of one page of the test's own, as the
// browser's own parser reads it with script on; and, beside it, by html5lib with script on
// (Debian's python3-html5lib). A page whose script runs calls one of the browser's dialogs (the
// payloads the tests type are "alert(n)" and the like): the frame's dialogs only mark the page.
#include <QMap>
#include <QString>
#include <QStringList>

// What the browser made of one page.
struct TBrowserPage {
    QStringList ran;      // what each dialog a script of the page called was given, in order
    QStringList elements; // "name attribute=value ...", in document order, as PageElements gives them
    // Those of them that run script: a script element, an event handler, a document of its own
    // ("srcdoc"), an address with a scheme that runs script or a "data:" page where it is followed.
    QStringList live;
    QString text; // the text a reader sees (the body's rendered text)
};

// Why the browser or html5lib cannot run here; empty when both can.
QString BrowserMissing();

// Each page's reading in the browser, keyed by its file. A page ending in ".xhtml", or starting
// with an XML declaration, is read as XHTML, as a book's reader reads it (its script is not run).
// `ok` is false when the browser did not run through (a dialog the frame did not catch, opened by a
// frame a page made, leaves it waiting: that is a script that ran too).
QMap<QString, TBrowserPage> ReadPagesInBrowser(const QStringList& files, bool& ok);

// Each page's elements that run script (as TBrowserPage::live) as html5lib reads them, script on.
QMap<QString, QStringList> ReadLiveElementsWithHtml5lib(const QStringList& files, bool& ok);
