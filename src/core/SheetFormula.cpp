/*
 * Reads spreadsheet formulas and calculates them, both for the cells of a sheet and for a single
 * typed expression. A text goes through parseFormula, whose Parser gives a tree of Node or null;
 * TFormulaEvaluator then walks the tree to a TSheetValue, and errors such as "#DIV/0!" travel as
 * values. For a sheet, TSheetCalculator::Value hands a formula cell to settle, which first works
 * out the formula cells it refers to and keeps the results in done_. The evaluator calls back into
 * Value for the cells it reads, so settle's order is what keeps that from recursing down a chain
 * of references.
 */
#include "core/SheetFormula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Deeper nesting of parentheses than this is refused, so that no formula can exhaust the stack.
constexpr int kMaxNesting = 200;
// TFormulaEvaluator::cell recognises a circular result by comparing an error's text with this, so
// every place that reports a cycle must use this constant.
constexpr char kCircular[] = "#CIRC!";
constexpr std::size_t kMaxFormulaLength = 8192; // also bounds the depth of a chain of operators
// cellRef refuses anything beyond these limits, and the refused word is then read as a name:
// "XFD1" is a cell, "XFE1" is not.
constexpr int kMaxColumns = 16384;  // A..XFD
constexpr int kMaxRows = 1048576;

// Changes ASCII letters alone, whatever the locale; the bytes of other characters pass through as
// they are. Function names, column letters and text comparisons all rest on this.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string upperText(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

// A plain decimal number, blanks around it allowed: "12", "-3.5", ".5", "1e3". Not "inf", "0x1F"
// or "1,200".
std::optional<double> readNumber(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no leading "+". The check
    // after it wants a digit, or a point and a digit, which refuses "+-5" and "- 5" and also keeps
    // out the "inf" and "nan" that from_chars would read.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !(isDigit(s.front()) || (s.front() == '.' && s.size() > 1 && isDigit(s[1]))))
        return std::nullopt;
    double n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n, std::chars_format::general);
    // Text left over after the number, or a number out of a double's range such as "1e999", makes
    // the whole text no number.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return negative ? -n : n;
}

struct Node;
using NodePtr = std::unique_ptr<Node>;

// One step of a formula. Negate and Percent have one argument, Binary has two, Call has as many as
// were written. A logical value is kept in `number` as 1 or 0. Rows and columns count from 0, and
// a Ref has row2 and column2 equal to row and column, so code that walks ranges can take it as a
// range of one cell.
struct Node {
    enum class Type { Number, Text, Logical, Ref, Range, Negate, Percent, Binary, Call };
    Type type = Type::Number;
    double number = 0;
    std::string text; // a text literal, an operator or a function name
    int row = 0, column = 0, row2 = 0, column2 = 0;
    std::vector<NodePtr> args;
};

// Reads an expression into a tree; any error leaves `ok` false.
class Parser {
public:
    // Holds a view of the text, which must outlive the parser. The tree does not depend on it:
    // nodes copy the text they need.
    Parser(std::string_view s, bool cellsAllowed) : s_(s), cells_(cellsAllowed) {}

