// Spreadsheet formulas calculated over a small grid of cells.
#include "core/SheetFormula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A grid of entries by A1 name; names given as formulas hold "=..." text meant as a formula.
struct Grid {
    std::map<std::string, std::string> literals;
    std::map<std::string, std::string> formulas;

    static std::string nameOf(int row, int column) { return SheetColumnName(column) + std::to_string(row + 1); }
    // "B12" as 0-based row and column.
    static std::pair<int, int> cellOf(const std::string& name)
    {
        int column = 0;
        std::size_t i = 0;
        for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z'; ++i)
            column = column * 26 + (name[i] - 'A' + 1);
        return {std::stoi(name.substr(i)) - 1, column - 1};
    }
    // The rows and columns up to the last cell with an entry.
    std::pair<int, int> usedArea() const
    {
        int rows = 0, columns = 0;
        for (const auto* entries : {&literals, &formulas})
            for (const auto& [name, text] : *entries) {
                const auto [row, column] = cellOf(name);
                rows = std::max(rows, row + 1);
                columns = std::max(columns, column + 1);
            }
        return {rows, columns};
    }
    TSheetCalculator calculator() const
    {
        const auto [rows, columns] = usedArea();
        return TSheetCalculator(
            [this](int row, int column) {
                const std::string name = nameOf(row, column);
                if (const auto f = formulas.find(name); f != formulas.end())
                    return TSheetEntry{f->second, true};
                if (const auto l = literals.find(name); l != literals.end())
                    return TSheetEntry{l->second, false};
                return TSheetEntry{};
            },
            rows, columns);
    }
    // What a new formula in the first free cell of row 100 shows.
    std::string shows(const std::string& formula)
    {
        formulas["Z100"] = formula;
        return calculator().Shown(99, 25);
    }
};

// Each cell of `order` calculated in that order on a fresh calculator shows what `shown` says.
void expectShownInOrder(const Grid& g, const std::vector<std::string>& order,
                        const std::map<std::string, std::string>& shown, const std::string& sheet = {})
{
    TSheetCalculator calc = g.calculator();
    std::string sequence;
    for (const std::string& name : order)
        sequence += name + " ";
    for (const std::string& name : order) {
        const auto [row, column] = Grid::cellOf(name);
        EXPECT_EQ(calc.Shown(row, column), shown.at(name)) << sheet << name << " in the order " << sequence;
    }
}

} // namespace

