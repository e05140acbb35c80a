/*
 * Gives the element tests a main window with a copy of the sample work loaded and unmodified, plus
 * helpers to drive its lists. A test picks rows with `select`, looks up results with `row` and
 * `cells`, and inside an answering step uses `dialog` to reach the window that was opened. The key
 * column is 0 unless a caller passes another, as the document tests do with 2.
 */
#pragma once
// A window with the sample work of notes, plan entries, dictionary entries and research
// documents open.
#include "elements/ElementsFront.h"
#include "window/uNotify.h"
#include "projects/ProjectsTestSupport.h"

#include <QTreeWidget>

// These GUIDs are the keys under which the tests find the elements in the loaded work, so they
// have to agree with the fixture file.
inline const std::string kTidesNote = "{F1000000-0000-0000-0000-000000000001}";
inline const std::string kLandfallPlan = "{D1000000-0000-0000-0000-000000000001}";
inline const std::string kLostPlan = "{D1000000-0000-0000-0000-000000000002}";
inline const std::string kZoranWord = "{E1000000-0000-0000-0000-000000000001}";
inline const std::string kGaleWord = "{E1000000-0000-0000-0000-000000000002}";
inline const std::string kKnotsDoc = "{B1000000-0000-0000-0000-000000000001}";
inline const std::string kKnotsAgainDoc = "{B1000000-0000-0000-0000-000000000002}";
inline const std::string kChartsDoc = "{B1000000-0000-0000-0000-000000000003}";
inline const std::string kHarbourChapter = "{C1000000-0000-0000-0000-000000000001}";
inline const std::string kStormChapter = "{C1000000-0000-0000-0000-000000000002}";
inline const std::string kMira = "{A1000000-0000-0000-0000-000000000001}";

struct Studies : Studio {
    QString file;
    Studies()
    {
        // Loads a freshly written copy, so whatever a test saves leaves the fixture itself
        // unchanged.
        file = testenv::writeFile(QStringLiteral("Works/Studies.quil"),
                                  testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil"))));
        EXPECT_TRUE(projects().LoadProject(S(file)));
        // Starts from a clean flag, so that a test finding the work modified knows its own action
        // did it.
        w.work().SetModified(false);
    }
    ElementsFront& elements() { return w.elements(); }
    // Selects exactly the rows whose column `column` reads one of `keys`.
    void select(QTreeWidget* lv, const std::vector<std::string>& keys, int column = 0)
    {
        lv->clearSelection();
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            for (const std::string& k : keys)
                if (lv->topLevelItem(i)->text(column) == Q(k))
                    lv->topLevelItem(i)->setSelected(true);
    }
    // Gives the first top-level row with this key, or null if there is none; tests use the null to
    // check that a row has gone.
    QTreeWidgetItem* row(QTreeWidget* lv, const std::string& key, int column = 0)
    {
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(column) == Q(key))
                return lv->topLevelItem(i);
        return nullptr;
    }
    QStringList cells(QTreeWidgetItem* r, int count)
    {
        QStringList out;
        // A null row gives an empty list, so a comparison with the expected cells fails instead of
        // crashing.
        for (int c = 0; r && c < count; ++c)
            out << r->text(c);
        return out;
    }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
    // The dialog of the modal request as its own type.
    template <class T>
    static T* dialog(platform::ModalRequest& req)
    {
        // The cast gives null for a window of another type. EXPECT_NE records this but doesn't
        // stop, so callers have to test the pointer before using it.
        auto* d = qobject_cast<T*>(req.dialog);
        EXPECT_NE(d, nullptr) << "another window than expected: " << S(req.name);
        return d;
    }
};
