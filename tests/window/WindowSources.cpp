/*
 * Finds the program's windows by reading its sources as text and matching patterns, without
 * compiling anything. Each file is first reduced to bare code; a pass over all files then collects
 * every matched class with its bases, the constructors that pass window flags, and the windows
 * built in place. Only after that is the set of window classes grown through the bases, since a
 * base may stand in a file read later. The list of bases comes last, because it needs the finished
 * set.
 */
#include "window/WindowSources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

// The code without comments and without the text of string and character literals, so that a
// word in a message or a remark is never taken for code.
QString codeOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    enum { Code, Line, Block, String, Char } state = Code;
    // Runs through the text one character at a time with a single state. For example, `f("a\"b");
    // // x` comes out as `f(""); `: the quotes stay, so a literal still takes its place as an
    // argument, but its text is gone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                state = Line;
                ++i;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = Block;
                ++i;
            } else {
                if (c == QLatin1Char('"'))
                    state = String;
                else if (c == QLatin1Char('\''))
                    state = Char;
                out += c;
            }
            break;
        case Line:
            if (c == QLatin1Char('\n')) {
                state = Code;
                // The line break that ends a remark is kept, so that the code on the next line
                // does not run into this one.
                out += c;
            }
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Code;
                ++i;
            }
            break;
        case String:
        case Char:
            if (c == QLatin1Char('\\')) {
                // Skips the escaped character, so that \" or \' does not end the literal early.
                ++i;
            } else if (c == QLatin1Char(state == String ? '"' : '\'')) {
                state = Code;
                out += c;
            }
            break;
        }
    }
    return out;
}

const char* const kToolkitWindows = "QDialog|QMainWindow|QWizard|QMessageBox|QProgressDialog|QInputDialog|"
                                    "QFileDialog|QColorDialog|QFontDialog|QErrorMessage";
const char* const kWindowFlags = R"(Qt::(?:Window|Dialog|Tool|Popup|SplashScreen|Sheet|Drawer)\b)";

} // namespace

TWindowSources ScanWindowSources(const QString& sourceDir)
{
    const QDir root(sourceDir);
    std::map<QString, QString> files; // relative name -> code
    QDirIterator it(sourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[root.relativeFilePath(path)] = codeOnly(QString::fromUtf8(f.readAll()));
    }

    // Matches only definitions that name a base: a forward declaration has no colon and is passed
    // over. `class A final : public QDialog {` gives "A" and the base list "public QDialog ".
    const QRegularExpression classHead(
        QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)"));
    const QRegularExpression baseName(QStringLiteral(R"((?:public|protected|private)?\s*([\w:]+))"));
    // The \1 asks for the same name on both sides of "::", which makes it a constructor. The
    // second capture runs from the base's arguments to the opening brace, so `T::T(QWidget* p) :
    // QWidget(p, Qt::Tool) {` is searched for flags in `p, Qt::Tool) `.
    const QRegularExpression flaggedConstructor(
        QStringLiteral(R"(\b(\w+)::\1\s*\([^)]*\)\s*:\s*Q\w+\s*\(([^{]*)\{)"));
    const QRegularExpression flag{QString::fromLatin1(kWindowFlags)};
    const QRegularExpression inPlace(
        QStringLiteral(R"(\b(?:%1)\s+\w+\s*[({;]|\bnew\s+(?:%1)\b|\b(?:%1)::(?:get\w+|information|warning|critical|question|about)\s*\(|\bnew\s+Q\w+\s*\([^;]*%2)")
            .arg(QLatin1String(kToolkitWindows), QLatin1String(kWindowFlags)));

    std::map<QString, QStringList> basesOf;
    TWindowSources found;
    for (const auto& [name, code] : files) {
        for (auto m = classHead.globalMatch(code); m.hasNext();) {
            const auto head = m.next();
            QStringList bases;
            for (const QString& part : head.captured(2).split(QLatin1Char(','))) {
                const auto b = baseName.match(part.trimmed());
                if (b.hasMatch())
                    bases << b.captured(1).section(QStringLiteral("::"), -1);
            }
            basesOf[head.captured(1)] = bases;
        }
        for (auto m = flaggedConstructor.globalMatch(code); m.hasNext();) {
            const auto ctor = m.next();
            if (flag.match(ctor.captured(2)).hasMatch())
                found.Classes.insert(ctor.captured(1));
        }
        // Headers are left out of the count, so a dialog declared there as a member is not taken
        // for one built in place.
        if (name.endsWith(QLatin1String(".cpp"))) {
            int count = 0;
            for (auto m = inPlace.globalMatch(code); m.hasNext(); m.next())
                ++count;
            if (count > 0)
                found.InPlace[name] = count;
        }
    }

    // Anchored at both ends, so that a longer name such as QDialogButtonBox is not taken for
    // QDialog.
    const QRegularExpression toolkitRoot(QStringLiteral("^(?:%1)$").arg(QLatin1String(kToolkitWindows)));
    for (const auto& [name, bases] : basesOf)
        if (name.startsWith(QLatin1String("Tfrm")))
            found.Classes.insert(name);
    // Derived at any depth: repeated until no class is added.
    for (bool grew = true; grew;) {
        // With A derived from B and B from QDialog, the first pass meets A before B is known and
        // adds only B; the second adds A; the third adds nothing and ends the loop.
        grew = false;
        for (const auto& [name, bases] : basesOf) {
            if (found.Classes.count(name))
                continue;
            for (const QString& b : bases)
                if (toolkitRoot.match(b).hasMatch() || found.Classes.count(b)) {
                    found.Classes.insert(name);
                    grew = true;
                    break;
                }
        }
    }
    // Toolkit classes do not appear here: a base counts only if it is itself in Classes.
    for (const auto& [name, bases] : basesOf)
        if (found.Classes.count(name))
            for (const QString& b : bases)
                if (found.Classes.count(b))
                    found.Bases.insert(b);
    return found;
}
