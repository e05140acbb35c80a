/*
 * Keeps the fixed facts of the element kinds in one table and counts in how many chapters elements
 * turn up. ReadElementNames takes an element's names out of the project; MentionTable then tries
 * each chapter against each element through ElementMentioned, and the searches end in FindName by
 * way of wordAt, where a result above 0 is a hit. EraseElement and the list pages draw on the same
 * table through ElementKindInfo, so a changed row reaches deletion and page handling alike.
 */
#include "elements/ElementKinds.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"

#include <QIcon>

namespace {

// The rows must stand in the order of TElementKind, since ElementKindInfo uses the enum value as
// index without a check. A sub-section missing from the last column stays behind in the project
// when its element is deleted.
const std::vector<TElementKindInfo>& kinds()
{
    static const std::vector<TElementKindInfo> table = {
        {TElementKind::Character, "CharacterList", "lvCharacters", 1,
         {"_Notes", "_BIO", "_Media", "_Corrections", "_Connections", "_Attachments", "_Abilities"}},
        {TElementKind::Item, "ItemsList", "lvItems", 2,
         {"_Description", "_Notes", "_Corrections", "_Abilities", "_Media"}},
        {TElementKind::Location, "LocationList", "lvLocations", 3, {"_Description", "_Notes", "_Media", "_Corrections"}},
        {TElementKind::Organization, "OrganizationList", "lvOrganizations", 4,
         {"_Description", "_Notes", "_MissionStatement", "_Motivations", "_Bio", "_Corrections", "_Members", "_Media"}},
        {TElementKind::Note, "NotesList", "lvNotes", 6, {"_Note"}},
        {TElementKind::Dictionary, "DictionaryList", "lvDefinitions", 7, {"_Meaning"}},
        {TElementKind::Plan, "PlanList", "lvPlan", 8, {"_Plan"}},
        {TElementKind::Document, "Documents", "lvDocu", 9, {"_Document"}},
    };
    return table;
}

std::string trimmedKey(const TBigIniFile& doc, const std::string& guid, const char* key, bool trim)
{
    const std::string v = doc.ReadString(guid, key, "");
    return trim ? TrimText(v) : v;
}

// A name is found as a word of its own, or before the suffix Turkish writes after a name.
int wordAt(const std::string& word, const TPreparedText& text, bool ignoreCase)
{
    return FindName(word, text.Search(ignoreCase));
}

bool found(const std::string& word, const TPreparedText& text) { return wordAt(word, text, false) > 0; }

} // namespace

const TElementKindInfo& ElementKindInfo(TElementKind kind) { return kinds()[static_cast<std::size_t>(kind)]; }

std::string DeleteQuestion(TElementKind kind, std::int32_t count)
{
    const std::string n = FormatThousands(count);
    switch (kind) {
    case TElementKind::Character:
        return "Are you sure?  This will delete " + n + " items?";
    case TElementKind::Item:
        return "Are you sure?\n\r" + n + " items will be deleted?";
    case TElementKind::Document:
        return "Okay to delete [" + n + "] items?";
    default:
        return "Are you sure?";
    }
}

// For a note G1 this removes the sections G1 and G1_Note. The entry in the kind's list section is
// left to the caller.
void EraseElement(TBigIniFile& doc, TElementKind kind, const std::string& guid)
{
    doc.EraseSection(guid);
    for (const char* suffix : ElementKindInfo(kind).Erased)
        doc.EraseSection(guid + suffix);
}

// The names are tried in the order written and the first hit wins, even if a later name stands
// earlier in the text. With "Ann, Bo" the pieces are trimmed, so " Bo" is looked up as "Bo".
int FindElementInText(const std::string& names, const TPreparedText& text, bool ignoreCase)
{
    const std::string trimmed = TrimText(names);
    if (trimmed.find(',') == std::string::npos)
        return wordAt(trimmed, text, ignoreCase);
    TStrings pieces;
    SplitToList(pieces, trimmed, ',');
    int result = -1;
    for (const std::string& piece : pieces) {
        result = wordAt(TrimText(piece), text, ignoreCase);
        if (result > 0)
            break;
    }
    return result;
}

