#pragma once
// The Nu HTML Checker itself (npm package vnu-jar, fetched by `scripts/install-deps --tests` into
// the repository's .cache folder) run on pages the program writes: every conformance error it finds,
// not only those of its parser. One Java start checks a whole batch, so a test hands it all its
// pages at once.
#include "harness/HtmlChecker.h"

#include <QString>
#include <QStringList>

#include <vector>

// Why the checker cannot run here (no Java, no checker fetched), or empty when it can.
QString NuCheckerMissing();
// Every error of every page (kind "error", or "fatal" where the checker could not read on);
// `ok` is false when the checker did not run through.
std::vector<THtmlProblem> NuCheckPages(const QStringList& files, bool& ok);
// What the program's page frames write by design, told by the checker's exact message: no
// doctype, presentational elements and attributes of the older HTML (font, center, align, width,
// border), a heading level left out, a named anchor without a link.
bool NuByDesign(const THtmlProblem& p);
