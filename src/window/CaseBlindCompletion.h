#pragma once
// A drop-down the writer types into completes what is typed from its entries as a reader ignoring
// case reads both (BeginsIgnoringCase, core/CaseBlindLists.h): "ÉLO" completes "Éloïse" however
// either accent was typed, "STR" "Straße", "IZ" and "iz" "İzmir" (to a Turkish reader only "iz",
// "I" being the capital of "ı"). An accent is no case: "elo" completes no "Éloïse", as "cafe" never "café" and no search finds "cafe"
// in "café". Qt's own completer compares letter by letter and knows none of this; no drop-down of
// the program uses it.
//
// What the writer typed stays as typed: the rest of the first entry that begins with it follows,
// selected, so that the next key types over it (Inline), or the entries that begin with it open
// below the box to be picked (List). Enter takes the text as it stands; an entry that differs
// from it only in case never takes its place.
class QComboBox;

enum class TCompletion { Inline, List };

// Completes the editable drop-down's typed text in the given way.
void CompleteIgnoringCase(QComboBox& box, TCompletion how);

// Installed once on the application: every editable drop-down that has not been given a way
// completes inline, from the moment it is first shown.
void InstallCaseBlindCompletion();