    // The whole text must be used up: "1 2" reads 1, stops at the 2 and gives null.
    NodePtr parse()
    {
        NodePtr n = comparison();
        skipBlanks();
        return ok_ && pos_ == s_.size() ? std::move(n) : nullptr;
    }

private:
    void skipBlanks()
    {
        while (pos_ < s_.size() && isBlank(s_[pos_]))
            ++pos_;
    }
    // Blanks are skipped even when the token turns out not to be there, so pos_ may move on a
    // false result. Code that needs characters to stand together, such as cellRef, looks at s_
    // directly instead.
    bool take(std::string_view token)
    {
        skipBlanks();
        if (s_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }
    // Once ok_ is false it stays so. The callers unwind, possibly with null children in half-built
    // nodes, and parse() throws that tree away, so nothing evaluates it.
    NodePtr fail()
    {
        ok_ = false;
        return nullptr;
    }
    static NodePtr binary(std::string op, NodePtr left, NodePtr right)
    {
        auto n = std::make_unique<Node>();
        n->type = Node::Type::Binary;
        n->text = std::move(op);
        n->args.push_back(std::move(left));
        n->args.push_back(std::move(right));
        return n;
    }

    // One level of operators that read from the left; `ops` longest first, so "<=" is not "<".
    NodePtr leftToRight(std::initializer_list<const char*> ops, NodePtr (Parser::*operand)())
    {
        // Each operator found makes the tree so far the left side of a new node: "8-3-2" becomes
        // (8-3)-2, which is 3. The operand is the next closer level, and that is what gives the
        // operators their precedence.
        NodePtr left = (this->*operand)();
        while (ok_) {
            const char* found = nullptr;
            for (const char* op : ops)
                if (take(op)) {
                    found = op;
                    break;
                }
            if (!found)
                break;
            left = binary(found, std::move(left), (this->*operand)());
        }
        return left;
    }
    // From the loosest binding to the closest. As in spreadsheets, "^" reads from the left and a
    // sign binds closer than it: -2^2 is 4.
    NodePtr comparison() { return leftToRight({"<>", "<=", ">=", "=", "<", ">"}, &Parser::concatenation); }
    NodePtr concatenation() { return leftToRight({"&"}, &Parser::additive); }
    NodePtr additive() { return leftToRight({"+", "-"}, &Parser::term); }
    NodePtr term() { return leftToRight({"*", "/"}, &Parser::power); }
    // The right side of "^" is a unary too, so 2^-2 reads without parentheses; 2^3^2 is (2^3)^2,
    // which is 64.
    NodePtr power() { return leftToRight({"^"}, &Parser::unary); }
    NodePtr unary()
    {
        // Parentheses, function arguments and signs all come back through here, so this one count
        // bounds the parser's recursion. The innermost value counts as well: 199 parentheses
        // around a number pass, 200 are refused.
        if (++depth_ > kMaxNesting)
            return fail();
        NodePtr result;
        if (take("-")) {
            result = std::make_unique<Node>();
            result->type = Node::Type::Negate;
            result->args.push_back(unary());
        } else if (take("+")) {
            result = unary();
        } else {
            result = percent();
        }
        --depth_;
        return ok_ ? std::move(result) : nullptr;
    }
    NodePtr percent()
    {
        NodePtr n = primary();
        // Repeated signs nest, so 50%% is 0.005. As this is read below unary, -50% negates the
        // percentage.
        while (ok_ && take("%")) {
            auto p = std::make_unique<Node>();
            p->type = Node::Type::Percent;
            p->args.push_back(std::move(n));
            n = std::move(p);
        }
        return n;
    }

    NodePtr primary()
    {
        skipBlanks();
        if (pos_ >= s_.size())
            return fail();
        const char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            NodePtr inner = comparison();
            return ok_ && take(")") ? std::move(inner) : fail();
        }
        if (c == '"')
            return textLiteral();
        if (isDigit(c) || c == '.')
            return numberLiteral();
        if (isLetter(c) || c == '$')
            return name();
        return fail();
    }
    NodePtr textLiteral()
    {
        auto n = std::make_unique<Node>();
        n->type = Node::Type::Text;
        // A doubled quote stands for one quote inside the text, and a single one ends it: "a""b"
        // is read as a"b.
        for (++pos_; pos_ < s_.size(); ++pos_) {
            if (s_[pos_] != '"') {
                n->text += s_[pos_];
            } else if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
                n->text += '"';
                ++pos_;
            } else {
                ++pos_;
                return n;
            }
        }
        return fail(); // never closed
    }
    NodePtr numberLiteral()
    {
        std::size_t end = pos_;
        // Takes in every digit and point, well formed or not; readNumber then refuses the likes of
        // "1.2.3", which fails the formula.
        while (end < s_.size() && (isDigit(s_[end]) || s_[end] == '.'))
            ++end;
        if (end < s_.size() && (s_[end] == 'e' || s_[end] == 'E')) {
            std::size_t exp = end + 1;
            if (exp < s_.size() && (s_[exp] == '+' || s_[exp] == '-'))
                ++exp;
            // The "e" belongs to the number only when digits follow it. Otherwise it is left
            // unread, and the formula fails on it later.
            if (exp < s_.size() && isDigit(s_[exp])) {
                while (exp < s_.size() && isDigit(s_[exp]))
                    ++exp;
                end = exp;
            }
        }
        const std::optional<double> n = readNumber(s_.substr(pos_, end - pos_));
        if (!n)
            return fail();
        pos_ = end;
        auto node = std::make_unique<Node>();
        node->number = *n;
        return node;
    }
    // A cell reference at pos_ ("B2", "$B$2"); advances past it only when there is one.
    bool cellRef(int& row, int& column)
    {
        std::size_t p = pos_;
        if (p < s_.size() && s_[p] == '$')
            ++p;
        int col = 0, letters = 0;
        // Stops after a fourth letter, enough to know that the word is too long for a column while
        // `col` stays small.
        while (p < s_.size() && isLetter(s_[p]) && letters < 4) {
            // The letters count in base 26 with A as 1, not 0: "AB" gives 1, then 1 * 26 + 2 = 28,
            // which is column 27 counted from 0.
            col = col * 26 + (upper(s_[p]) - 'A' + 1);
            ++p;
            ++letters;
        }
        if (letters == 0 || letters > 3 || col > kMaxColumns)
            return false;
        if (p < s_.size() && s_[p] == '$')
            ++p;
        long long r = 0;
        int digits = 0;
        // At most eight digits are read, so `r` cannot overflow. A ninth digit is still caught by
        // the test below, which refuses a digit following the reference.
        while (p < s_.size() && isDigit(s_[p]) && digits < 8) {
            r = r * 10 + (s_[p] - '0');
            ++p;
            ++digits;
        }
        // "A0", "A1B" or "LOG10(" are not references.
        if (digits == 0 || r < 1 || r > kMaxRows || (p < s_.size() && (isLetter(s_[p]) || isDigit(s_[p]) || s_[p] == '_' || s_[p] == '(')))
            return false;
        row = static_cast<int>(r) - 1;
        column = col - 1;
        pos_ = p;
        return true;
    }
    NodePtr name()
    {
        int row = 0, column = 0;
        // A cell is tried before a name. Where cells are not allowed, a word that reads as one
        // fails the formula rather than being taken for something else.
        if (cellRef(row, column)) {
            if (!cells_)
                return fail();
            auto n = std::make_unique<Node>();
            n->type = Node::Type::Ref;
            n->row = n->row2 = row;
            n->column = n->column2 = column;
            if (take(":")) {
                skipBlanks();
                if (!cellRef(n->row2, n->column2))
                    return fail();
                n->type = Node::Type::Range;
                // The corners may be written in any order. Rows and columns are swapped
                // separately, so "A3:B1" becomes A1:B3, and the loops over ranges can count
                // upwards.
                if (n->row2 < n->row)
                    std::swap(n->row, n->row2);
                if (n->column2 < n->column)
                    std::swap(n->column, n->column2);
            }
            return n;
        }
        std::size_t end = pos_;
        while (end < s_.size() && (isLetter(s_[end]) || isDigit(s_[end]) || s_[end] == '_' || s_[end] == '.'))
            ++end;
        if (end == pos_)
            return fail();
        const std::string word = upperText(s_.substr(pos_, end - pos_));
        pos_ = end;
        if (take("(")) {
            auto call = std::make_unique<Node>();
            call->type = Node::Type::Call;
            // The name is not checked here: an unknown function still reads as a formula and gives
            // "#NAME?" when it is calculated.
            call->text = word;
            if (take(")"))
                return call;
            do {
                call->args.push_back(comparison());
            } while (ok_ && take(","));
            return ok_ && take(")") ? std::move(call) : fail();
        }
        if (word == "TRUE" || word == "FALSE") {
            auto n = std::make_unique<Node>();
            n->type = Node::Type::Logical;
            n->number = word == "TRUE" ? 1 : 0;
            return n;
        }
        return fail(); // a name that is neither a cell nor a function: not a formula
    }

    std::string_view s_;
    bool cells_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool ok_ = true;
};

