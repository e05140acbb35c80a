#pragma once
// Spreadsheet formulas such as "=A1+B1" or "=SUM(B2:B9)/2", calculated over a grid of cells.
//
// A formula is "=" and an expression of numbers, "quoted text", TRUE and FALSE, cell references
// (A1, $B$2; columns A to XFD, rows from 1), ranges (A1:C3) inside functions, parentheses, the
// operators + - * / ^ % & = <> < > <= >= and the functions SUM, AVERAGE, MIN, MAX, COUNT, ABS,
// ROUND and IF. Names match without regard to case. Results that cannot be calculated are the
// usual error codes: "#DIV/0!", "#VALUE!", "#NAME?" (an unknown function), "#NUM!" (a result out
// of range) and "#CIRC!" (a cell that needs its own value, or the value of such a cell).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TSheetValue {
    enum class Kind { Empty, Number, Text, Logical, Error };
    Kind kind = Kind::Empty;
    double number = 0;  // a number; 1 or 0 for a logical value
    std::string text;   // a text; the code of an error

    static TSheetValue Num(double n) { return {Kind::Number, n, {}}; }
    static TSheetValue Txt(std::string t) { return {Kind::Text, 0, std::move(t)}; }
    static TSheetValue Bool(bool b) { return {Kind::Logical, b ? 1.0 : 0.0, {}}; }
    static TSheetValue Err(const char* code) { return {Kind::Error, 0, code}; }
    bool isError() const { return kind == Kind::Error; }
};

// One cell as it was entered.
struct TSheetEntry {
    std::string text;
    // Whether the text is the cell's formula rather than its literal value; a text read from a
    // file that merely starts with "=" is a value.
    bool formula = false;
};

class TSheetCalculator {
public:
    // The entry of a data cell by 0-based row and column; cells outside the sheet are empty.
    using EntryOf = std::function<TSheetEntry(int row, int column)>;
    // `usedRows` and `usedColumns` bound the sheet's used area: every entry lies in rows 0 to
    // usedRows - 1 and columns 0 to usedColumns - 1. A range is walked only where it overlaps that
    // area, so "=SUM(A2:XFD1048576)" reads the cells there are, not 17 billion empty ones.
    TSheetCalculator(EntryOf entryOf, int usedRows, int usedColumns);

    // The cell's value: a formula's result; a literal that reads as a number is that number,
    // any other literal is text. Each cell is calculated once per calculator, and its value does
    // not depend on which cells were asked for before it. Every cell of a cycle of references
    // (cells whose formulas refer to each other, whatever branch an IF takes) is "#CIRC!"; so is
    // a cell that reads the value of a cell of a cycle, since that value does not exist (even
    // through COUNT, which passes over other errors).
    TSheetValue Value(int row, int column);
    // What the cell shows: ShowSheetValue of a formula's result, a literal as it stands.
    std::string Shown(int row, int column);

    int UsedRows() const { return usedRows_; }
    int UsedColumns() const { return usedColumns_; }

private:
    using Cell = std::pair<int, int>;
    // Calculates the formula cell `at` and every formula cell it refers to that has no value yet.
    void settle(const Cell& at, const std::string& formula);

    EntryOf entryOf_;
    int usedRows_;
    int usedColumns_;
    std::map<Cell, TSheetValue> done_;
};

// True when `text` is "=" followed by an expression the calculator reads (a function it does not
// know included: that one calculates to "#NAME?").
bool IsSheetFormula(const std::string& text);
// An expression without cell references, with or without its leading "=": a calculator's line.
// An expression that does not read gives the error "#VALUE!".
TSheetValue CalculateExpression(const std::string& expression);
// The text of a value: numbers in at most 15 significant digits with "." as the decimal point
// (1E+20 for very large or small ones), TRUE or FALSE, the text, or the error code.
std::string ShowSheetValue(const TSheetValue& value);
// The heading of a 0-based column: "A" to "Z", then "AA", "AB" and on.
std::string SheetColumnName(int column);
