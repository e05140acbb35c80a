/*
 * Opens a chapter window on a project and settings filled with awkward texts, then compares what
 * labels and menu entries show with the text as typed. Each sample takes the same path: into the
 * chapter title, a rating name, a style, a theme and a cliche, then out through the captions,
 * menus and the search. ShownText and ShownCaption give the visible text to compare.
 */
#include "ChapterWindowSupport.h"

#include "harness/ShownText.h"
#include "window/uMain.h"
#include "window/uMainForm.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Titles and names the writer typed show as typed wherever the window shows them: the caption
// above the editor and in the focus navigation, the chapter's rating captions, and the entries of
// the Styles, Theme and cliche menus, whatever in them Qt could read as markup or as a key mark.
TEST(WriterTextShown, TitlesRatingNamesStylesAndThemesShowAsTyped)
{
    // Each sample would change if misread: <b> would vanish as markup, &amp; would shrink to a
    // plain &, and the & in "Night & Day" would be taken for a key mark.
    for (const char* typed : {"Chapter 02 - Bin <b>me</b> & \"x\"", "R1 <b>&amp;</b> \"q\",", "Done <&\">, ok",
                              "Night & Day"}) {
        SCOPED_TRACE(typed);
        const std::string text = typed;
        const QString shown = Q(text);
        ScriptedAnswerer answers;
        ChapterWindow s;
        ASSERT_TRUE(s.open({{testGuid(1), {"Some words."}, "Title=" + text + "\r\n"}}));
        // The rating and the three lists are stored before show(0), so the window is first shown
        // with them in place.
        s.w.work().ProjectIni->WriteString("Properties", "Rating01", text);
        {
            TBigIniFile& settings = s.w.prefs().SettingsIni();
            settings.WriteNumberedList("ChapterStyles", TStrings{text});
            settings.WriteNumberedList("EditorThemes", TStrings{text});
            // The entry shows and searches only what stands before the first bar, so no sample may
            // hold a bar itself.
            settings.WriteNumberedList("Cliche", TStrings{text + "|plain||||"});
            ASSERT_TRUE(settings.UpdateFile());
        }
        s.show(0);
        EXPECT_EQ(ShownText(*s.w.ui.tsChapterTitle), shown);
        EXPECT_EQ(ShownText(*s.w.ui.tsChapterTitle_Nav), shown);
        EXPECT_EQ(ShownText(*s.panel().stRating[0]), shown + QStringLiteral(" : "));
        s.w.tmrUpdateControlsTimer();
        EXPECT_EQ(ShownText(*s.w.ui.tsChapterTitle), shown + (s.w.work().IsModified() ? QStringLiteral(" - *") : QString()))
            << "the refresh shows the selected row's title";

        s.w.chapters().popProjectPopup();
        auto* styles = s.w.findChild<QMenu*>(QStringLiteral("mnuStyles"));
        ASSERT_NE(styles, nullptr);
        ASSERT_EQ(styles->actions().size(), 1);
        EXPECT_EQ(ShownCaption(*styles->actions()[0]), shown);
        // The action's data carries the plain name behind its prefix; only the caption may be
        // altered for display.
        EXPECT_EQ(styles->actions()[0]->data().toString(), QStringLiteral("ChapterStyle_") + shown);

        auto* themes = s.w.findChild<QMenu*>(QStringLiteral("popEditorTheme"));
        ASSERT_NE(themes, nullptr);
        // Emitted by hand, so the entries are checked as they stand after the menu's opening
        // signal, without a menu on the screen.
        Q_EMIT themes->aboutToShow();
        ASSERT_EQ(themes->actions().size(), 1);
        EXPECT_EQ(ShownCaption(*themes->actions()[0]), shown);
        EXPECT_EQ(themes->actions()[0]->statusTip(), QStringLiteral("EditorTheme_") + shown);

        s.w.chapters().LoadCliches();
        auto* cliches = s.w.findChild<QMenu*>(QStringLiteral("mnuUserDefinedSearchOnly"));
        ASSERT_NE(cliches, nullptr);
        ASSERT_EQ(cliches->actions().size(), 1);
        EXPECT_EQ(ShownCaption(*cliches->actions()[0]), shown);
        cliches->actions()[0]->trigger();
        EXPECT_EQ(s.w.work().LastSearch, text) << "the entry searches for the phrase as typed";
    }
}
