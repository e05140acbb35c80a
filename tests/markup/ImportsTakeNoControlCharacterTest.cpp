// Every import that brings text into a work, with each control character in each place its file can
// hold one: the words come in, and the work the save writes afterwards holds no control character.
#include "markup/MarkupFront.h"

#include "chapters/ChapterEditor.h"
#include "core/CompressedCopy.h"
#include "platform/Modal.h"
#include "projects/ProjectsTestSupport.h"
#include "projects/uDLGProperties.h"

#include <QTreeWidget>

#include <functional>

namespace {

// The control characters a file may carry in, as UTF-8: C0 controls (the line breaks VT and FF
// among them), DEL and C1 controls (NEL among them).
const std::pair<const char*, QByteArray> kControls[] = {
    {"NUL", QByteArray(1, '\0')}, {"BEL", "\x07"},       {"VT", "\x0B"},        {"FF", "\x0C"},
    {"end mark", "\x1A"},         {"ESC", "\x1B"},       {"DEL", "\x7F"},       {"NEL", "\xC2\x85"},
    {"U+0090", "\xC2\x90"},       {"U+009F", "\xC2\x9F"},
};

// Unicode's control characters (category Cc) but for tab, line feed and carriage return.
std::string controlIn(const QByteArray& bytes)
{
    // Decoded first, because the bytes 0x80 to 0x9F are also ordinary continuation bytes in UTF-8:
    // "É" is C3 89 and must pass, while C2 85 becomes the single unit U+0085 and is caught. The
    // halves of a surrogate pair lie far above both ranges, so looking at one UTF-16 unit at a
    // time is enough.
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u <= 0x9F))
            return "U+" + QString::number(u, 16).rightJustified(4, QLatin1Char('0')).toStdString() + " after \"" +
                   text.mid(std::max<qsizetype>(0, i - 40), 40).toStdString() + "\"";
    }
    // An empty result means the text is clear; the test compares against "" so that a failure
    // prints the code point and the text around it.
    return {};
}

// One counter for file names, words, GUIDs, macro and tag names and saved works. It is never
// reset, so no two imports in the run share a name, even in different works.
int serial = 0;

QByteArray nextGuid()
{
    // The number fills the last group, padded to twelve digits: 57 gives
    // {C0FFEE00-0000-0000-0000-000000000057}.
    return "{C0FFEE00-0000-0000-0000-" + QByteArray::number(++serial).rightJustified(12, '0') + "}";
}

// One row of the import table: the command to run and a builder for its file. The builder takes
// the control character as bytes, since NEL is two of them in UTF-8 and NUL would end a C string,
// and the word that must turn up in the saved work.
struct TImport {
    const char* name;
    const char* action;           // the command; nullptr for an import inside the properties dialog
    QString extension;
    std::function<QByteArray(const QByteArray& c, const QByteArray& word)> bytes;
    std::function<void(TfrmDLGProps&)> inProperties;
    bool compressed = false;      // the file is a compressed text document
};