TEST(SheetFormula, CalculatesOverTheCells)
{
    Grid g;
    g.literals = {{"A1", "2"}, {"B1", "3"}, {"C1", "Dawn"}, {"A2", " 4.5 "}, {"B2", "1,200"}, {"C2", "=text"},
                  {"A3", "-1"}, {"B3", "0"}, {"C3", "007"}};
    const struct {
        const char* formula;
        const char* shown;
    } cases[] = {
        // arithmetic and precedence
        {"=A1+B1", "5"},
        {"=a1*b1", "6"},
        {"=$A$1-B1", "-1"},
        {"=1+2*3", "7"},
        {"=(1+2)*3", "9"},
        {"=2^3^2", "64"},          // from the left
        {"=-2^2", "4"},            // the sign binds closer
        {"=2^-1", "0.5"},
        {"=50%", "0.5"},
        {"=A1/4", "0.5"},
        {"=1/3", "0.333333333333333"},
        {"=0.1+0.2", "0.3"},
        {"=10^20", "1E+20"},
        {"= A1 + B1 ", "5"},
        {"=1e3+1", "1001"},
        {"=A2*2", "9"},            // a number with blanks around it
        {"=C3+1", "8"},            // a number with leading zeros
        {"=Z99+1", "1"},           // an empty cell is 0
        {"=\"3\"+1", "4"},         // text that reads as a number
        // text and comparisons
        {"=C1&\" \"&A1", "Dawn 2"},
        {"=\"say \"\"hi\"\"\"", "say \"hi\""},
        {"=A1<B1", "TRUE"},
        {"=A1<>2", "FALSE"},
        {"=C1=\"DAWN\"", "TRUE"},  // without regard to case
        {"=B1>=3", "TRUE"},
        {"=C1>A1", "TRUE"},        // texts after numbers
        {"=TRUE", "TRUE"},
        // functions
        {"=SUM(A1:B1)", "5"},
        {"=sum(A1:C3)", "15.5"},   // texts left out; "007" is 7
        {"=SUM(B3:A1)", "8.5"},    // corners in any order
        {"=SUM(A1,B1,10)", "15"},
        {"=AVERAGE(A1:B1)", "2.5"},
        {"=MIN(A1:B3)", "-1"},
        {"=MAX(A1:B3)", "4.5"},
        {"=MAX(X1:X9)", "0"},
        {"=COUNT(A1:C3)", "6"},
        {"=ABS(A3)", "1"},
        {"=ROUND(2.5)", "3"},
        {"=ROUND(-2.5)", "-3"},
        {"=ROUND(1/3,2)", "0.33"},
        {"=IF(A1>B1,\"more\",\"less\")", "less"},
        {"=IF(A1,1/B3,0)", "#DIV/0!"},
        {"=IF(B3,1/B3,0)", "0"},   // the branch not taken is not calculated
        {"=IF(B3,1)", "FALSE"},
        // errors
        {"=A1/B3", "#DIV/0!"},
        {"=AVERAGE(X1:X2)", "#DIV/0!"},
        {"=C1+1", "#VALUE!"},
        {"=B2+1", "#VALUE!"},      // "1,200" is text
        {"=C2&1", "=text1"},       // a literal that starts with "=" stays text
        {"=SUM(C1)", "0"},         // a referenced text is left out
        {"=SUM(\"x\")", "#VALUE!"}, // a text given directly is not
        {"=A1:B1", "#VALUE!"},
        {"=NOSUCH(1)", "#NAME?"},
        {"=ABS(1,2)", "#VALUE!"},
        {"=10^400", "#NUM!"},
        {"=(1/B3)+C1", "#DIV/0!"},  // the first error wins
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.shows(c.formula), c.shown) << c.formula;
}

TEST(SheetFormula, FormulasReadFormulasAndCyclesStop)
{
    Grid g;
    g.literals = {{"A1", "10"}};
    g.formulas = {{"B1", "=A1*2"}, {"C1", "=B1+1"}, {"A2", "=B2"}, {"B2", "=A2+1"}, {"C2", "=C2"}, {"D1", "=oops("}};
    TSheetCalculator calc = g.calculator();
    EXPECT_EQ(calc.Shown(0, 2), "21");
    EXPECT_EQ(calc.Value(0, 1).number, 20);
    EXPECT_EQ(calc.Shown(1, 0), "#CIRC!");
    EXPECT_EQ(calc.Shown(1, 1), "#CIRC!");
    EXPECT_EQ(calc.Shown(1, 2), "#CIRC!");
    EXPECT_EQ(calc.Shown(0, 3), "=oops(") << "a formula that does not read shows as it was typed";
    EXPECT_EQ(calc.Shown(0, 0), "10");
    EXPECT_EQ(calc.Shown(5, 5), "");

    // A long chain of references (a running total down a long table) is calculated, not cut
    // short and not a crash, whichever end is asked for first.
    Grid chain;
    const int links = 5000;
    for (int r = 1; r < links; ++r)
        chain.formulas["A" + std::to_string(r)] = "=A" + std::to_string(r + 1) + "+1";
    EXPECT_EQ(chain.calculator().Shown(0, 0), std::to_string(links - 1));
    TSheetCalculator fromTheEnd = chain.calculator();
    EXPECT_EQ(fromTheEnd.Shown(links / 2, 0), std::to_string(links / 2 - 1));
    EXPECT_EQ(fromTheEnd.Shown(0, 0), std::to_string(links - 1));
}

