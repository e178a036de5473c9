// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "AccessibleListBox.h"

#include "Eventually.h"
#include "GoldenLines.h"
#include "TListBox.h"
#include "U_Quarnix7.h"

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The lists' accessible interface as a unit: a list of its own in a small window, configured as
// the window's list of that name, read as a screen reader or a magnifier reads it, through
// every interface they use (the list's table and selection, each line's state, place, table
// cell and action), as its rows are added, removed and moved in the middle, cleared and
// refilled.

namespace {

struct ListCase {
    const char *name;  // the window's list, whose configuration the fixture's list takes
    const char *title; // its accessible name
    int presses;       // of its button: the lines it holds are what they show
};

// The case's name where GoogleTest would print its bytes.
void PrintTo(const ListCase &list, std::ostream *out)
{
    *out << list.title;
}

std::vector<std::string> LinesAfter(const ListCase &list)
{
    // "Find primes" shows the same lines each time; each "Find minimum sum" appends its lines.
    if (std::string(list.name) == "ListBox1")
        return PrimeLines();
    std::vector<std::string> lines;
    for (int press = 0; press < list.presses; ++press)
        lines.insert(lines.end(), AnswerLines.begin(), AnswerLines.end());
    return lines;
}

// What a test prints of a line: its name, or that there is none.
std::string Named(QAccessibleInterface *line)
{
    return line == nullptr ? "(no line)" : '"' + line->text(QAccessible::Name).toStdString() + '"';
}

// Which interface a point or a query gave, by the line's text, for the failure to say.
::testing::AssertionResult SameLine(QAccessibleInterface *found, QAccessibleInterface *expected)
{
    if (found == expected)
        return ::testing::AssertionSuccess();
    if (found != nullptr && expected != nullptr && Named(found) == Named(expected)) {
        return ::testing::AssertionFailure()
               << "it is a second interface reading " << Named(found) << ", not the one held";
    }
    return ::testing::AssertionFailure() << "it is " << Named(found) << ", not " << Named(expected);
}

class AccessibleListBoxTest : public ::testing::TestWithParam<ListCase> {
protected:
    void SetUp() override
    {
        // The window's own list, for its configuration: the fixture's list is a fresh one, whose
        // accessible interface no one has asked for yet.
        TForm1 form;
        const auto *own = form.findChild<TListBox *>(GetParam().name);
        ASSERT_NE(own, nullptr) << "the window has no list " << GetParam().name;
        window = std::make_unique<QWidget>();
        window->setWindowTitle("AccessibleListBoxTest");
        box = new TListBox(window.get());
        // Something that reads the list while the model tells of a change, before the list's
        // interface has heard of it: connected first, so it is told first. Before the list is
        // named, too, since Qt asks for a widget's interface as it tells of the name.
        QAbstractItemModel *model = box->model();
        const auto reading = [this] {
            if (duringChange)
                duringChange();
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, box, reading);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, reading);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, box, reading);
        QObject::connect(model, &QAbstractItemModel::modelReset, box, reading);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, box, reading);

        for (const char *property :
             {"accessibleName", "selectionMode", "selectionBehavior", "itemHeight",
              "horizontalScrollBarPolicy", "verticalScrollBarPolicy", "font", "frameShape",
              "frameShadow", "lineWidth", "uniformItemSizes", "flow", "viewMode"})
            box->setProperty(property, own->property(property));
        // Away from the window's corner, which is away from the screen's: a place in the list's
        // or the window's coordinates is not one in the screen's.
        box->setGeometry(QRect(QPoint(17, 11), own->size()));
        window->resize(own->size() + QSize(34, 22));
        window->move(97, 61);
        ASSERT_EQ(box->accessibleName(), GetParam().title);

        for (const std::string &line : LinesAfter(GetParam()))
            box->Items().Append(line);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Allowance(30000)))
            << "the list's window never showed";
        list = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(dynamic_cast<AccessibleListBox *>(list), nullptr)
            << "the list is given Qt's own interface, not the program's";
    }

    void TearDown() override { duringChange = nullptr; }

    QModelIndex index(int row) const { return box->model()->index(row, 0); }
    QAccessibleInterface *line(int row) const { return list->child(row); }

    // Where the line is drawn, on the screen.
    QRect drawnAt(int row) const
    {
        const QRect inViewport = box->visualRect(index(row));
        return QRect(box->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    // The line drawn at a point on the screen, as Qt maps the screen to the list's view: at a
    // scale other than 1, where the window's place falls between two logical pixels, Qt's
    // mapping may put the point at a line's edge in the next pixel.
    QAccessibleInterface *drawnLineAt(const QPoint &onScreen) const
    {
        const QPoint inViewport = box->viewport()->mapFromGlobal(onScreen);
        if (!box->viewport()->rect().contains(inViewport))
            return nullptr;
        for (int row = 0; row < box->count(); ++row) {
            if (box->visualRect(index(row)).contains(inViewport))
                return line(row);
        }
        return nullptr;
    }
    bool inView(int row) const
    {
        return box->viewport()->rect().intersects(box->visualRect(index(row)));
    }

    // The rows the list's selection holds, as the user sees them selected.
    QList<int> selected() const
    {
        QList<int> rows;
        for (int row = 0; row < box->count(); ++row) {
            if (box->item(row)->isSelected())
                rows.append(row);
        }
        return rows;
    }

    // Scrolled so that `row` is at the top, or as near as the list goes.
    void scrollTo(int row) const
    {
        box->scrollToItem(box->item(row), QAbstractItemView::PositionAtTop);
    }

    // The rows the cases scroll to the top in turn: the first, the middle one and the last.
    QList<int> scrollTops() const
    {
        const int count = box->count();
        return {0, count / 2, count - 1};
    }

    // check(top, row) for each line in view, scrolled to each of scrollTops() in turn.
    template <typename Check>
    void forEachLineInView(Check check) const
    {
        for (const int top : scrollTops()) {
            scrollTo(top);
            for (int row = 0; row < box->count(); ++row) {
                if (inView(row))
                    check(top, row);
            }
        }
    }

    // Every line read again, in order: its text, its row, and (Qt 6.8) its place in the set.
    void expectEveryLineInStep(const std::string &when) const
    {
        ASSERT_EQ(list->childCount(), box->count()) << when;
        ASSERT_EQ(list->tableInterface()->rowCount(), box->count()) << when;
        for (int row = 0; row < box->count(); ++row) {
            QAccessibleInterface *read = line(row);
            ASSERT_NE(read, nullptr) << when << ": line " << row + 1;
            EXPECT_EQ(read->text(QAccessible::Name), box->item(row)->text())
                << when << ": line " << row + 1;
            EXPECT_EQ(list->indexOfChild(read), row) << when << ": line " << row + 1;
            ASSERT_NE(read->tableCellInterface(), nullptr) << when << ": line " << row + 1;
            EXPECT_EQ(read->tableCellInterface()->rowIndex(), row) << when << ": line " << row + 1;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            EXPECT_EQ(attribute(read, "posinset"), QString::number(row + 1))
                << when << ": line " << row + 1;
            EXPECT_EQ(attribute(read, "setsize"), QString::number(box->count()))
                << when << ": line " << row + 1;
#endif
        }
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static QString attribute(QAccessibleInterface *accessible, const char *name)
    {
        auto *attributes = static_cast<QAccessibleAttributesInterface *>(
            accessible->interface_cast(QAccessible::AttributesInterface));
        if (attributes == nullptr)
            return QStringLiteral("(none)");
        // Qt's AT-SPI bridge asks for the keys first, and the values of those alone.
        if (!attributes->attributeKeys().contains(QAccessible::Attribute::Custom))
            return QStringLiteral("(not among its attribute keys)");
        return attributes->attributeValue(QAccessible::Attribute::Custom)
            .value<QHash<QString, QString>>()
            .value(QLatin1String(name), QStringLiteral("(none)"));
    }
#endif

    std::unique_ptr<QWidget> window;
    TListBox *box = nullptr;
    QAccessibleInterface *list = nullptr;
    std::function<void()> duringChange;
};

// Every line, in view or not, as a screen reader walks the list: by child, by table cell, each
// with its name, its row, and the list as its parent and table.
TEST_P(AccessibleListBoxTest, EveryLineIsReadByItsNameInItsPlace)
{
    const std::vector<std::string> lines = LinesAfter(GetParam());
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), GetParam().title);
    ASSERT_EQ(list->childCount(), int(lines.size()));
    QAccessibleTableInterface *table = list->tableInterface();
    ASSERT_NE(table, nullptr) << "the list has no table interface";
    EXPECT_EQ(table->rowCount(), int(lines.size()));
    EXPECT_EQ(table->columnCount(), 1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(attribute(list, "setsize"), QString::number(lines.size())) << "the list's size";
#endif
    for (int row = 0; row < int(lines.size()); ++row) {
        SCOPED_TRACE("line " + std::to_string(row + 1));
        QAccessibleInterface *read = line(row);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), QAccessible::ListItem);
        EXPECT_EQ(read->text(QAccessible::Name).toStdString(), lines[row]);
        // A screen reader speaks a description after the name: the line's text there is said
        // twice.
        EXPECT_EQ(read->text(QAccessible::Description),
                  box->item(row)->data(Qt::AccessibleDescriptionRole).toString())
            << "the line's description";
        EXPECT_EQ(read->parent(), list);
        EXPECT_EQ(list->indexOfChild(read), row);
        EXPECT_EQ(line(row), read) << "asked again, the line is another";
        EXPECT_TRUE(SameLine(table->cellAt(row, 0), read)) << "the cell in row " << row + 1;
        EXPECT_EQ(table->cellAt(row, 1), nullptr) << "a second column";
        EXPECT_EQ(table->cellAt(row, -1), nullptr) << "column -1";
        QAccessibleTableCellInterface *cell = read->tableCellInterface();
        ASSERT_NE(cell, nullptr) << "the line is no table cell";
        EXPECT_EQ(cell->rowIndex(), row);
        EXPECT_EQ(cell->columnIndex(), 0);
        EXPECT_EQ(cell->rowExtent(), 1);
        EXPECT_EQ(cell->columnExtent(), 1);
        EXPECT_EQ(cell->table(), list);
    }
    EXPECT_EQ(line(-1), nullptr);
    EXPECT_EQ(line(int(lines.size())), nullptr);

    // A line of another list is none of this one's.
    TListBox other(window.get());
    other.addItems({"a line", "another"});
    QAccessibleInterface *otherLine = QAccessible::queryAccessibleInterface(&other)->child(1);
    ASSERT_NE(otherLine, nullptr);
    EXPECT_EQ(list->indexOfChild(otherLine), -1) << "another list's line";
}