// Character values are trimmed, the others are taken as stored. The further names sit under
// "Alternates" for characters but under "Alternate" for items, locations and organizations. Notes,
// plans and documents come back with all names empty.
TElementNames ReadElementNames(const TBigIniFile& doc, TElementKind kind, const std::string& guid)
{
    TElementNames n;
    switch (kind) {
    case TElementKind::Character:
        n.FirstName = trimmedKey(doc, guid, "FirstName", true);
        n.MiddleName = trimmedKey(doc, guid, "MiddleName", true);
        n.LastName = trimmedKey(doc, guid, "LastName", true);
        n.NickName = trimmedKey(doc, guid, "NickName", true);
        n.Alternates = trimmedKey(doc, guid, "Alternates", true);
        n.DisplayName = trimmedKey(doc, guid, "DisplayName", true);
        break;
    case TElementKind::Item:
    case TElementKind::Location:
    case TElementKind::Organization:
        n.DisplayName = trimmedKey(doc, guid, "DisplayName", false);
        n.Name = trimmedKey(doc, guid, "Name", false);
        n.Alternates = trimmedKey(doc, guid, "Alternate", false);
        break;
    case TElementKind::Dictionary:
        n.Word = trimmedKey(doc, guid, "Word", false);
        break;
    default:
        break;
    }
    return n;
}

// Case counts except for dictionary words. A character's last name does not count by itself: for
// Ann Lee, "Ann" is a mention and "Lee" alone is not, unless it is also a nickname or an
// alternate.
bool ElementMentioned(TElementKind kind, const TElementNames& n, const TPreparedText& text)
{
    switch (kind) {
    case TElementKind::Character:
        if (!n.FirstName.empty() && !n.MiddleName.empty() && !n.LastName.empty() &&
            found(n.FirstName + " " + n.MiddleName + " " + n.LastName, text))
            return true;
        if (!n.FirstName.empty() && !n.LastName.empty() && found(n.FirstName + " " + n.LastName, text))
            return true;
        if (found(n.FirstName, text) || found(n.NickName, text))
            return true;
        return FindElementInText(n.Alternates, text, false) > 0;
    case TElementKind::Item:
    case TElementKind::Location:
    case TElementKind::Organization:
        if (found(n.DisplayName, text) || found(n.Name, text))
            return true;
        return FindElementInText(n.Alternates, text, false) > 0;
    case TElementKind::Dictionary:
        return FindElementInText(n.Word, text, true) > 0;
    default:
        return false;
    }
}

// `count` is the number of chapters with a mention, not of mentions. An item found in the first
// and third of the chapters One, Two and Three gets {"2", "One", "Three"}; one found nowhere gets
// "Unused" three times.
std::vector<std::vector<std::string>> MentionTable(TElementKind kind, const std::vector<TMentionElement>& elements,
                                                   const std::vector<TMentionChapter>& chapters,
                                                   const std::function<void()>& eachChapter)
{
    struct Counts {
        std::int32_t count = 0, vpChapters = 0, vpWords = 0;
        // These point at titles inside `chapters`, which must stay unchanged until the table is
        // built.
        const std::string* first = nullptr;
        const std::string* last = nullptr;
    };
    std::vector<Counts> counts(elements.size());
    const bool character = kind == TElementKind::Character;
    for (const TMentionChapter& c : chapters) {
        for (std::size_t e = 0; e < elements.size(); ++e) {
            Counts& n = counts[e];
            // Viewpoint chapters are counted apart from mentions, so a character can be "Unused"
            // and still have some.
            if (character && c.ViewPoint == elements[e].GUID) {
                ++n.vpChapters;
                n.vpWords += c.Words;
            }
            if (ElementMentioned(kind, elements[e].Names, c.Text)) {
                ++n.count;
                n.last = &c.Title;
                if (!n.first)
                    n.first = &c.Title;
            }
        }
        if (eachChapter)
            eachChapter();
    }
    const auto orUnused = [](const std::string* s) { return s ? *s : std::string("Unused"); };
    std::vector<std::vector<std::string>> table;
    table.reserve(elements.size());
    for (const Counts& n : counts) {
        // The cells must match the headings in listSetups from the fourth column on.
        if (character)
            table.push_back({n.count == 0 ? "Unused" : std::to_string(n.count), std::to_string(n.vpChapters),
                             FormatThousands(n.vpWords), orUnused(n.first), orUnused(n.last)});
        else
            table.push_back({n.count == 0 ? "Unused" : FormatThousands(n.count), orUnused(n.first), orUnused(n.last)});
    }
    return table;
}

QIcon ElementKindIcon(TElementKind kind)
{
    const char* name = "text-x-generic";
    switch (kind) {
    case TElementKind::Character: name = "avatar-default"; break;
    case TElementKind::Item: name = "applications-engineering"; break;
    case TElementKind::Location: name = "mark-location"; break;
    case TElementKind::Organization: name = "system-users"; break;
    case TElementKind::Note: name = "text-x-generic"; break;
    case TElementKind::Dictionary: name = "accessories-dictionary"; break;
    case TElementKind::Plan: name = "appointment-new"; break;
    case TElementKind::Document: name = "emblem-documents"; break;
    }
    // A theme without the named icon yields an empty one, and the rows then show no picture.
    return QIcon::fromTheme(QLatin1String(name));
}