// Null means that the text is not a formula. The "=" must be the very first character, and it
// counts towards the length limit.
NodePtr parseFormula(const std::string& text, bool cellsAllowed)
{
    std::string_view s(text);
    if (s.empty() || s.front() != '=' || s.size() > kMaxFormulaLength)
        return nullptr;
    s.remove_prefix(1);
    return Parser(s, cellsAllowed).parse();
}

TSheetValue literalValue(const std::string& text)
{
    if (text.empty())
        return {};
    if (const std::optional<double> n = readNumber(text))
        return TSheetValue::Num(*n);
    return TSheetValue::Txt(text);
}

// Numbers from results: infinities and NaN are errors, -0 is 0.
TSheetValue numberResult(double n)
{
    if (!std::isfinite(n))
        return TSheetValue::Err("#NUM!");
    return TSheetValue::Num(n == 0 ? 0.0 : n);
}

// What an operand of arithmetic counts as: an empty cell is 0, TRUE is 1, the text "12" is 12, and
// a text that is no number becomes "#VALUE!". An error comes back unchanged, so callers need to
// test only the result.
TSheetValue asNumber(const TSheetValue& v)
{
    switch (v.kind) {
    case TSheetValue::Kind::Empty: return TSheetValue::Num(0);
    case TSheetValue::Kind::Number: return v;
    case TSheetValue::Kind::Logical: return TSheetValue::Num(v.number);
    case TSheetValue::Kind::Text: {
        const std::optional<double> n = readNumber(v.text);
        return n ? TSheetValue::Num(*n) : TSheetValue::Err("#VALUE!");
    }
    case TSheetValue::Kind::Error: break;
    }
    return v;
}

