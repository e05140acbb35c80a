/*
 * Drives the chapter window's favourites, quick search and to-do list through their action and
 * click handlers, and checks the rows, messages and saved file that result. Answers to the dialogs
 * are queued beforehand and used up in the order they are asked, so a test must queue them before
 * the call that opens the dialog. In these answers 6 is Yes, 7 is No, 1 is OK and 2 is a closed
 * box. The chapters are Arrival, Middle and Ending, at indexes 0, 1 and 2.
 */
#include "chapters/ChapterToolDialogs.h"
#include "ChapterToolsTestSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Takes column 0 of the top-level rows in display order, so a comparison with it checks order and
// count together; an empty tree gives an empty list.
QStringList titles(const QTreeWidget& lv)
{
    QStringList out;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        out << lv.topLevelItem(i)->text(0);
    return out;
}

ScriptedAnswerer::Step todo(const QString& text, bool done)
{
    // The text and the tick are captured by value because the step runs later, when the dialog
    // opens, after the arguments of this call are gone.
    return [text, done](platform::ModalRequest& req) {
        req.dialog->findChild<QLineEdit*>(QStringLiteral("memToDo"))->setText(text);
        req.dialog->findChild<QCheckBox*>(QStringLiteral("chkComplete"))->setChecked(done);
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(Favourites, AddedOnceRemovedOnYesAndOpenedOnYes)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QTreeWidget& favs = *s.w.ui.lvFavs;
    // Starts from an empty list, so the counts below come from this test's own additions.
    favs.clear();
    s.show(2);
    s.tools().actFavAddExecute();
    // The second add of the same chapter is refused with a message, which is why one title is
    // expected after two calls.
    s.tools().actFavAddExecute();
    EXPECT_EQ(titles(favs), QStringList{QStringLiteral("Ending")});
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Cannot add to Favorites more than once!")));

    // No (and a closed question) keep the row.
    favs.setCurrentItem(favs.topLevelItem(0));
    // The first removal gets No and the second the closed box; both must leave the one row.
    answers.then(7).then(2);
    s.tools().actFavRemoveExecute();
    s.tools().actFavRemoveExecute();
    EXPECT_EQ(favs.topLevelItemCount(), 1);

    // Opening it from another chapter shows it with the chapter list in front.
    s.show(0);
    // Puts another tab in front first, so that finding tab 0 current afterwards proves the opening
    // switched to it.
    s.w.ui.pcProject->setCurrentIndex(1);
    answers.then(6);
    s.tools().lvFavsDblClick();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("This will change the current chapter, okay?"));
    EXPECT_EQ(s.w.CurrentChapterIndex, 2);
    EXPECT_EQ(s.editor().Lines().front(), "HARBOUR lights went out, harbour by harbour.");
    EXPECT_EQ(s.w.ui.pcProject->currentIndex(), 0);

    // The row is not selected again: the removal acts on the one made current earlier, this time
    // with Yes.
    answers.then(6);
    s.tools().actFavRemoveExecute();
    EXPECT_EQ(favs.topLevelItemCount(), 0);
    EXPECT_TRUE(answers.allAnswered());
}

// The favourites are plain chapter titles, their GUIDs hidden, under no column header: the page's
// heading says what they are.
TEST(Favourites, TheListShowsChapterTitlesUnderNoHeader)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QTreeWidget& favs = *s.w.ui.lvFavs;
    favs.clear();
    EXPECT_TRUE(favs.isHeaderHidden());
    EXPECT_EQ(favs.columnCount(), 2);
    EXPECT_EQ(favs.headerItem()->text(0), QStringLiteral("Title"));
    EXPECT_TRUE(favs.isColumnHidden(1));
    EXPECT_EQ(favs.selectionMode(), QAbstractItemView::SingleSelection);
    s.show(2);
    s.tools().actFavAddExecute();
    ASSERT_EQ(favs.topLevelItemCount(), 1);
    EXPECT_EQ(favs.topLevelItem(0)->text(0), QStringLiteral("Ending"));
    // The GUID sits in column 1 here but in column 2 of the project list, where Ending is row 2.
    EXPECT_EQ(favs.topLevelItem(0)->text(1), s.w.ui.lvProject->topLevelItem(2)->text(2));
}

