#pragma once
// The Nu HTML parser (Debian package libhtml5parser-java, the parser of the Nu HTML Checker) run
// on the pages the program writes. It reads every page of a batch in one Java start, which is the
// slow part, so a test hands it all its pages at once.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct THtmlProblem {
    QString File;
    int Line = 0;
    QString Kind; // "error" or "fatal" (the parser stopped reading the page there)
    QString Message;
    QString Text; // the page's line the parser points at
};

// Why the checker cannot run here (no Java, no parser), or empty when it can.
QString HtmlCheckerMissing();
// The parser's library, for the Java class path of a program that reads pages with it.
QString HtmlParserJar();
// Every parse error of every page; `ok` is false when the checker did not run through.
std::vector<THtmlProblem> CheckHtmlPages(const QStringList& files, bool& ok);

// The errors the program's page frames make on purpose: no page starts with a doctype. (The
// other deliberate kinds, the obsolete presentational elements such as FONT and CENTER, skipped
// heading levels and anchors without href, are conformance findings the parser never reports.)
bool MadeOnPurpose(const THtmlProblem& p);
// The page's line `line` (counted from 1), trimmed: what a problem points at.
QString PageLine(const QString& file, int line);
// One line per problem, for a failure message.
std::string DescribeHtmlProblems(const std::vector<THtmlProblem>& problems);