std::vector<TImport> imports()
{
    // The character stands once inside a line and once right before a line break, the two places a
    // line reader may treat differently. The other builders repeat this pattern in their own
    // formats.
    const auto text = [](const QByteArray& c, const QByteArray& w) { return "Sea" + c + w + "\r\nand tide" + c + "\r\n"; };
    const auto html = [](const QByteArray& c, const QByteArray& w) { return "<p>Sea" + c + w + "</p><p>and tide" + c + "</p>"; };
    const auto rtf = [](const QByteArray& c, const QByteArray& w) { return "{\\rtf1 Sea" + c + w + "\\par and tide" + c + "\\par}"; };
    const auto vosk = [](const QByteArray& c, const QByteArray& w) {
        return "[Header]\r\nWordCountGoal=0\r\n\r\n[Content]\r\nCount=2\r\n1=Sea" + c + w + "\r\n2=and tide" + c + "\r\n";
    };
    // A fresh GUID on each call keeps the chapter from clashing with one brought in by the row
    // before. Title, notes and content each carry the character, as each is a separate text in the
    // file.
    const auto chapter = [](const QByteArray& c, const QByteArray& w) {
        return "[Chapter]\r\nGUID=" + nextGuid() + "\r\nTitle=Sea" + c + w + "\r\n\r\n[Chapter_Notes]\r\nCount=1\r\n1=no" + c +
               "te\r\n\r\n[Chapter_Content]\r\nCount=2\r\n1=Sea" + c + w + "\r\n2=and tide" + c + "\r\n\r\n";
    };
    // Returns a builder for one kind of entry. The inner function outlives this call, so it copies
    // its captures; the pointers among them are to string literals and stay valid. With (1,
    // "ItemsList", "DisplayName", "_Notes") the file has Type=1, an [ItemsList] naming one GUID, a
    // section of that GUID with DisplayName, and the long text in the GUID's _Notes section.
    const auto interchange = [](int type, const char* list, const char* field, const char* text) {
        return [=](const QByteArray& c, const QByteArray& w) {
            const QByteArray g = nextGuid();
            return "[Header]\r\nType=" + QByteArray::number(type) + "\r\n\r\n[" + list + "]\r\nCount=1\r\n1=" + g +
                   "\r\n\r\n[" + g + "]\r\n" + field + "=Sea" + c + w + "\r\nTags=ti" + c + "de\r\n\r\n[" + g + text +
                   "]\r\nCount=1\r\n1=and tide" + c + "\r\n\r\n[" + g + "_Abilities]\r\nCount=1\r\nName0=Swi" + c +
                   "m\r\nType0=\r\nStrength0=1\r\nNotes0=fa" + c + "st\r\n\r\n";
        };
    };
    const auto character = [](const QByteArray& c, const QByteArray& w) {
        return "[Character]\r\nUniqueID=" + nextGuid() + "\r\nDisplayName=Sea" + c + w + "\r\nFirstName=Sea" + c +
               "\r\n\r\n[Character_Bio]\r\nCount=1\r\n1=and tide" + c + "\r\n\r\n";
    };
    // The section's name holds the character too. The list entry and the [Section_...] heading
    // must stay the same byte for byte, or the file would no longer be consistent in itself.
    const auto ctd = [](const QByteArray& c, const QByteArray& w) {
        return "[Properties]\r\nTitle=Sea" + c + w + "\r\nSummary=su" + c + "m\r\n[Sections]\r\nCount=1\r\n1=Sho" + c +
               "re\r\n[Section_Sho" + c + "re]\r\nCount=2\r\n1=Sea" + c + w + "\r\n2=and tide" + c + "\r\n";
    };
    // The name is numbered because the macros of every row and character would otherwise share
    // one. The word is only in the value, so finding it proves the value came in, not just the
    // name.
    const auto macros = [](const QByteArray& c, const QByteArray& w) {
        const QByteArray name = "M" + QByteArray::number(++serial);
        return "[Header]\r\nCount=1\r\n1=" + name + "\r\n\r\n[" + name + "]\r\nVar=" + name + "\r\nValue=The Sea" + c +
               " " + w + "\r\n\r\n";
    };
    const auto tags = [](const QByteArray& c, const QByteArray& w) {
        const QByteArray name = "Shout" + QByteArray::number(++serial);
        return "[CustomCTDTags]\r\nCount=1\r\n1=" + name + "\r\n\r\n[CustomTag_" + name + "]\r\nTitle=" + w + c +
               "\r\nOpen=[SHOUT" + c + "]\r\nClose=[/SHOUT]\r\nHTMLOpenContent=<b" + c + ">\r\n\r\n";
    };
    const auto pairs = [](const QByteArray& c, const QByteArray& w) { return w + "|la" + c + "rk||||\r\n"; };
    // Rows that leave out the last members get an empty inProperties and an uncompressed file. The
    // compressed document comes last, so the rows before it all add to the same work.
    return {
        {"text, new chapters", "actImportTXT", QStringLiteral(".txt"), text},
        {"text, the chapter", "actCurrentTXT", QStringLiteral(".txt"), text},
        {"text, loaded into the chapter", "actChapterLoadFromTXT", QStringLiteral(".txt"), text},
        {"HTML, new chapters", "actImportHTML", QStringLiteral(".html"), html},
        {"HTML, the chapter", "actCurrentHTML", QStringLiteral(".html"), html},
        {"RTF, new chapters", "actImportRTF", QStringLiteral(".rtf"), rtf},
        {"RTF, the chapter", "actCurrentRTF", QStringLiteral(".rtf"), rtf},
        {"voskTXT, new chapters", "actImportVoskTXT", QStringLiteral(".voskTXT"), vosk},
        {"voskTXT, the chapter", "actCurrentVoskTXT", QStringLiteral(".voskTXT"), vosk},
        {"chapter file, new chapters", "actImportVekChap", QStringLiteral(".vekChap"), chapter},
        {"chapter file, the chapter", "actImportCurrentVekChap", QStringLiteral(".vekChap"), chapter},
        {"interchange, characters", "actCharImport", QStringLiteral(".qlxif"), interchange(0, "CharacterList", "DisplayName", "_Bio")},
        {"character file", "actCharImport", QStringLiteral(".quilChar"), character},
        {"interchange, items", "actItemImport", QStringLiteral(".qlxif"), interchange(1, "ItemsList", "DisplayName", "_Notes")},
        {"interchange, notes", "actNotesImportInterchange", QStringLiteral(".qlxif"), interchange(5, "NotesList", "Title", "_Note")},
        {"text, a note", "actNotesImportTXT", QStringLiteral(".txt"), text},
        {"text, a research document", "actDocuImport", QStringLiteral(".txt"), text},
        {"the work's macros", nullptr, QStringLiteral(".quilCMF"), macros, [](TfrmDLGProps& d) { d.btnImportTagsClick(); }},
        {"custom CTD tags", nullptr, QStringLiteral(".ctdFile"), tags, [](TfrmDLGProps& d) { d.btnTag_ImportClick(); }},
        {"quick-correct pairs", nullptr, QStringLiteral(".quilQC"), pairs, [](TfrmDLGProps& d) { d.btnImportQuickClick(); }},
        {"compressed text document", "actImportProjectCTD", QStringLiteral(".ctd"), ctd, {}, true},
    };
}

