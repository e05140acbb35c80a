// The chapter list view shows the work's chapter order: a change of the order made on the work
// itself reaches the view, with rows made from the work's document, and the next write keeps it.
#include "ChapterCommandsSupport.h"

#include "work/ChapterRows.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

namespace {

TStrings writtenOrder(LoadedStudio& s)
{
    TStrings order;
    s.reread().ReadNumberedList("ChapterList", order);
    return order;
}

} // namespace

TEST(ChapterOrder, TheListViewFollowsTheWorksOrder)
{
    // Chapter 3 is in the file but not in the order, as a chapter put back from elsewhere would be.
    const std::string three = chapterId(3);
    const std::string unordered = "[" + three + "]\r\nTitle=Epilogue\r\n[" + three +
                                  "_Content]\r\nCount=1\r\n1=one two three four\r\n";
    struct Case {
        const char* what;
        std::function<void(TOpenWork&)> change;
        QStringList titles;
    };
    const Case cases[] = {
        {"inserted", [&](TOpenWork& w) { w.InsertEntry(TRecordList::Chapters, 1, three); },
         {QStringLiteral("Chapter 1"), QStringLiteral("Epilogue"), QStringLiteral("Chapter 2")}},
        {"removed", [](TOpenWork& w) { w.RemoveEntry(TRecordList::Chapters, 0); }, {QStringLiteral("Chapter 2")}},
        {"moved", [](TOpenWork& w) { w.MoveEntry(TRecordList::Chapters, 0, 1); },
         {QStringLiteral("Chapter 2"), QStringLiteral("Chapter 1")}},
        {"cleared", [](TOpenWork& w) { w.SetList(TRecordList::Chapters, {}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAnswerer answers;
        LoadedStudio s(2, unordered);
        s.w.work().Chapters->AddChapterSlot(three, "one two three four\r\n");
        // No chapter is shown while its row may go.
        s.w.CurrentChapterIndex = -1;
        c.change(s.w.work());
        EXPECT_EQ(rowTexts(s.list(), kChapterTitleColumn), c.titles);
        const TStrings order = s.w.work().List(TRecordList::Chapters);
        TStrings shown;
        for (const QString& guid : rowTexts(s.list(), kChapterGuidColumn))
            shown.push_back(S(guid));
        EXPECT_EQ(shown, order);
        s.w.work().ProjectIni->UpdateFile();
        EXPECT_EQ(writtenOrder(s), order);
    }
}

TEST(ChapterOrder, AChapterRowMadeForTheWorkShowsItsCount)
{
    ScriptedAnswerer answers;
    const std::string three = chapterId(3);
    LoadedStudio s(2, "[" + three + "]\r\nTitle=Epilogue\r\n[" + three + "_Content]\r\nCount=1\r\n1=one two three four\r\n");
    s.w.work().Chapters->AddChapterSlot(three, "one two three four\r\n");
    s.w.work().InsertEntry(TRecordList::Chapters, -1, three);
    const QTreeWidgetItem* row = s.list()->topLevelItem(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(kChapterGuidColumn), Q(three));
    EXPECT_EQ(row->text(kChapterCountColumn), QStringLiteral("4"));
    EXPECT_EQ(row->text(kChapterWordsColumn), QStringLiteral("4"));
}
