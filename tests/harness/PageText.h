#pragma once
// The text a reader sees on the pages the program writes, read by the Nu HTML parser as a browser
// reads a page (tests/harness/PageText.java): the words the writer typed, "<", ">" and "&"
// included, whatever the markup around them, and none that an element holds which a browser shows
// only when asked or never (judged by the reader's own sets, from HTML's rendering rules, never by
// the program's element table). One Java start reads a whole batch; it runs where
// HtmlCheckerMissing() is empty.
#include <QMap>
#include <QString>
#include <QStringList>

// Each page's visible text, blanks run together, keyed by its file; `ok` is false when the reader
// did not run through.
QMap<QString, QString> ReadPageTexts(const QStringList& files, bool& ok);
