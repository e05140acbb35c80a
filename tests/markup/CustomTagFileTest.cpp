// The custom tag file: writing, reading back, and what a missing or unwritable file does.
#include "markup/CustomTagFile.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

namespace {

// Fills the pairs a tag file stores, each with its own number: Bold becomes "<o1>" and "</c1>", BR
// "<o19>" and "</c19>". Two fields swapped in saving or loading would therefore show. Emphasis and
// AuthorNote stay empty, because the file does not carry them and a full comparison would fail.
recTagFile FullRecord()
{
    recTagFile r;
    int n = 0;
    for (TTagPair* p : {&r.Bold, &r.Italic, &r.Underline, &r.Speech, &r.Thought, &r.Quote, &r.AlignLeft,
                        &r.AlignCenter, &r.AlignRight, &r.Title, &r.H1, &r.H2, &r.H3, &r.H4, &r.Scene, &r.Mono,
                        &r.Break, &r.Paragraph, &r.BR}) {
        ++n;
        *p = {"<o" + std::to_string(n) + ">", "</c" + std::to_string(n) + ">"};
    }
    r.DefaultEXT = ".tagged";
    // Outer spaces and an empty last line must survive the file.
    r.Header = {"  first header  ", ""};
    // The value has an equals sign of its own, so reading may split the line at the first one
    // only.
    r.Footer = {"footer=with equals"};
    return r;
}

std::string path(const char* name) { return S(testenv::path(QLatin1String(name))); }

} // namespace

TEST(CustomTagFile, SavedRecordReadsBackWhole)
{
    const recTagFile saved = FullRecord();
    ASSERT_TRUE(SaveCustomTagFile(saved, path("set.qlctf")));
    recTagFile loaded;
    // Loading must replace the lines already in the record, not add to them.
    loaded.Header = {"stale"};
    ASSERT_TRUE(LoadCustomTagFile(loaded, path("set.qlctf")));
    EXPECT_EQ(loaded, saved);

    TBigIniFile ini(path("set.qlctf"));
    TStrings sections;
    ini.ReadSections(sections);
    // The comparison goes by order too, so this list also fixes the layout of the file.
    EXPECT_EQ(sections, (TStrings{"Bold", "Italic", "Underline", "Speech", "Thought", "Quote", "AlignLeft",
                                  "AlignCenter", "AlignRight", "Title", "H1", "H2", "H3", "H4", "Scene", "Mono",
                                  "Break", "Paragraph", "BR", "Options", "Header", "Footer"}));
}

TEST(CustomTagFile, LoadKeepsWhatTheFileDoesNotHold)
{
    recTagFile r = FullRecord();
    r.Emphasis = {"<em>", "</em>"};
    r.AuthorNote = {"<an>", "</an>"};
    const recTagFile before = r;
    // A missing file changes nothing.
    EXPECT_FALSE(LoadCustomTagFile(r, path("missing.qlctf")));
    EXPECT_EQ(r, before);
    // Emphasis and author's notes are not in the file.
    testenv::writeFile(QStringLiteral("bold.qlctf"), "[bold]\nopen=**\n");
    // The file gives one half of one pair, under a lower-case section name. Bold still finds it,
    // and what the file could hold but does not is emptied: Bold's closing tag, Italic and the
    // header.
    ASSERT_TRUE(LoadCustomTagFile(r, path("bold.qlctf")));
    EXPECT_EQ(r.Bold, (TTagPair{"**", ""}));
    EXPECT_EQ(r.Italic, TTagPair{});
    EXPECT_TRUE(r.Header.empty());
    EXPECT_EQ(r.Emphasis, before.Emphasis);
    EXPECT_EQ(r.AuthorNote, before.AuthorNote);
}

TEST(CustomTagFile, SavingReplacesTheWholeFile)
{
    testenv::writeFile(QStringLiteral("old.qlctf"), "[Extra]\nKey=1\n[Header]\nCount=3\n1=a\n2=b\n3=c\n");
    recTagFile r;
    r.Header = {"only"};
    ASSERT_TRUE(SaveCustomTagFile(r, path("old.qlctf")));
    TBigIniFile ini(path("old.qlctf"));
    // "gone" is the fallback and comes back only if the old section has disappeared.
    EXPECT_EQ(ini.ReadString("Extra", "Key", "gone"), "gone");
    TStrings header;
    ini.ReadNumberedList("Header", header);
    EXPECT_EQ(header, TStrings{"only"});
}

TEST(CustomTagFile, UnwritableTargetFailsAndKeepsNothingHalfDone)
{
    testenv::writeFile(QStringLiteral("file"), "not a folder");
    // "file" is a plain file, so nothing can be created beneath it. An empty name must likewise
    // give false.
    EXPECT_FALSE(SaveCustomTagFile(FullRecord(), path("file/set.qlctf")));
    EXPECT_FALSE(SaveCustomTagFile(FullRecord(), ""));
}
