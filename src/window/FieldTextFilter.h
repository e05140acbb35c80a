#pragma once
// Whatever the writer types, pastes or drops into a field of any window keeps no control character:
// a bell or an escape in a title or a note would go raw into the pages and files the program writes,
// where it is no text (and a DOS end mark can end a file early for other readers). Which characters
// those are is core's one rule (ClassifyCharacter, core/IncomingText.h).
//
// Installed once on the application, it holds in every window: each line edit (an editable
// drop-down's too) and each editable text box takes it as it is first polished, before the writer
// can type into it.
// - A one-line field drops control characters, and each run of line ends (a pasted line or
//   paragraph break, a vertical tab, a form feed) becomes one space, none at the field's start or
//   end: the field shows a line end as a space, and its value is stored as one line. What is
//   pasted, dropped or composed goes in cleaned as one edit, so that the field's undo takes it
//   back and leaves what was typed before; a value the program sets is cleaned whole, also one set
//   before the field is first shown.
// - A text box drops control characters and keeps the writer's tabs and line ends; a vertical tab,
//   form feed or next line becomes a line end, as in the chapter editor.
// Left alone: fields that already check their input (number and date boxes), password fields (a
// secret is taken as typed), read-only fields and boxes (they show what the program puts there)
// and the chapter editor, which has its own paste rule.
class QString;

void InstallFieldTextFilter();

// The text a one-line field keeps of `text`; `cursor`, a position in `text`, is moved to the same
// place in what is kept.
QString OneLineFieldText(const QString& text, int& cursor);
// What a one-line field keeps of `piece` put between `before` and `after`, texts it keeps already.
QString OneLineInsertion(const QString& before, const QString& piece, const QString& after);
