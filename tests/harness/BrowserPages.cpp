/*
 * Hands a batch of page files to two separate parsers, a headless browser and html5lib, and turns
 * what each prints into a map keyed by file path. For the browser the files are packed into one
 * generated reader page, whose script reads them in turn and leaves a JSON array in a "pre"
 * element; that element is cut out of the printed page and its entries are matched to the files by
 * position. For html5lib the paths go on the command line and tab-separated lines come back. Both
 * readings count their results against the files given before they report success, and neither
 * says why it failed, so BrowserMissing is the call that explains a missing tool.
 */
#include "harness/BrowserPages.h"

#include "harness/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Searches PATH and gives an empty string when there is no such program, which is what
// BrowserMissing tests for.
QString chromium() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

// An absolute path, so that a different python3 earlier in PATH, without the system's html5lib
// package, is not picked up.
const char* const kPython = "/usr/bin/python3";

// The page the browser loads: each page's bytes, then the script that writes each into a frame of
// its own whose dialogs mark the page, waits for what the page loads and fires, and writes what it
// found into the page, which the browser prints.
const char kReader[] = R"(
const out = [];
function bytes(b64) { return new TextDecoder().decode(Uint8Array.from(atob(b64), c => c.charCodeAt(0))); }
// An address that runs script where it is followed, as the URL reader reads it (blanks and
// controls before the scheme and tabs and line breaks in it dropped).
function runs(name, value) {
  const v = value.replace(/^[\x00-\x20]+/, '').replace(/[\t\r\n]/g, '').toLowerCase();
  return v.startsWith('javascript:') || v.startsWith('vbscript:') ||
         (['href', 'action', 'formaction', 'src', 'data'].includes(name) && v.startsWith('data:text/html'));
}
function elements(doc, list, live) {
  for (const e of doc.querySelectorAll('*')) {
    let line = e.localName;
    let script = e.localName === 'script' && e.namespaceURI === 'http://www.w3.org/1999/xhtml';
    for (const a of e.attributes) {
      line += ' ' + a.name + '=' + a.value.replace(/[\t\r\n]/g, ' ');
      script = script || a.name.startsWith('on') || a.name === 'srcdoc' || runs(a.localName, a.value);
    }
    list.push(line);
    if (script) live.push(line);
    if (e.localName === 'iframe') { try { if (e.contentDocument) elements(e.contentDocument, list, live); } catch (x) {} }
  }
  return list;
}
async function read(page) {
  const text = bytes(page.b64);
  const result = {ran: [], elements: [], live: [], text: ''};
  if (page.xml) {
    const doc = new DOMParser().parseFromString(text, 'application/xhtml+xml');
    result.elements = elements(doc, [], result.live);
    result.text = doc.documentElement ? doc.documentElement.textContent : '';
    return result;
  }
  const frame = document.createElement('iframe');
  frame.style.width = '900px';
  frame.style.height = '700px';
  document.body.appendChild(frame);
  const w = frame.contentWindow;
  for (const dialog of ['alert', 'confirm', 'prompt', 'print'])
    w[dialog] = (n) => { result.ran.push(String(n)); };
  const loaded = new Promise(r => { frame.onload = r; });
  const doc = frame.contentDocument;
  doc.open();
  doc.write(text);
  doc.close();
  await loaded;
  await new Promise(r => setTimeout(r, 200));
  result.elements = elements(doc, [], result.live);
  result.text = doc.body ? doc.body.innerText : '';
  frame.remove();
  return result;
}
(async () => {
  for (const page of pages) out.push(await read(page));
  document.getElementById('out').textContent = JSON.stringify(out);
})();
)";