TEST(QuickSearch, FindsChaptersByPlainSubstringWithOrWithoutCase)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    struct Case {
        QString term;
        bool ignoreCase;
        QStringList found;
        QString note;
    };
    // With case kept, "harbour" is in three chapters but "HARBOUR" just in Ending. With case
    // ignored the note shows the term in capitals, so "Harbour" is reported as "(HARBOUR)". The
    // trailing space of "water " counts as part of the term, so it finds nothing although "water"
    // is found.
    const Case cases[] = {
        {QStringLiteral("harbour"), false, {QStringLiteral("Arrival"), QStringLiteral("Middle"), QStringLiteral("Ending")},
         QStringLiteral("3 - Results Found on (harbour)!")},
        {QStringLiteral("HARBOUR"), false, {QStringLiteral("Ending")}, QStringLiteral("1 - Results Found on (HARBOUR)!")},
        {QStringLiteral("Harbour"), true, {QStringLiteral("Arrival"), QStringLiteral("Middle"), QStringLiteral("Ending")},
         QStringLiteral("3 - Results Found on (HARBOUR)!")},
        {QStringLiteral("water"), false, {QStringLiteral("Arrival")}, QStringLiteral("1 - Results Found on (water)!")},
        {QStringLiteral("water "), false, {}, QStringLiteral("0 - Results Found on (water )!")},
        {QStringLiteral("seagull"), false, {}, QStringLiteral("0 - Results Found on (seagull)!")},
    };
    for (const Case& c : cases) {
        s.w.ui.txtSearch->setText(c.term);
        s.tools().chkSearchIgnoreCase->setChecked(c.ignoreCase);
        s.tools().btnQuickSearchClick();
        EXPECT_EQ(titles(*s.w.ui.lvQuickSearch), c.found) << S(c.term);
        EXPECT_TRUE(s.message().endsWith(c.note)) << S(s.message());
        // The remembered term keeps the case it was typed in, even where the note shows capitals.
        EXPECT_EQ(s.w.work().LastSearch, S(c.term));
    }

    // A blank term leaves the old results.
    s.w.ui.txtSearch->setText(QStringLiteral("harbour"));
    // The box for ignoring case was left unticked by the last case above, and "harbour" fills the
    // list with three rows; the blank search must leave those three.
    s.tools().btnQuickSearchClick();
    s.w.ui.txtSearch->setText(QStringLiteral("   "));
    s.tools().btnQuickSearchClick();
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Cannot search for nothing!")));
    EXPECT_EQ(s.w.ui.lvQuickSearch->topLevelItemCount(), 3);

    // Opening a result whose word starts the chapter selects that word.
    s.w.ui.txtSearch->setText(QStringLiteral("HARBOUR"));
    s.tools().chkSearchIgnoreCase->setChecked(false);
    s.tools().btnQuickSearchClick();
    // Row 0 is Ending, the single hit for the capitals, and its text starts with that word, hence
    // the selection expected at position 0.
    s.w.ui.lvQuickSearch->setCurrentItem(s.w.ui.lvQuickSearch->topLevelItem(0));
    answers.then(6);
    s.tools().lvQuickSearchDblClick();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("This will change the current chapter to[Ending], Okay?"));
    EXPECT_EQ(s.editor().SelStart(), 0);
    EXPECT_EQ(s.editor().SelText(), "HARBOUR");
}

// The page captions its term and its options, each on its own row beside its control, and the
// results are plain chapter titles (their GUIDs hidden) under no column header.
TEST(QuickSearch, ThePageCaptionsItsFieldsAndItsResultsHaveNoHeader)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QWidget* bar = s.w.ui.pnlQSearch;
    auto* grid = qobject_cast<QGridLayout*>(bar->layout());
    ASSERT_NE(grid, nullptr);
    // Gives row and column, or -1 and -1 for a widget the grid does not hold itself. Two such
    // widgets would share a "row", but the strict column comparison below would then fail.
    const auto rowOf = [grid](QWidget* w) {
        int row = -1, column = -1, rows = 0, columns = 0;
        const int at = grid->indexOf(w);
        if (at >= 0)
            grid->getItemPosition(at, &row, &column, &rows, &columns);
        return std::pair{row, column};
    };
    const auto caption = [bar](const char* text) -> QLabel* {
        for (QLabel* l : bar->findChildren<QLabel*>())
            if (l->text() == QLatin1String(text))
                return l;
        return nullptr;
    };
    const struct {
        const char* caption;
        QWidget* control;
    } rows[] = {{"Search Term : ", s.w.ui.txtSearch}, {"Options : ", s.tools().chkSearchIgnoreCase}};
    for (const auto& r : rows) {
        QLabel* label = caption(r.caption);
        ASSERT_NE(label, nullptr) << r.caption;
        // Asks whether the label would show if its page did, so the page need not be the one in
        // front.
        EXPECT_TRUE(label->isVisibleTo(s.w.ui.tsQuickSearchView)) << r.caption;
        EXPECT_EQ(rowOf(label).first, rowOf(r.control).first) << r.caption << " beside its control";
        EXPECT_LT(rowOf(label).second, rowOf(r.control).second) << r.caption << " before its control";
    }
    EXPECT_LT(rowOf(s.w.ui.txtSearch).first, rowOf(s.tools().chkSearchIgnoreCase).first) << "the options under the term";
    EXPECT_EQ(caption("Search Term : ")->buddy(), s.w.ui.txtSearch);

    QTreeWidget& results = *s.w.ui.lvQuickSearch;
    EXPECT_TRUE(results.isHeaderHidden());
    s.w.ui.txtSearch->setText(QStringLiteral("water"));
    s.tools().btnQuickSearchClick();
    ASSERT_EQ(results.topLevelItemCount(), 1);
    EXPECT_EQ(results.topLevelItem(0)->text(0), QStringLiteral("Arrival"));
    EXPECT_EQ(results.topLevelItem(0)->text(1), s.w.ui.lvProject->topLevelItem(0)->text(2));
    EXPECT_TRUE(results.isColumnHidden(1)) << "the GUID";
}