// Out of view a line is offscreen, never invisible: a screen reader counts it and reaches it;
// in view it is neither. Scrolled to the top, the middle and the end.
TEST_P(AccessibleListBoxTest, ALineOutOfViewIsOffscreenAndNeverInvisible)
{
    const int count = box->count();
    for (const int top : scrollTops()) {
        scrollTo(top);
        int shown = 0;
        for (int row = 0; row < count; ++row) {
            const QAccessible::State state = line(row)->state();
            EXPECT_FALSE(state.invisible) << "line " << row + 1 << ", scrolled to " << top + 1;
            EXPECT_EQ(state.offscreen, !inView(row))
                << "line " << row + 1 << (inView(row) ? " in" : " out of") << " view, scrolled to "
                << top + 1;
            shown += inView(row) ? 1 : 0;
        }
        // The fixture shows lines both ways, or the case above proves half of it.
        EXPECT_GT(shown, 0) << "scrolled to " << top + 1;
        EXPECT_LT(shown, count) << "scrolled to " << top + 1;
    }
}

// The selected line and the current one (the keyboard's) as the line's own state says them, and
// the list's table: apart, as a program may set them, and together, as the keys set them.
TEST_P(AccessibleListBoxTest, TheSelectedAndTheCurrentLineAreSaidSo)
{
    const int count = box->count();
    struct Case {
        int selected;
        int current;
    };
    for (const Case &test : {Case{0, 0}, Case{count / 2, count / 2}, Case{count - 1, 1},
                             Case{2, count - 2}, Case{-1, 4}}) {
        const std::string when = "line " + std::to_string(test.selected + 1) + " selected, " +
                                 std::to_string(test.current + 1) + " current";
        box->selectionModel()->setCurrentIndex(index(test.current), QItemSelectionModel::NoUpdate);
        if (test.selected >= 0)
            box->selectionModel()->select(index(test.selected),
                                          QItemSelectionModel::ClearAndSelect);
        else
            box->selectionModel()->clearSelection();
        for (int row = 0; row < count; ++row) {
            const QAccessible::State state = line(row)->state();
            EXPECT_EQ(state.selected, row == test.selected) << when << ": line " << row + 1;
            QAccessibleTableCellInterface *cell = line(row)->tableCellInterface();
            ASSERT_NE(cell, nullptr) << "line " << row + 1 << " is no table cell";
            EXPECT_EQ(cell->isSelected(), row == test.selected) << when << ": line " << row + 1;
            EXPECT_EQ(state.focused, row == test.current) << when << ": line " << row + 1;
            EXPECT_TRUE(state.selectable && state.focusable) << when << ": line " << row + 1;
            EXPECT_EQ(state.multiSelectable,
                      box->selectionMode() == QAbstractItemView::MultiSelection)
                << when << ": line " << row + 1;
            EXPECT_EQ(state.extSelectable,
                      box->selectionMode() == QAbstractItemView::ExtendedSelection)
                << when << ": line " << row + 1;
        }
        QAccessibleTableInterface *table = list->tableInterface();
        const QList<int> rows = test.selected >= 0 ? QList<int>{test.selected} : QList<int>{};
        EXPECT_EQ(table->selectedRows(), rows) << when;
        EXPECT_EQ(table->selectedRowCount(), rows.size()) << when;
        EXPECT_EQ(table->selectedCellCount(), rows.size()) << when;
        EXPECT_EQ(table->selectedCells().size(), rows.size()) << when;
        for (const int row : rows) {
            EXPECT_TRUE(table->isRowSelected(row)) << when;
            EXPECT_TRUE(SameLine(table->selectedCells().value(0), line(row))) << when;
        }
        EXPECT_FALSE(table->isRowSelected(test.selected + 1)) << when;
        EXPECT_TRUE(SameLine(list->focusChild(), line(test.current))) << when << ": focus child";
    }
}