// Reads each page with html5lib, script on; prints "file<TAB>element" lines, then "read<TAB>n".
const char kHtml5lib[] = R"(
import re, sys, html5lib
for name in sys.argv[1:]:
    with open(name, 'rb') as f:
        doc = html5lib.parse(f.read(), treebuilder='etree', namespaceHTMLElements=False, scripting=True,
                             transport_encoding='utf-8')
    for e in doc.iter():
        if not isinstance(e.tag, str):
            continue
        tag = e.tag.split('}')[-1]
        line = tag
        live = tag == 'script' and '}' not in e.tag
        for k, v in e.attrib.items():
            k = k.split('}')[-1] if isinstance(k, str) else k[1]
            line += ' ' + k + '=' + v.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ')
            address = re.sub(r'[\t\r\n]', '', re.sub(r'^[\x00-\x20]+', '', v)).lower()
            live = live or k.startswith('on') or k == 'srcdoc' or address.startswith(('javascript:', 'vbscript:')) or \
                (k in ('href', 'action', 'formaction', 'src', 'data') and address.startswith('data:text/html'))
        print(name + '\t' + ('live\t' if live else 'element\t') + line)
print('read\t' + str(len(sys.argv) - 1))
)";

} // namespace

// The browser is only looked up, but html5lib is really imported, since finding the interpreter
// would not show that the module is there.
QString BrowserMissing()
{
    if (chromium().isEmpty())
        return QStringLiteral("chromium (Debian package chromium) is not installed; `make test` installs it");
    QProcess check;
    check.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import html5lib")});
    // A failed import ends Python with a non-zero exit code; an interpreter that does not start,
    // or hangs for a minute, gives the same message.
    if (!check.waitForStarted() || !check.waitForFinished(60000) || check.exitCode() != 0)
        return QStringLiteral("html5lib (Debian package python3-html5lib) is not installed; `make test` installs it");
    return {};
}

