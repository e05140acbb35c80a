#pragma once
// The elements a browser makes of the pages the program writes, read by the Nu HTML parser
// (tests/harness/PageElements.java): what passed into a page as HTML, and with which attributes.
// One Java start reads a whole batch; it runs where HtmlCheckerMissing() is empty.
#include <QMap>
#include <QString>
#include <QStringList>

// One element: "name attribute=value attribute=value", attributes in the order written.
using TPageElement = QString;

// Each page's elements in document order, keyed by its file; `ok` is false when the reader did
// not run through.
QMap<QString, QStringList> ReadPageElements(const QStringList& files, bool& ok);

// The elements of `elements` that would run script in a browser: an event handler attribute
// ("onerror=...") or an address whose scheme runs script ("href=javascript:...").
QStringList ScriptingElements(const QStringList& elements);