// Numbers before texts before logical values, as spreadsheets order them; texts without regard
// to case. Negative, zero or positive.
int compareValues(const TSheetValue& a, const TSheetValue& b)
{
    const auto rank = [](const TSheetValue& v) {
        switch (v.kind) {
        case TSheetValue::Kind::Text: return 1;
        case TSheetValue::Kind::Logical: return 2;
        default: return 0;
        }
    };
    // An empty cell compares as 0 with numbers and as "" with texts.
    TSheetValue x = a, y = b;
    // Two empty values both become 0 here and compare as equal, since the second test sees the
    // first value already replaced.
    if (x.kind == TSheetValue::Kind::Empty)
        x = y.kind == TSheetValue::Kind::Text ? TSheetValue::Txt("") : TSheetValue::Num(0);
    if (y.kind == TSheetValue::Kind::Empty)
        y = x.kind == TSheetValue::Kind::Text ? TSheetValue::Txt("") : TSheetValue::Num(0);
    // Values of different kinds are ordered by kind alone: the text "2" is greater than the number
    // 10. Errors have no place in this order; binary() returns them before comparing.
    if (rank(x) != rank(y))
        return rank(x) - rank(y);
    if (x.kind == TSheetValue::Kind::Text) {
        const std::string l = upperText(x.text), r = upperText(y.text);
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    return x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
}

std::string asText(const TSheetValue& v) { return v.kind == TSheetValue::Kind::Empty ? std::string() : ShowSheetValue(v); }

// Calculates one tree over the calculator's cells (none for a calculator's line).
class TFormulaEvaluator {
public:
    explicit TFormulaEvaluator(TSheetCalculator* sheet) : sheet_(sheet) {}

    // Whether the calculation read a cell whose value is "#CIRC!".
    bool readCycle() const { return readCycle_; }

    TSheetValue eval(const Node& n)
    {
        switch (n.type) {
        case Node::Type::Number: return TSheetValue::Num(n.number);
        case Node::Type::Text: return TSheetValue::Txt(n.text);
        case Node::Type::Logical: return TSheetValue::Bool(n.number != 0);
        case Node::Type::Ref: return cell(n.row, n.column);
        case Node::Type::Range: return TSheetValue::Err("#VALUE!"); // a range only inside a function
        case Node::Type::Negate: {
            const TSheetValue v = asNumber(eval(*n.args[0]));
            return v.isError() ? v : numberResult(-v.number);
        }
        case Node::Type::Percent: {
            const TSheetValue v = asNumber(eval(*n.args[0]));
            return v.isError() ? v : numberResult(v.number / 100);
        }
        case Node::Type::Binary: return binary(n);
        case Node::Type::Call: return call(n);
        }
        return TSheetValue::Err("#VALUE!");
    }

private:
    TSheetValue cell(int row, int column)
    {
        if (!sheet_)
            return {};
        TSheetValue v = sheet_->Value(row, column);
        // Remembered apart from the value, because a function may pass the error over, as COUNT
        // does. settle asks for it after the calculation.
        if (v.isError() && v.text == kCircular)
            readCycle_ = true;
        return v;
    }

    TSheetValue binary(const Node& n)
    {
        // Both sides are calculated before either is checked, and when both are errors the left
        // one is the result.
        const TSheetValue a = eval(*n.args[0]);
        const TSheetValue b = eval(*n.args[1]);
        const std::string& op = n.text;
        if (a.isError())
            return a;
        if (b.isError())
            return b;
        if (op == "&")
            return TSheetValue::Txt(asText(a) + asText(b));
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            const int c = compareValues(a, b);
            const bool r = op == "=" ? c == 0 : op == "<>" ? c != 0 : op == "<" ? c < 0 : op == ">" ? c > 0
                         : op == "<=" ? c <= 0 : c >= 0;
            return TSheetValue::Bool(r);
        }
        const TSheetValue x = asNumber(a), y = asNumber(b);
        if (x.isError())
            return x;
        if (y.isError())
            return y;
        if (op == "+")
            return numberResult(x.number + y.number);
        if (op == "-")
            return numberResult(x.number - y.number);
        if (op == "*")
            return numberResult(x.number * y.number);
        if (op == "/")
            return y.number == 0 ? TSheetValue::Err("#DIV/0!") : numberResult(x.number / y.number);
        // "^" is the one operator left at this point. Zero to a negative power is a division by
        // zero; other powers without a finite result, such as (-8)^0.5, become "#NUM!" in
        // numberResult.
        if (x.number == 0 && y.number < 0)
            return TSheetValue::Err("#DIV/0!");
        return numberResult(std::pow(x.number, y.number));
    }

    // The cells of a range or reference that can hold anything: its part inside the sheet's used
    // area. False when none of it is.
    bool usedPart(const Node& arg, int& lastRow, int& lastColumn) const
    {
        if (!sheet_)
            return false;
        // Keeps a range such as A1:A1048576 from visiting a million empty cells: with 10 used
        // rows, lastRow is 9. What is cut off is empty and would add nothing to an aggregate.
        lastRow = std::min(arg.row2, sheet_->UsedRows() - 1);
        lastColumn = std::min(arg.column2, sheet_->UsedColumns() - 1);
        return arg.row <= lastRow && arg.column <= lastColumn;
    }

    // The numbers of aggregate arguments: a range or reference gives its cells' numbers (texts,
    // logical values and empty cells left out); any other argument must be a number itself.
    TSheetValue numbers(const Node& call, std::vector<double>& out)
    {
        // The same value counts differently by where it stands: SUM("5") is 5, but a cell holding
        // the text "5" is left out. The first error met, row by row within a range, ends the
        // reading and is returned; otherwise the result is merely no error and the numbers are in
        // `out`.
        for (const NodePtr& arg : call.args) {
            if (arg->type == Node::Type::Range || arg->type == Node::Type::Ref) {
                int lastRow = 0, lastColumn = 0;
                if (!usedPart(*arg, lastRow, lastColumn))
                    continue;
                for (int r = arg->row; r <= lastRow; ++r)
                    for (int c = arg->column; c <= lastColumn; ++c) {
                        const TSheetValue v = cell(r, c);
                        if (v.isError())
                            return v;
                        if (v.kind == TSheetValue::Kind::Number)
                            out.push_back(v.number);
                    }
                continue;
            }
            const TSheetValue v = asNumber(eval(*arg));
            if (v.isError())
                return v;
            out.push_back(v.number);
        }
        return {};
    }

    // COUNT: the numbers among its arguments; everything else, errors included, is passed over.
    double countNumbers(const Node& call)
    {
        double count = 0;
        for (const NodePtr& arg : call.args) {
            if (arg->type == Node::Type::Range || arg->type == Node::Type::Ref) {
                int lastRow = 0, lastColumn = 0;
                if (!usedPart(*arg, lastRow, lastColumn))
                    continue;
                for (int r = arg->row; r <= lastRow; ++r)
                    for (int c = arg->column; c <= lastColumn; ++c)
                        count += cell(r, c).kind == TSheetValue::Kind::Number ? 1 : 0;
            } else {
                // No conversion here, unlike in numbers(): COUNT("5") is 0.
                count += eval(*arg).kind == TSheetValue::Kind::Number ? 1 : 0;
            }
        }
        return count;
    }

    TSheetValue call(const Node& n)
    {
        const std::string& f = n.text;
        const std::size_t count = n.args.size();
        if (f == "SUM" || f == "AVERAGE" || f == "MIN" || f == "MAX" || f == "COUNT") {
            if (count == 0)
                return TSheetValue::Err("#VALUE!");
            if (f == "COUNT")
                return TSheetValue::Num(countNumbers(n));
            std::vector<double> values;
            const TSheetValue failed = numbers(n, values);
            if (failed.isError())
                return failed;
            if (f == "SUM") {
                double sum = 0;
                for (double v : values)
                    sum += v;
                return numberResult(sum);
            }
            if (f == "AVERAGE") {
                if (values.empty())
                    return TSheetValue::Err("#DIV/0!");
                double sum = 0;
                for (double v : values)
                    sum += v;
                return numberResult(sum / static_cast<double>(values.size()));
            }
            // With no numbers MIN and MAX give 0, while AVERAGE above has nothing to divide by.
            // The check also guards the dereference below, which needs at least one element.
            if (values.empty())
                return TSheetValue::Num(0);
            return TSheetValue::Num(f == "MIN" ? *std::min_element(values.begin(), values.end())
                                               : *std::max_element(values.begin(), values.end()));
        }
        if (f == "ABS") {
            if (count != 1)
                return TSheetValue::Err("#VALUE!");
            const TSheetValue v = asNumber(eval(*n.args[0]));
            return v.isError() ? v : numberResult(std::fabs(v.number));
        }
        if (f == "ROUND") {
            if (count < 1 || count > 2)
                return TSheetValue::Err("#VALUE!");
            const TSheetValue v = asNumber(eval(*n.args[0]));
            if (v.isError())
                return v;
            TSheetValue digits = TSheetValue::Num(0);
            if (count == 2)
                digits = asNumber(eval(*n.args[1]));
            if (digits.isError())
                return digits;
            // The count of digits is cut to a whole number, so 2.7 means 2. Beyond 15 either way
            // the power of ten is not used: the value comes back unchanged for a positive count,
            // and as 0 for a negative one.
            const double d = std::trunc(digits.number);
            if (std::fabs(d) > 15)
                return d > 0 ? v : TSheetValue::Num(0);
            // A negative count rounds to the left of the point: ROUND(1234, -2) scales by 0.01,
            // rounds 12.34 to 12 and gives 1200.
            const double scale = std::pow(10.0, d);
            return numberResult(std::round(v.number * scale) / scale); // halves away from zero
        }
        if (f == "IF") {
            if (count < 2 || count > 3)
                return TSheetValue::Err("#VALUE!");
            const TSheetValue c = eval(*n.args[0]);
            if (c.isError())
                return c;
            if (c.kind == TSheetValue::Kind::Text)
                return TSheetValue::Err("#VALUE!");
            // An empty condition counts as false. Only the chosen branch is calculated, so an
            // error in the other one does not show; without a third argument the false case gives
            // FALSE.
            const bool yes = c.kind != TSheetValue::Kind::Empty && c.number != 0;
            if (yes)
                return eval(*n.args[1]);
            return count == 3 ? eval(*n.args[2]) : TSheetValue::Bool(false);
        }
        return TSheetValue::Err("#NAME?");
    }

    TSheetCalculator* sheet_;
    bool readCycle_ = false;
};