// Runs the browser once for the whole batch. The map is filled only after the last check has
// passed, so an early return gives an empty map with `ok` false, never a part of the batch.
QMap<QString, TBrowserPage> ReadPagesInBrowser(const QStringList& files, bool& ok)
{
    QMap<QString, TBrowserPage> read;
    ok = false;
    QJsonArray pages;
    // The order of `pages` must stay that of `files`: the reader's results carry no file name and
    // are matched by index at the end.
    for (const QString& file : files) {
        QFile f(file);
        // One file that cannot be opened gives up the whole batch.
        if (!f.open(QIODevice::ReadOnly))
            return read;
        const QByteArray bytes = f.readAll();
        // The suffix is compared with its case, and the declaration counts only at the very first
        // byte: a page with a byte order mark or a blank before "<?xml" is read as HTML unless its
        // name ends in ".xhtml".
        const bool xml = file.endsWith(QLatin1String(".xhtml")) || bytes.startsWith("<?xml");
        // Base64 has no "<", quote or backslash, so a page that holds "</script>" cannot end the
        // reader's own script, and the page's bytes reach the decoder unchanged.
        pages.append(QJsonObject{{QStringLiteral("b64"), QString::fromLatin1(bytes.toBase64())},
                                 {QStringLiteral("xml"), xml}});
    }
    // Holds the reader page and the browser's profile and is deleted with them on return. It is
    // declared before the process, so it is destroyed after it.
    QTemporaryDir folder(testenv::path(QStringLiteral("browser-XXXXXX")));
    if (!folder.isValid())
        return read;
    const QString reader = folder.filePath(QStringLiteral("reader.html"));
    QFile page(reader);
    if (!page.open(QIODevice::WriteOnly))
        return read;
    // The opening tag of the "pre" element is spelled exactly as the browser prints it back,
    // because the result is later found by searching for those bytes.
    page.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Reader</title></head><body>\n"
               "<pre id=\"out\"></pre>\n<script>\nconst pages = ");
    // Compact JSON is also a valid JavaScript literal, so it completes the line "const pages = "
    // as it stands. The reader script uses that name and so has to follow it.
    page.write(QJsonDocument(pages).toJson(QJsonDocument::Compact));
    page.write(";\n");
    page.write(kReader);
    page.write("</script></body></html>\n");
    // Closing flushes the buffered end of the page to disk; the browser opens the file by its path
    // and could otherwise find it cut short.
    page.close();

    // Headless, as root in a container: no sandbox, no GPU, nothing fetched from the network, a
    // profile of its own. The virtual time runs the frames' timers at once, and the page is printed
    // once it has run out.
    QProcess browser;
    browser.start(chromium(), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                               QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
                               QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                               QStringLiteral("--disable-sync"), QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("profile")),
                               QStringLiteral("--virtual-time-budget=60000"), QStringLiteral("--dump-dom"),
                               QUrl::fromLocalFile(reader).toString()});
    // Five minutes for the whole batch, not for one page. On a timeout the process is killed and
    // waited for, so that it is gone before its profile folder is deleted.
    if (!browser.waitForStarted() || !browser.waitForFinished(300000)) {
        browser.kill();
        browser.waitForFinished();
        return read;
    }
    const QByteArray dom = browser.readAllStandardOutput();
    // The element stands before the script in the reader page, so the first match is the real one.
    // If it is missing, `from` is -1 and the check below stops here whatever `to` holds.
    const qsizetype from = dom.indexOf("<pre id=\"out\">");
    const qsizetype to = dom.indexOf("</pre>", from);
    if (from < 0 || to < 0)
        return read;
    // The printed page holds the text with "&", "<" and ">" escaped.
    QByteArray json = dom.mid(from + 14, to - from - 14);
    // "&amp;" has to come last. A page text of "&lt;" is printed as "&amp;lt;" and comes back as
    // "&lt;"; with "&amp;" replaced first it would go on to become "<". A no-break space is put
    // back as its two UTF-8 bytes.
    json.replace("&lt;", "<").replace("&gt;", ">").replace("&nbsp;", "\xC2\xA0").replace("&amp;", "&");
    const QJsonArray results = QJsonDocument::fromJson(json).array();
    // If the script did not finish, the element is empty, the JSON does not parse and the array
    // has size 0, so a batch with files in it is refused here.
    if (results.size() != files.size())
        return read;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QJsonObject r = results[i].toObject();
        TBrowserPage p;
        for (const QJsonValue v : r.value(QStringLiteral("ran")).toArray())
            p.ran << v.toString();
        for (const QJsonValue v : r.value(QStringLiteral("elements")).toArray())
            p.elements << v.toString();
        for (const QJsonValue v : r.value(QStringLiteral("live")).toArray())
            p.live << v.toString();
        p.text = r.value(QStringLiteral("text")).toString();
        // A path given twice is read twice and keeps the later reading, so the map can be smaller
        // than `files`.
        read.insert(files[i], p);
    }
    ok = true;
    return read;
}

// Here a failure does not empty the map: lines printed before Python stopped are still collected,
// so `ok` has to be checked before the result is used. A file without live elements has no key at
// all.
QMap<QString, QStringList> ReadLiveElementsWithHtml5lib(const QStringList& files, bool& ok)
{
    QMap<QString, QStringList> elements;
    QProcess python;
    // With "-c" the arguments after the script text become sys.argv[1:], which is the list the
    // script loops over.
    python.start(QString::fromLatin1(kPython), QStringList{QStringLiteral("-c"), QString::fromLatin1(kHtml5lib)} + files);
    ok = python.waitForStarted() && python.waitForFinished(300000) && python.exitStatus() == QProcess::NormalExit &&
         python.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The script prints this line after its loop, so it shows that the last file was reached: for
    // three files it is "read", a tab and "3".
    ok = ok && lines.contains(QStringLiteral("read\t") + QString::number(files.size()));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // In "a.html<TAB>live<TAB>script src=x" the first tab is at 6, the mark starts at 7 and
        // the element at 12, which is tab + 6. Lines marked "element" fail the test for "live",
        // and the closing "read" line fails it as well.
        if (tab > 0 && files.contains(line.left(tab)) && line.mid(tab + 1).startsWith(QLatin1String("live\t")))
            elements[line.left(tab)] << line.mid(tab + 6);
    }
    return elements;
}