// A magnifier follows the focused line, and a screen reader's review by pointer starts from the
// line's place: on the screen where it is drawn, in view, at the top, the middle and the end.
TEST_P(AccessibleListBoxTest, EachLineIsSaidToBeWhereItIsDrawnOnTheScreen)
{
    forEachLineInView([this](int top, int row) {
        EXPECT_EQ(line(row)->rect(), drawnAt(row))
            << "line " << row + 1 << ", scrolled to " << top + 1 << "; the list is at "
            << ::testing::PrintToString(list->rect());
    });
}

// A screen reader's mouse review and a magnifier's "read under pointer" ask the list for the
// line at a point on the screen: at its top, middle and bottom pixels it is that line, neither
// the one above nor the one below; where no line is drawn there is none.
TEST_P(AccessibleListBoxTest, TheLineAtAPointIsTheOneDrawnThere)
{
    forEachLineInView([this](int top, int row) {
        const QRect drawn = drawnAt(row).intersected(
            QRect(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size()));
        EXPECT_TRUE(SameLine(drawnLineAt(drawn.center()), line(row)))
            << "the fixture finds another line in the middle of line " << row + 1;
        for (const QPoint &at : {drawn.topLeft(), drawn.center(), drawn.bottomRight()}) {
            EXPECT_TRUE(SameLine(list->childAt(at.x(), at.y()), drawnLineAt(at)))
                << "at " << ::testing::PrintToString(at) << " on line " << row + 1
                << ", scrolled to " << top + 1;
        }
    });
}