// Calls `visit` with every cell a formula refers to, each range clipped to the used area.
template <typename Fn>
void forEachReference(const Node& n, int usedRows, int usedColumns, Fn&& visit)
{
    // A cell named twice is visited twice, so `visit` must cope with repeats. All branches of an
    // IF are walked, taken or not.
    if (n.type == Node::Type::Ref || n.type == Node::Type::Range) {
        const int lastRow = std::min(n.row2, usedRows - 1);
        const int lastColumn = std::min(n.column2, usedColumns - 1);
        for (int r = n.row; r <= lastRow; ++r)
            for (int c = n.column; c <= lastColumn; ++c)
                visit(r, c);
    }
    for (const NodePtr& arg : n.args)
        forEachReference(*arg, usedRows, usedColumns, visit);
}

} // namespace

TSheetCalculator::TSheetCalculator(EntryOf entryOf, int usedRows, int usedColumns)
    : entryOf_(std::move(entryOf)), usedRows_(std::max(0, usedRows)), usedColumns_(std::max(0, usedColumns))
{
}

TSheetValue TSheetCalculator::Value(int row, int column)
{
    const Cell at{row, column};
    // Only formula cells are kept in done_, put there by settle. Literals are read from entryOf_
    // again at each call.
    if (const auto found = done_.find(at); found != done_.end())
        return found->second;
    // Cells outside the used area are empty, and entryOf_ is not asked about them.
    if (row < 0 || column < 0 || row >= usedRows_ || column >= usedColumns_)
        return {};
    const TSheetEntry entry = entryOf_ ? entryOf_(row, column) : TSheetEntry{};
    if (!entry.formula)
        return literalValue(entry.text);
    settle(at, entry.text);
    // settle has given this cell a value by now, whether a result, an error or its own text, so
    // at() finds it.
    return done_.at(at);
}