// Answers every window as a writer going through the import would: the file, Yes, OK; the
// properties dialog runs the import asked of it and is accepted (after an import that makes a new
// work it is closed); a list of entries to choose from is closed, which takes them all.
class Writer {
public:
    Writer() : previous_(platform::currentModalHandler())
    {
        // The handler reads file and inProperties through this at the moment a window opens, so
        // the test can change them between commands without installing a new handler. That is also
        // why a Writer must not be copied.
        platform::setModalHandler([this](platform::ModalRequest& r) -> platform::ModalAnswer {
            switch (r.kind) {
            case platform::ModalKind::OpenFile:
            case platform::ModalKind::OpenFiles:
                return {1, file};
            case platform::ModalKind::SaveFile:
                return {1, testenv::path(QStringLiteral("Works/From CTD %1.quil").arg(++serial))};
            case platform::ModalKind::Dialog:
                // The cast gives null for any other dialog, and an empty inProperties must not be
                // called, as that would throw; both cases fall through to closing the window.
                if (auto* props = qobject_cast<TfrmDLGProps*>(r.dialog); props && inProperties) {
                    inProperties(*props);
                    return {1, QString()};
                }
                return {0, QString()};
            default:
                return {6, QString()};
            }
        });
    }
    ~Writer() { platform::setModalHandler(previous_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    QString file;
    std::function<void(TfrmDLGProps&)> inProperties;

private:
    platform::ModalHandler previous_;
};

} // namespace

TEST(ImportsTakeNoControlCharacter, EveryImportEveryCharacterEveryPlace)
{
    // Each character gets a new window and work, but the imports within a round pile up in it. A
    // control character let through by one import can therefore also fail the rows after it: look
    // at the first failure.
    for (const auto& [controlName, control] : kControls) {
        Studio s;
        // Declared after the Studio, so it is destroyed first and the earlier handler is back
        // before the window goes.
        Writer writer;
        s.w.prefs().Settings.OnNewShowProperties = false;
        s.w.action(QStringLiteral("actFileNew"))->trigger(); // answered Yes, then the work's name
        s.projects().tmrSelectorTimer();
        QTreeWidget* chapters = s.w.ui.lvProject;
        for (const TImport& import : imports()) {
            SCOPED_TRACE(std::string(import.name) + ", " + controlName);
            const QString name = QStringLiteral("In/%1%2").arg(++serial).arg(import.extension);
            // Taken before the builder runs, which may advance the counter. As numbers only grow,
            // a word left by an earlier import cannot contain this one: Lark12 is not found in
            // Lark11 or Lark1.
            const QByteArray word = "Lark" + QByteArray::number(serial);
            if (import.compressed) {
                const QString plain = testenv::writeFile(name + QStringLiteral(".ini"), import.bytes(control, word));
                bool written = false;
                // The target comes first, then the plain source. A failed write ends the whole
                // test, since the import would have no file to read.
                CompressFile(S(testenv::path(name)), S(plain), &written);
                ASSERT_TRUE(written);
                writer.file = testenv::path(name);
            } else {
                writer.file = testenv::writeFile(name, import.bytes(control, word));
            }
            // A chapter shown in the editor, for the imports into it.
            if (chapters->topLevelItemCount() > 0) {
                chapters->clearSelection();
                chapters->topLevelItem(0)->setSelected(true);
                chapters->setCurrentItem(chapters->topLevelItem(0));
                // Calls the timer's handler directly instead of waiting for it, so the selection
                // has taken effect before the import starts.
                s.projects().tmrSelectorTimer();
            }
            writer.inProperties = import.inProperties;
            s.trigger(import.action ? import.action : "actFileProperties");
            // Cleared before the save, so that a properties dialog opened later would not run the
            // import again.
            writer.inProperties = nullptr;
            s.trigger("actFileSave");
            // The file name is asked for only now, since an import may have made a new work, and
            // the save then goes to that one.
            const QByteArray saved = testenv::readFile(Q(s.w.work().ProjectFileName));
            EXPECT_TRUE(saved.contains(word)) << "the words came in";
            EXPECT_EQ(controlIn(saved), "");
        }
    }
}