// Where no line is drawn there is none, though the lines out of view lie beyond the view: on the
// list's frame around its view, on its scroll bar, off the list, and under the last line of a
// list shorter than its view.
TEST_P(AccessibleListBoxTest, NoLineIsAtAPointWhereNoneIsDrawn)
{
    scrollTo(box->count() / 2);
    const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect view(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
    struct Point {
        QPoint at;
        const char *what;
    };
    std::vector<Point> points = {
        {{view.left() + 3, view.top() - 1}, "on the frame above the view"},
        {{view.left() + 3, view.bottom() + 1}, "on the frame below the view"},
        {{onScreen.left(), view.center().y()}, "on the frame left of the view"},
        {{view.left() + 3, onScreen.top() - 3}, "above the list"},
        {{view.left() + 3, onScreen.bottom() + 3}, "below the list"},
    };
    if (box->verticalScrollBar()->isVisible()) {
        points.push_back(
            {box->verticalScrollBar()->mapToGlobal(box->verticalScrollBar()->rect().center()),
             "on the scroll bar"});
    }
    for (const Point &point : points) {
        EXPECT_TRUE(SameLine(list->childAt(point.at.x(), point.at.y()), drawnLineAt(point.at)))
            << point.what << ", at " << ::testing::PrintToString(point.at) << ", the list being "
            << ::testing::PrintToString(onScreen) << " and its view "
            << ::testing::PrintToString(view);
    }
    box->Items().Clear();
    for (const std::string &line : AnswerLines)
        box->Items().Append(line);
    const QRect last = drawnAt(box->count() - 1);
    ASSERT_LT(last.bottom() + 1, view.bottom()) << "the list is no shorter than its view";
    EXPECT_TRUE(SameLine(list->childAt(last.left() + 3, last.bottom() + 3), nullptr))
        << "under the last line of " << box->count();
}

// UI Automation's Select() and a screen reader's "activate" toggle a line through its action.
// The lists take one line at a time: toggled, a line is the one selected, and toggled again it
// stays so, as Select() on a selected line leaves it, never leaving the list with none.
TEST_P(AccessibleListBoxTest, ALineToggledByItsActionIsTheOneSelected)
{
    ASSERT_EQ(box->selectionMode(), QAbstractItemView::SingleSelection)
        << "these cases are the selection of one line at a time, which the window's lists have";
    const int count = box->count();
    for (int row = 0; row < count; ++row) {
        QAccessibleActionInterface *action = line(row)->actionInterface();
        ASSERT_NE(action, nullptr) << "line " << row + 1 << " has no action";
        EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()})
            << "line " << row + 1;
    }
    struct Step {
        int toggled;
        int selected;
        const char *what;
    };
    for (const Step &step : {Step{count - 1, count - 1, "an unselected line, none selected"},
                             Step{1, 1, "an unselected line, another selected"},
                             Step{1, 1, "the selected line"}, Step{1, 1, "the selected line again"},
                             Step{count / 2, count / 2, "an unselected line, another selected"}}) {
        line(step.toggled)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(selected(), QList<int>{step.selected})
            << "after toggling line " << step.toggled + 1 << ", " << step.what;
        EXPECT_TRUE(line(step.selected)->state().selected)
            << "after toggling line " << step.toggled + 1 << ", " << step.what;
    }
    // Toggled, the selected line stays as it was, without a word: a selection change would have
    // a screen reader say the line again.
    int changes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        box->selectionModel(), &QItemSelectionModel::selectionChanged, [&changes] { ++changes; });
    line(count / 2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QObject::disconnect(counting);
    EXPECT_EQ(changes, 0) << "selection changes raised toggling the selected line";
    line(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selected(), QList<int>{count / 2}) << "after an action the line does not have";
}