TEST(QuickSearch, SearchesTheShownChaptersUncommittedText)
{
    // Whatever page stands in front of the editor: the chapter page, an element list, the help page.
    constexpr int kCharactersPage = 1, kHelpPage = 5;
    for (int page : {0, kCharactersPage, kHelpPage}) {
        SCOPED_TRACE(page);
        ScriptedAnswerer answers;
        HarbourStudio s;
        // The new text is set in the editor and not saved. "water" is in Arrival's stored text, so
        // finding no hit for it later shows that the editor's text replaces the stored one in the
        // search.
        s.editor().SetText("A lighthouse now.");
        s.w.ui.nbProject->setCurrentIndex(page);
        s.w.ui.txtSearch->setText(QStringLiteral("lighthouse"));
        s.tools().btnQuickSearchClick();
        EXPECT_EQ(titles(*s.w.ui.lvQuickSearch), QStringList{QStringLiteral("Arrival")});
        // The words taken out in the editor are gone from it too.
        s.w.ui.txtSearch->setText(QStringLiteral("water"));
        s.tools().btnQuickSearchClick();
        EXPECT_EQ(titles(*s.w.ui.lvQuickSearch), QStringList{});
    }
}

TEST(ToDoList, EntriesRoundTripThroughSaveAndLoad)
{
    ScriptedAnswerer answers;
    {
        HarbourStudio s;
        // Three answers for three adds: each opened dialog takes the next, so the ticked entry
        // becomes the second.
        answers.then(todo(QStringLiteral("Fix the ending"), false))
            .then(todo(QStringLiteral("Check names"), true))
            .then(todo(QStringLiteral("Add a map"), false));
        for (int i = 0; i < 3; ++i)
            s.tools().actToDoAddExecute();
        ASSERT_TRUE(s.projects().SaveProject(s.w.work().ProjectFileName));
        const TBigIniFile disk = s.reread();
        EXPECT_EQ(disk.ReadString("ToDo", "Count", ""), "3");
        // Item keys count from 0 while Count holds the total, so ItemTitle1 is the second entry.
        EXPECT_EQ(disk.ReadString("ToDo", "ItemTitle1", ""), "Check names");
        EXPECT_EQ(disk.ReadString("ToDo", "ItemChecked1", ""), "1");
        EXPECT_EQ(disk.ReadString("ToDo", "ItemChecked2", ""), "0");
    }
    // The first studio has gone out of scope by now, so these rows come from the saved work.
    HarbourStudio again(0, false);
    QTreeWidget& lv = *again.w.ui.lvToDo;
    ASSERT_EQ(lv.topLevelItemCount(), 3);
    int ticked = 0;
    for (int i = 0; i < 3; ++i)
        ticked += lv.topLevelItem(i)->checkState(0) == Qt::Checked;
    EXPECT_EQ(ticked, 1);

    // Yes confirms the removal and OK closes the box that reports the result. The second round
    // needs both answers too, even with nothing ticked.
    answers.then(6).then(1);
    again.tools().actToDoDeleteCheckedExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("1 - Completed To Do's Removed!"));
    EXPECT_EQ(lv.topLevelItemCount(), 2);
    answers.then(6).then(1);
    again.tools().actToDoDeleteCheckedExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Nothing to remove!"));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ToDoList, DialogCountsFreeCharactersAndInsertsTheChaptersTitleAndSelection)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    // Characters 7 to 10 of the shown chapter are "Dusk", which the dialog inserts in quotes.
    s.editor().SetSelStart(7);
    s.editor().SetSelLength(4);
    answers.then([](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGToDo*>(req.dialog);
        dlg->memToDo->setText(QString(48, QLatin1Char('x')));
        // Calls the timer's handler directly instead of waiting for it. With 48 characters typed
        // 2000 remain, so the limit is 2048.
        dlg->tmrUpdateTimer();
        EXPECT_EQ(dlg->stToDo->text(), QStringLiteral("To Do : \n2000"));
        dlg->memToDo->clear();
        // The title, the typed ": " and the quoted selection are inserted one after another, which
        // builds the expected Arrival: "Dusk".
        dlg->btnAddTitle->click();
        dlg->memToDo->insert(QStringLiteral(": "));
        dlg->btnInsertSelected->click();
        return platform::ModalAnswer{1, {}};
    });
    s.tools().actToDoAddExecute();
    ASSERT_EQ(s.w.ui.lvToDo->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvToDo->topLevelItem(0)->text(0), QStringLiteral("Arrival: \"Dusk\""));
}
