#pragma once
// What the periodic refresh of the main window derives from the program's state: which actions
// and controls are enabled, the caption texts and when the idle reminder is due. Pure functions,
// so that the rules can be checked without a window.
#include <QString>
#include <cstdint>
#include <vector>

struct TRefreshState {
    bool work = true;           // the window holds a work (a window left without one turns off
                                // every command of the refresh but the series' own)
    bool file = false;          // the work has a file name
    bool chapter = false;       // a chapter row is selected
    bool selection = false;     // the editor has selected text
    bool textSelection = false; // the selection holds more than blanks
    bool series = false;        // a series document is open
    bool locked = false;        // the editor takes no text: the shown chapter is posted or with an
                                // editor, or no chapter is shown
    bool loadSaveBusy = false;
    bool editorBusy = false;
    bool quickSearchText = false; // the trimmed quick-search box is not empty
    int quickSearchRows = 0;
    int favRows = 0;
    int footnoteRows = 0;
    int chapterRows = 0;
    bool rowFavs = false;
    bool rowFootnotes = false;
    bool rowNotes = false;
    bool rowPlan = false;
    bool rowDefinitions = false;
    bool rowDocu = false;
    bool rowOrganizations = false;
    bool rowCharacters = false;
    bool rowItems = false;
    bool rowLocations = false;
    bool rowVersions = false;
    bool rowSeries = false;
    bool ebookConverter = false; // the converter's path is set and names an existing file
    bool lastSearch = false;     // a last search text is stored
};

struct TEnableFlag {
    const char* name; // object name of an action or a control
    bool enabled;
};

// Every enabling rule in the order the refresh applies them; a later entry for the same name
// overrides an earlier one.
std::vector<TEnableFlag> ComputeEnabledFlags(const TRefreshState& s);

// The final state of each name after all rules (later rules win).
bool FinalEnabled(const std::vector<TEnableFlag>& flags, const char* name, bool* found = nullptr);

// "Quillaro :: " with the series and project file names (no folders) and their modified marks.
QString BuildMainCaption(const QString& seriesFile, bool seriesModified, const QString& projectFile, bool modified);
// The window caption and the caption above the project list with no work open, as at the start:
// "Quillaro :: Click New/Open for file" (after the series, when one is open) and "Project Contents".
QString NoWorkCaption(const QString& seriesFile, bool seriesModified);
QString NoWorkProjectCaptionText();
// The captions above the project and series lists.
QString ProjectCaptionText(const QString& projectFile, bool modified);
QString SeriesCaptionText(const QString& seriesFile, bool seriesModified);

// Milliseconds between two 32-bit tick counts, across a wrap of the counter.
std::uint32_t TickDiff(std::uint32_t now, std::uint32_t then);
// The idle minute at which a reminder is due now, or 0: every 15th whole idle minute, once, and
// only for a work with a file.
int IdleReminderMinute(std::uint32_t idleMs, int lastPokeMinute, bool hasFile);
