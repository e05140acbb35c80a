#pragma once
// The order in which the writer reads a column of a list: numbers by their value ("999" before
// "1,234", "$999" before "$1,234", "−5" before "3"), dates and times by when they are, and text by the collation of the writer's language
// ("Adam, Émile, Étienne, eve, Ölaf, Zoe"; "Chapter 9" before "Chapter 10"), never by the codes of
// the characters. Every list sorts its rows by this rule (TListRow, window/WriterRows.h), and the
// word lists sort by its collation (wordlists::SortCaseInsensitive).
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <optional>

// The collation of the writer's language: the default locale's, or Unicode's root collation where
// the locale names no language (the C locale, under which Qt would compare character codes). With
// `numbersByValue` the digits in a text compare as the numbers they form.
const QCollator& WriterCollator(Qt::CaseSensitivity sensitivity, bool numbersByValue);

// How one cell of a list sorts, worked out once for the cell. Blank cells come first, then numbers
// by their value (digits of any script, "٣" and "३" as "3"; thousands parted by commas, by blanks
// or as the writer's language parts them, or not at all; a sign, the minus sign "−" and an en dash
// among them; a currency sign before or after; a decimal part, with or without a whole one before
// it; a vulgar fraction at the end; parentheses around it: "−5", "–5", ".5", "½", "2½", "(5)",
// "$999", "$1,234", "1.234,50 €" in German), then dates (the short-date forms
// documents store, with a time after a blank or " - "), then every other text by WriterCollator (numbers by value);
// texts the collation holds equal keep the order of their character codes, so that a sort always
// gives one order.
class TCellSortKey {
public:
    explicit TCellSortKey(const QString& text);
    // <0, 0 or >0 as this cell comes before, with or after `other`.
    int compare(const TCellSortKey& other) const;

private:
    enum class Kind { Blank, Number, Date, Text };
    Kind kind_ = Kind::Blank;
    double value_ = 0; // a number's value, or a date's milliseconds since the epoch
    std::optional<QCollatorSortKey> key_;
    QString text_;
};

// <0, 0 or >0 as cell `a` comes before, with or after cell `b` of one column.
int CompareListCells(const QString& a, const QString& b);