// Whether a cell is on a cycle is a matter of what the formulas refer to, not of what one
// calculation happened to read: a reading that stops early (at an error, in the branch an IF does
// not take) would otherwise hide a cycle in one order of calculation and not in another. The
// cycles are the groups of formula cells that refer to each other (Tarjan's strongly connected
// components, walked without recursion so that a long chain of references cannot exhaust the
// stack). A group is complete only after every group it refers to, so each cell outside a cycle
// is calculated once, from final values.
void TSheetCalculator::settle(const Cell& at, const std::string& formula)
{
    struct Visit {
        // `index` is the order in which cells were first visited, and `low` the smallest index
        // known to be reachable from the cell within groups still open. A cell whose two numbers
        // stay equal is the first visited of its group.
        int index = 0;
        int low = 0;
        bool onStack = true;
        bool readsItself = false;
        NodePtr tree;
        std::string text;
        std::vector<Cell> next; // formula cells referred to that have no value yet
        std::size_t followed = 0;
    };
    std::map<Cell, Visit> visits;
    std::vector<Cell> path;  // the cells being walked, innermost last
    std::vector<Cell> group; // visited cells whose group is not complete yet
    int counter = 0;

    const auto begin = [&](const Cell& cell, const std::string& text) {
        Visit& v = visits[cell];
        v.index = v.low = counter++;
        v.text = text;
        // A text that does not parse has no tree and so no references; it forms a group of its own
        // and ends up shown as text.
        v.tree = parseFormula(text, true);
        if (v.tree)
            forEachReference(*v.tree, usedRows_, usedColumns_, [&](int r, int c) {
                const Cell ref{r, c};
                // A reference to itself is only noted. A group of one cell looks the same with or
                // without it, so the flag is what tells =A1+1 in A1 from an ordinary formula.
                if (ref == cell) {
                    v.readsItself = true;
                    return;
                }
                // A finished cell belongs to a complete group and cannot be part of a cycle still
                // being found.
                if (done_.count(ref))
                    return;
                if (visits.count(ref) || (entryOf_ && entryOf_(r, c).formula))
                    v.next.push_back(ref);
            });
        path.push_back(cell);
        group.push_back(cell);
    };

    begin(at, formula);
    while (!path.empty()) {
        // Copied, as path is popped or grown below while the cell is still needed.
        const Cell cell = path.back();
        Visit& v = visits.at(cell);
        if (v.followed < v.next.size()) {
            const Cell ref = v.next[v.followed++];
            // The reference may have been finished since it was listed. With A1 = B1+C1 and B1 =
            // C1, C1 gets its value during the walk through B1.
            if (done_.count(ref))
                continue;
            if (const auto seen = visits.find(ref); seen != visits.end()) {
                // A reference back into an open group closes a cycle. With A1 = B1 and B1 = A1 the
                // indexes are 0 and 1; B1 finds A1 and its `low` drops to 0, so B1 does not
                // complete a group and both are left for A1 to finish.
                if (seen->second.onStack)
                    v.low = std::min(v.low, seen->second.index);
                continue;
            }
            begin(ref, entryOf_(ref.first, ref.second).text);
            continue;
        }
        path.pop_back();
        if (!path.empty()) {
            Visit& reader = visits.at(path.back());
            // Passes on how far back the finished cell could reach. If that cell completed its own
            // group, its `low` is above the reader's index and changes nothing.
            reader.low = std::min(reader.low, v.low);
        }
        if (v.low != v.index)
            continue;
        // `cell` completes its group: itself and every cell visited after it still in the group.
        const bool cycle = group.back() != cell || v.readsItself;
        // All formula cells this one refers to are in done_ now, so the calls to Value made by the
        // evaluator return at once and do not start another settle.
        if (!cycle) {
            group.pop_back();
            v.onStack = false;
            TFormulaEvaluator calc(this);
            // A formula that no longer reads is shown as its text, like any other text.
            const TSheetValue value = v.tree ? calc.eval(*v.tree) : TSheetValue::Txt(v.text);
            // Having read a circular cell outweighs the calculated value: =COUNT(A1) over a
            // circular A1 gives "#CIRC!", not 0. A circular cell in an IF branch that was not
            // taken was never read and does not count.
            done_[cell] = calc.readCycle() ? TSheetValue::Err(kCircular) : value;
            continue;
        }
        // Every member gets the error, down to `cell`, which was the first of the group to be
        // pushed and so is the last to come off.
        while (true) {
            const Cell member = group.back();
            group.pop_back();
            visits.at(member).onStack = false;
            done_[member] = TSheetValue::Err(kCircular);
            if (member == cell)
                break;
        }
    }
}

