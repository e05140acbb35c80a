/*
 * Checks a fixed-size store that keeps chapter texts and their styles in slots found by GUID. A
 * slot with an empty GUID is a free one, so looking up the empty string gives the lowest free
 * slot, and adding a chapter takes that slot. Reads and writes by GUID go through the same lookup,
 * which is why an unknown GUID has no effect and a duplicate is reached at its lowest slot.
 * Freeing or clearing empties the GUID again and brings back the default style. Texts are held as
 * lines and read back with a CRLF after each.
 */
#include "work/ChapterStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The number is written as eight hex digits, so 9999 gives {0000270F-...}. The result is 38
// characters, which with the closing zero takes 39 of the buffer's 40.
std::string guid(int n)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-0000-0000-0000-000000000000}", n);
    return buf;
}

} // namespace

TEST(ChapterStore, NewStoreIsFreeWithDefaultStyle)
{
    auto store = std::make_unique<ChapterStore>();
    EXPECT_EQ(store->FreeSlotCount(), ChapterStoreSize);
    EXPECT_EQ(store->FindChapterSlot(""), 0);
    EXPECT_EQ(store->Slot(9999).Color, clSilver);
    EXPECT_EQ(store->Slot(9999).FGColor, clWindowText);
    EXPECT_EQ(store->Slot(9999).Face, "default");
    // A GUID without a slot reads as nothing and ignores writes.
    EXPECT_EQ(store->GetChapterText("{X}"), "");
    // An unknown GUID reads as colour 0, which differs from the clSilver that a free slot holds.
    EXPECT_EQ(store->GetChapterColor("{X}"), 0);
    EXPECT_EQ(store->GetChapterFGColor("{X}"), 0);
    EXPECT_EQ(store->GetChapterFace("{X}"), "default");
    store->SetChapterColor("{X}", clRed);
    store->SetChapterText("{X}", "text");
    EXPECT_EQ(store->FindChapterSlot("{X}"), -1);
}