// Every cell of a cycle shows "#CIRC!" and every other cell its one value, whichever cell is
// calculated first: COUNT passes over the error of a cell it reads, so a value calculated while
// the cycle was still open would depend on the order. A cell that reads a cell of a cycle has no
// value either, COUNT or not.
TEST(SheetFormula, CyclesShowTheSameInEveryOrderOfCalculation)
{
    Grid g;
    g.literals = {{"B1", "5"}, {"A3", "2"}};
    g.formulas = {{"C1", "=SUM(A1:B2)/2"}, {"B2", "=COUNT(A1:C9)"},                // a cycle through COUNT
                  {"D1", "=COUNT(B1:C1)"}, {"D2", "=C1+1"},                        // reading the cycle
                  {"E1", "=COUNT(E2,A3)"}, {"E2", "=COUNT(E3)+1"}, {"E3", "=E1"}, // a cycle of three
                  {"F1", "=F1"}, {"F2", "=A3*3"}};
    const std::map<std::string, std::string> expected = {
        {"C1", "#CIRC!"}, {"B2", "#CIRC!"}, {"D1", "#CIRC!"}, {"D2", "#CIRC!"}, {"E1", "#CIRC!"},
        {"E2", "#CIRC!"}, {"E3", "#CIRC!"}, {"F1", "#CIRC!"}, {"F2", "6"},      {"B1", "5"}};
    std::vector<std::string> names;
    for (const auto& [name, formula] : g.formulas)
        names.push_back(name);
    // Each cell first once, the others after it forwards and backwards.
    std::vector<std::vector<std::string>> orders;
    for (std::size_t first = 0; first < names.size(); ++first) {
        std::vector<std::string> order = names;
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
        orders.push_back(order);
        std::reverse(order.begin() + 1, order.end());
        orders.push_back(order);
    }
    for (const std::vector<std::string>& order : orders)
        expectShownInOrder(g, order, expected);
}

// Sheets whose cycles a calculation may pass by (a range read only up to its first error, the
// branch of an IF not taken), each calculated in every order of its formula cells.
TEST(SheetFormula, ACycleIsFoundInEveryOrderOfCalculation)
{
    const char* circ = "#CIRC!";
    const struct {
        const char* what;
        std::map<std::string, std::string> literals;
        std::map<std::string, std::string> formulas;
        std::map<std::string, std::string> shown;
    } sheets[] = {
        {"a sum that stops at the first error of its range",
         {},
         {{"A1", "=COUNT(B1:C9)"}, {"A2", "=COUNT(B1:C9)"}, {"B3", "=SUM(A1:B2)/2"}},
         {{"A1", circ}, {"A2", circ}, {"B3", circ}}},
        {"a cycle through the branch an IF does not take",
         {{"C1", "1"}},
         {{"A1", "=IF(C1,5,B1)"}, {"B1", "=A1+1"}, {"D1", "=IF(C1,7,A1)"}},
         {{"A1", circ}, {"B1", circ}, {"D1", "7"}}},
        {"cells that read a cycle, and cells that could but do not",
         {{"A3", "2"}},
         {{"A1", "=B1"}, {"B1", "=A1*2"}, {"C1", "=COUNT(A1,A3)"}, {"C2", "=IF(A3>0,A3,A1)"},
          {"C3", "=C1+1"}, {"C4", "=A3*4"}},
         {{"A1", circ}, {"B1", circ}, {"C1", circ}, {"C2", "2"}, {"C3", circ}, {"C4", "8"}}},
        {"a range that takes in its own cell",
         {{"B1", "4"}},
         {{"A1", "=SUM(A1:B1)"}, {"A2", "=MAX(B1:B3)"}, {"B2", "=B1/2"}},
         {{"A1", circ}, {"A2", "4"}, {"B2", "2"}}},
        {"a chain into a cycle of three and a cell beside it",
         {{"F2", "3"}},
         {{"E1", "=E2+1"}, {"E2", "=E3"}, {"E3", "=COUNT(E4)"}, {"E4", "=IF(E5,E3,0)"}, {"E5", "=E3"},
          {"F1", "=F2*F2"}},
         {{"E1", circ}, {"E2", circ}, {"E3", circ}, {"E4", circ}, {"E5", circ}, {"F1", "9"}}},
    };
    for (const auto& sheet : sheets) {
        Grid g;
        g.literals = sheet.literals;
        g.formulas = sheet.formulas;
        std::vector<std::string> order;
        for (const auto& [name, formula] : sheet.formulas)
            order.push_back(name);
        do
            expectShownInOrder(g, order, sheet.shown, std::string(sheet.what) + ": ");
        while (std::next_permutation(order.begin(), order.end()));
    }
}