std::string TSheetCalculator::Shown(int row, int column)
{
    // Text that is no formula is shown just as it was entered: "007" stays "007", although Value
    // gives 7 for it.
    const TSheetEntry entry = entryOf_ ? entryOf_(row, column) : TSheetEntry{};
    if (!entry.formula)
        return entry.text;
    return asText(Value(row, column));
}

// Tells whether the text reads as a formula, without calculating it; =1/0 passes, as does a call
// of an unknown function.
bool IsSheetFormula(const std::string& text) { return parseFormula(text, true) != nullptr; }

TSheetValue CalculateExpression(const std::string& expression)
{
    std::string s = expression;
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return TSheetValue::Err("#VALUE!");
    // The "=" is optional here, so "2+3" and "=2+3" both give 5. It is added because parseFormula
    // insists on it.
    if (s[first] != '=')
        s.insert(first, 1, '=');
    // Cell references are refused, so "A1+1" gives "#VALUE!" and the evaluator below can do
    // without a sheet.
    const NodePtr tree = parseFormula(s.substr(first), false);
    if (!tree)
        return TSheetValue::Err("#VALUE!");
    return TFormulaEvaluator(nullptr).eval(*tree);
}

std::string ShowSheetValue(const TSheetValue& value)
{
    switch (value.kind) {
    case TSheetValue::Kind::Empty: return {};
    case TSheetValue::Kind::Text:
    case TSheetValue::Kind::Error: return value.text;
    case TSheetValue::Kind::Logical: return value.number != 0 ? "TRUE" : "FALSE";
    case TSheetValue::Kind::Number: break;
    }
    // Not every number has been through numberResult: a literal "-0" keeps its sign, and would be
    // shown with it.
    const double n = value.number == 0 ? 0.0 : value.number;
    std::array<char, 64> buf{};
    // Fifteen significant digits hide the rounding of binary fractions: 0.1+0.2 shows as 0.3.
    // Whole numbers of more than 15 digits go over to the exponent form.
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n, std::chars_format::general, 15);
    if (ec != std::errc())
        return "#NUM!";
    std::string out(buf.data(), end);
    std::transform(out.begin(), out.end(), out.begin(), upper); // 1E+20
    return out;
}

// Turns a column counted from 0 into its letters, the reverse of the sum in cellRef. There is no
// letter for zero, hence the n - 1 at each step: column 27 starts with n = 28, gives "B", then n =
// 1 gives "A", making "AB". A negative column gives an empty name.
std::string SheetColumnName(int column)
{
    std::string name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}