TEST(ChapterStore, AddReadAndStyle)
{
    ChapterStore store;
    // CRLF, LF and CR each end a line, and the break at the very end starts no fifth one. All
    // three come back as CRLF.
    store.AddChapterSlot("{A}", "one\r\ntwo\nthree\rfour\r\n");
    EXPECT_EQ(store.GetChapterText("{A}"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    store.SetChapterColor("{A}", clRed);
    store.SetChapterFGColor("{A}", clBlue);
    store.SetChapterFace("{A}", "Serif");
    EXPECT_EQ(store.GetChapterColor("{A}"), clRed);
    EXPECT_EQ(store.GetChapterFGColor("{A}"), clBlue);
    EXPECT_EQ(store.GetChapterFace("{A}"), "Serif");

    store.AddChapterSlot("{B}", "");
    EXPECT_EQ(store.GetChapterText("{B}"), "");
    // The slot is found, so there is a list to look into, and it has no lines. An empty text is
    // not stored as one empty line.
    EXPECT_TRUE(store.GetChapterLines("{B}")->empty());
    store.AddChapterSlot("{C}", "single");
    EXPECT_EQ(store.GetChapterText("{C}"), "single\r\n");
}

TEST(ChapterStore, BlankTextKeepsThePreviousText)
{
    ChapterStore store;
    store.AddChapterSlot("{A}", "kept");
    // Spaces, tabs and line breaks alone count as blank, and the write is dropped.
    store.SetChapterText("{A}", "  \r\n \t\n");
    EXPECT_EQ(store.GetChapterText("{A}"), "kept\r\n");
    // What is stored is the untrimmed text.
    store.SetChapterText("{A}", "  new  \r\n");
    EXPECT_EQ(store.GetChapterText("{A}"), "  new  \r\n");
}

TEST(ChapterStore, LookupIsExactOnTheTrimmedStoredGuid)
{
    ChapterStore store;
    store.AddChapterSlot(" {Guid}\t", "x");
    EXPECT_EQ(store.FindChapterSlot("{Guid}"), 0);
    EXPECT_EQ(store.FindChapterSlot("{GUID}"), -1);    // case counts
    EXPECT_EQ(store.FindChapterSlot(" {Guid}"), -1);   // the key is not trimmed
    // A blank key is not the empty key: untrimmed, it matches no stored GUID and does not ask for
    // a free slot.
    EXPECT_EQ(store.FindChapterSlot(" "), -1);
    EXPECT_EQ(store.FindChapterSlot(""), 1);           // first free slot
}

TEST(ChapterStore, FreedSlotIsTakenAgainAndDuplicatesReachTheLowest)
{
    ChapterStore store;
    store.AddChapterSlot("{A}", "a");
    store.AddChapterSlot("{B}", "b");
    store.AddChapterSlot("{C}", "c");
    store.FreeChapterSlot("{B}");
    EXPECT_EQ(store.FindChapterSlot("{B}"), -1);
    EXPECT_EQ(store.Slot(1).Color, clSilver);
    EXPECT_TRUE(store.Slot(1).Content.empty());
    // Slot 1 is the lowest free one and goes to {D}, ahead of the unused slot 3.
    store.AddChapterSlot("{D}", "d");
    EXPECT_EQ(store.FindChapterSlot("{D}"), 1);

    // A second slot for one GUID: reads and writes reach the lower one.
    store.AddChapterSlot("{A}", "second");
    // The slots now hold {A}, {D}, {C}, {A}, so the lookup stops at 0 and the copy in slot 3 stays
    // hidden until that one is freed.
    EXPECT_EQ(store.FindChapterSlot("{A}"), 0);
    store.SetChapterText("{A}", "changed");
    EXPECT_EQ(store.Slot(0).Content, std::vector<std::string>{"changed"});
    EXPECT_EQ(store.Slot(3).Content, std::vector<std::string>{"second"});
    // One call frees one slot. The duplicate in slot 3 then answers for {A}, and slot 0 is the
    // next to be given out.
    store.FreeChapterSlot("{A}");
    EXPECT_EQ(store.FindChapterSlot("{A}"), 3);
    EXPECT_EQ(store.FindChapterSlot(""), 0);
}

TEST(ChapterStore, BlankGuidLeavesTheSlotFree)
{
    ChapterStore store;
    // Trimmed, this GUID is empty, which is the mark of a free slot, so the next chapter added
    // takes slot 0.
    store.AddChapterSlot("  ", "orphan");
    EXPECT_EQ(store.FindChapterSlot(""), 0);
    EXPECT_EQ(store.FreeSlotCount(), ChapterStoreSize);
    store.AddChapterSlot("{A}", "a");
    EXPECT_EQ(store.FindChapterSlot("{A}"), 0);
}

TEST(ChapterStore, FullStoreRefusesSilentlyAndClearEmptiesAll)
{
    auto store = std::make_unique<ChapterStore>();
    // Slots are filled from the bottom, so chapter i lands in slot i and the lookups below can
    // expect the number itself.
    for (int i = 0; i < ChapterStoreSize; ++i)
        store->AddChapterSlot(guid(i), "text " + std::to_string(i));
    EXPECT_EQ(store->FindChapterSlot(""), -1);
    EXPECT_EQ(store->FindChapterSlot(guid(9999)), 9999);
    EXPECT_EQ(store->GetChapterText(guid(5000)), "text 5000\r\n");

    store->AddChapterSlot("{Late}", "no room");
    EXPECT_EQ(store->FindChapterSlot("{Late}"), -1);
    EXPECT_EQ(store->GetChapterText(guid(0)), "text 0\r\n");

    // The colour is changed first so that clSilver after the clear shows a reset and not a style
    // left alone.
    store->SetChapterColor(guid(7), clRed);
    store->ClearChapterStore();
    EXPECT_EQ(store->FreeSlotCount(), ChapterStoreSize);
    EXPECT_EQ(store->FindChapterSlot(guid(7)), -1);
    EXPECT_EQ(store->Slot(7).Color, clSilver);
    EXPECT_EQ(store->Slot(7).GUID, "");
    store->AddChapterSlot("{Late}", "room now");
    EXPECT_EQ(store->FindChapterSlot("{Late}"), 0);
}