// A range reaching past the cells there are is read only where the sheet has entries.
TEST(SheetFormula, ARangeIsWalkedOnlyOverTheUsedArea)
{
    // A1 "Words", A2 1200, A3 800, B3 "x"; the formulas go into B1.
    const std::map<std::pair<int, int>, TSheetEntry> cells = {
        {{0, 0}, {"Words", false}}, {{1, 0}, {"1200", false}}, {{2, 0}, {"800", false}}, {{2, 1}, {"x", false}}};
    const int usedRows = 3, usedColumns = 2;
    int outside = 0;
    const auto sheet = [&](const std::string& formula) {
        return [&, formula](int row, int column) {
            if (row >= usedRows || column >= usedColumns) {
                // One is enough to fail; answering billions would never end.
                if (++outside > 1000)
                    throw std::runtime_error("the walk went past the sheet");
                return TSheetEntry{};
            }
            if (row == 0 && column == 1)
                return TSheetEntry{formula, !formula.empty()};
            const auto found = cells.find({row, column});
            return found == cells.end() ? TSheetEntry{} : found->second;
        };
    };
    const struct {
        const char* formula;
        const char* shown;
    } cases[] = {
        {"=SUM(A2:XFD1048576)", "2000"}, {"=COUNT(A2:XFD1048576)", "2"}, {"=AVERAGE(A2:Z5000)", "1000"},
        {"=MIN($A$2:C99)", "800"},       {"=MAX(A2:XFD1048576)", "1200"}, {"=SUM(C1:XFD1048576)", "0"},
        {"=COUNT(A4:A1048576)", "0"},    {"=SUM(XFD1048576)+A2", "1200"}, {"=COUNT(A1:A1048576)", "2"},
    };
    for (const auto& c : cases) {
        TSheetCalculator calc(sheet(c.formula), usedRows, usedColumns);
        std::string shown;
        EXPECT_NO_THROW(shown = calc.Shown(0, 1)) << c.formula;
        EXPECT_EQ(shown, c.shown) << c.formula;
    }
    EXPECT_EQ(outside, 0) << "cells past the used area were read";
    TSheetCalculator plain(sheet(""), usedRows, usedColumns);
    EXPECT_EQ(plain.Value(1, 0).number, 1200);
    EXPECT_EQ(plain.Value(5000, 5000).kind, TSheetValue::Kind::Empty) << "a cell past the sheet is empty";
}

TEST(SheetFormula, WhatCountsAsAFormula)
{
    for (const char* yes : {"=1", "=A1+B1", "=sum(a1:a3)", "=NOSUCH(1)", "= 2 ", "=\"text\"", "=TRUE"})
        EXPECT_TRUE(IsSheetFormula(yes)) << yes;
    for (const char* no : {"", "=", "1+1", "== Part One ==", "=Intro", "=1+", "=(1", "=\"open", "=A0", "=SUM(A1:)",
                           "=A1B", "=1 2", "=XFE1"})
        EXPECT_FALSE(IsSheetFormula(no)) << no;
    EXPECT_FALSE(IsSheetFormula("=" + std::string(300, '(') + "1" + std::string(300, ')'))) << "too deep";
    EXPECT_FALSE(IsSheetFormula("=1" + std::string(5000, '+') + "1")) << "too long";
}

TEST(SheetFormula, CalculatorLines)
{
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {{"50000*1.1", "55000"}, {"=12+3", "15"}, {" (80000-1500)/2 ", "39250"},
                 {"A1+1", "#VALUE!"},    {"", "#VALUE!"},  {"2*", "#VALUE!"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShowSheetValue(CalculateExpression(c.line)), c.shown) << c.line;
}

TEST(SheetFormula, ColumnNames)
{
    EXPECT_EQ(SheetColumnName(0), "A");
    EXPECT_EQ(SheetColumnName(25), "Z");
    EXPECT_EQ(SheetColumnName(26), "AA");
    EXPECT_EQ(SheetColumnName(701), "ZZ");
    EXPECT_EQ(SheetColumnName(702), "AAA");
    EXPECT_EQ(SheetColumnName(16383), "XFD");
}