// The table's own selection, which AT-SPI's Table and UI Automation's selection go through.
TEST_P(AccessibleListBoxTest, TheTableSelectsOneLineAtATime)
{
    ASSERT_EQ(box->selectionMode(), QAbstractItemView::SingleSelection)
        << "these cases are the selection of one line at a time, which the window's lists have";
    QAccessibleTableInterface *table = list->tableInterface();
    const int last = box->count() - 1;
    // The keyboard's line, which selecting through the table leaves where it is.
    box->selectionModel()->setCurrentIndex(index(3), QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(table->selectRow(last));
    EXPECT_EQ(selected(), QList<int>{last}) << "after selecting the last row";
    EXPECT_EQ(box->currentRow(), 3) << "the current line, after selecting the last row";
    EXPECT_TRUE(line(3)->state().focused) << "line 4, current, after selecting the last row";
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(selected(), QList<int>{2}) << "after selecting row 3, the last selected";
    EXPECT_EQ(box->currentRow(), 3) << "the current line, after selecting row 3 over the last";
    EXPECT_FALSE(table->unselectRow(2)) << "the list's one line unselected";
    EXPECT_EQ(selected(), QList<int>{2}) << "after unselecting row 3, the one selected";
    EXPECT_FALSE(table->unselectRow(0));
    EXPECT_EQ(selected(), QList<int>{2}) << "after unselecting row 1, not selected";
    EXPECT_FALSE(table->selectRow(last + 1)) << "a row beyond the last selected";
    EXPECT_FALSE(table->selectRow(-1)) << "row 0 selected";
    EXPECT_FALSE(table->selectColumn(0));
    EXPECT_EQ(selected(), QList<int>{2}) << "after selecting rows that are not there";
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// The selection interface (Qt 6.5), which AT-SPI's Selection goes through from Qt 6.5 on.
TEST_P(AccessibleListBoxTest, TheSelectionInterfaceSelectsOneLineAtATime)
{
    ASSERT_EQ(box->selectionMode(), QAbstractItemView::SingleSelection)
        << "these cases are the selection of one line at a time, which the window's lists have";
    QAccessibleSelectionInterface *selection = list->selectionInterface();
    ASSERT_NE(selection, nullptr) << "the list has no selection interface";
    const int last = box->count() - 1;
    const auto expectSelected = [&](const QList<int> &rows, const char *when) {
        EXPECT_EQ(selected(), rows) << when;
        EXPECT_EQ(selection->selectedItemCount(), rows.size()) << when;
        QList<QAccessibleInterface *> lines;
        for (const int row : rows)
            lines.append(line(row));
        EXPECT_EQ(selection->selectedItems(), lines) << when;
        for (const int row : {0, 1, 2, last}) {
            EXPECT_EQ(selection->isSelected(line(row)), rows.contains(row))
                << when << ": line " << row + 1;
        }
    };
    expectSelected({}, "before any selection");
    EXPECT_TRUE(selection->select(line(last)));
    expectSelected({last}, "after selecting the last line");
    EXPECT_TRUE(selection->select(line(1)));
    expectSelected({1}, "after selecting line 2, the last selected");
    EXPECT_FALSE(selection->unselect(line(1))) << "the list's one line unselected";
    expectSelected({1}, "after unselecting line 2, the one selected");
    EXPECT_FALSE(selection->selectAll()) << "all lines selected in a list of one at a time";
    expectSelected({1}, "after selecting all");

    // A line of another list is none of this one's, though this one's line in its row is
    // selected.
    EXPECT_TRUE(selection->select(line(0)));
    TListBox other(window.get());
    other.addItems({"a line", "another"});
    QAccessibleInterface *otherLine = QAccessible::queryAccessibleInterface(&other)->child(0);
    ASSERT_NE(otherLine, nullptr);
    EXPECT_FALSE(selection->select(otherLine)) << "another list's line selected";
    EXPECT_FALSE(selection->isSelected(otherLine)) << "another list's line said selected";
    EXPECT_FALSE(selection->select(nullptr));
    expectSelected({0}, "after selecting another list's line");

    box->selectionModel()->setCurrentIndex(index(2), QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(selection->clear());
    expectSelected({}, "after clearing the selection");
    // The keyboard's line stays where it is: a screen reader would lose its place.
    EXPECT_EQ(box->currentRow(), 2) << "the current line, after clearing the selection";
    EXPECT_TRUE(line(2)->state().focused) << "line 3, current, after clearing the selection";
}
#endif

// A screen reader keeps the line it is on, and the lines it has read, while rows come, go and
// move: a line it holds keeps its text and says its new row, one whose row went is gone from
// the accessibility cache, and every line read again is in step. Asked while the model tells
// of the change, before the list has heard of it (the rekey a line asked for makes then), the
// list reads in step already.
TEST_P(AccessibleListBoxTest, LinesKeepTheirTextAndSayTheirRowAsRowsComeGoAndMove)
{
    struct Change {
        const char *what;
        std::function<void(TListBox *)> make;
    };
    const Change changes[] = {
        {"two lines inserted in the middle",
         [](TListBox *box) {
             const int at = box->count() / 2;
             EXPECT_TRUE(box->model()->insertRows(at, 2));
             box->item(at)->setText("new 1");
             box->item(at + 1)->setText("new 2");
         }},
        {"a line inserted first", [](TListBox *box) { box->insertItem(0, "inserted first"); }},
        {"two lines removed from the middle",
         [](TListBox *box) { EXPECT_TRUE(box->model()->removeRows(box->count() / 2 - 1, 2)); }},
        {"the first line removed",
         [](TListBox *box) { EXPECT_TRUE(box->model()->removeRows(0, 1)); }},
        {"a line moved down in the middle",
         [](TListBox *box) {
             const int from = box->count() / 2 - 1;
             EXPECT_TRUE(box->model()->moveRows({}, from, 1, {}, from + 3));
         }},
        {"two lines moved up in the middle",
         [](TListBox *box) {
             const int from = box->count() / 2;
             EXPECT_TRUE(box->model()->moveRows({}, from, 2, {}, 1));
         }},
        {"the last line moved first",
         [](TListBox *box) {
             EXPECT_TRUE(box->model()->moveRows({}, box->count() - 1, 1, {}, 0));
         }},
        {"cleared and refilled",
         [](TListBox *box) {
             box->Items().Clear();
             for (const std::string &line : AnswerLines)
                 box->Items().Append(line);
         }},
        {"sorted, last first", [](TListBox *box) { box->sortItems(Qt::DescendingOrder); }},
        {"cleared", [](TListBox *box) { box->Items().Clear(); }},
        {"three lines appended",
         [](TListBox *box) {
             for (const char *line : {"appended 1", "appended 2", "appended 3"})
                 box->addItem(line);
         }},
    };
    // Once with every line held and read while the model tells of each change; once with every
    // other line held, none asked for until the change is done, so that the lines held are kept
    // in step by the model's signals alone, also where a line comes to a row none was held in.
    struct Pass {
        const char *what;
        int heldEvery;
        bool readDuringChange;
    };
    for (const Pass &pass : {Pass{"every line held, read while the model tells", 1, true},
                             Pass{"every other line held, none read until done", 2, false}}) {
        SCOPED_TRACE(pass.what);
        for (const Change &change : changes) {
            SCOPED_TRACE(change.what);
            // Each change from the lines the list starts with, none of them asked for yet.
            box->Items().Clear();
            for (const std::string &line : LinesAfter(GetParam()))
                box->Items().Append(line);
            // The lines held, each followed by the model's own persistent index.
            struct Held {
                QAccessible::Id id;
                QString text;
                QPersistentModelIndex row;
            };
            std::vector<Held> held;
            for (int row = 0; row < box->count(); row += pass.heldEvery) {
                held.push_back({QAccessible::uniqueId(line(row)), box->item(row)->text(),
                                QPersistentModelIndex(index(row))});
            }
            int readDuringChange = 0;
            if (pass.readDuringChange) {
                duringChange = [&] {
                    ++readDuringChange;
                    expectEveryLineInStep("read while the model tells of it");
                };
            }
            change.make(box);
            duringChange = nullptr;
            EXPECT_EQ(readDuringChange > 0, pass.readDuringChange) << "the model told nothing";

            // Those whose row went first, before a line asked for could tidy the cache.
            for (const Held &was : held) {
                QAccessibleInterface *now = QAccessible::accessibleInterface(was.id);
                EXPECT_TRUE(was.row.isValid() || now == nullptr)
                    << "the line that read " << was.text.toStdString()
                    << " is still in the cache, reading " << Named(now);
            }
            // From the last: the first line asked for where one moved may find none held there.
            for (auto was = held.rbegin(); was != held.rend(); ++was) {
                if (!was->row.isValid())
                    continue;
                QAccessibleInterface *now = QAccessible::accessibleInterface(was->id);
                ASSERT_NE(now, nullptr) << "the line that read " << was->text.toStdString()
                                        << " is gone, its row " << was->row.row() + 1 << " kept";
                EXPECT_EQ(now->text(QAccessible::Name), was->text);
                EXPECT_EQ(list->indexOfChild(now), was->row.row()) << was->text.toStdString();
                EXPECT_TRUE(SameLine(line(was->row.row()), now))
                    << "row " << was->row.row() + 1 << ", which " << was->text.toStdString()
                    << " moved to";
            }
            expectEveryLineInStep("read after");
        }
    }
}

// The lines a screen reader has asked for go with their list: held in Qt's accessibility cache
// past it, each is a line of nothing that a screen reader may still ask, and memory kept.
TEST_P(AccessibleListBoxTest, TheLinesGoWithTheirList)
{
    std::vector<QAccessible::Id> ids;
    for (const int row : {0, box->count() / 2, box->count() - 1})
        ids.push_back(QAccessible::uniqueId(line(row)));
    delete box;
    box = nullptr;
    list = nullptr;
    for (const QAccessible::Id id : ids) {
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr)
            << "a line is still in the cache, its list gone";
    }
}

const ListCase Lists[] = {
    {"ListBox1", "3-digit primes", 1},
    // Enough presses to scroll: each appends the same lines.
    {"ListBox2", "Smallest sums", 10},
};

INSTANTIATE_TEST_SUITE_P(TheWindowsLists, AccessibleListBoxTest, ::testing::ValuesIn(Lists),
                         [](const ::testing::TestParamInfo<ListCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
