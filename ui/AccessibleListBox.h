// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QMetaObject>
#include <map>

class QAbstractItemView;

// The interfaces Qt has from a version on, as nothing before it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using AccessibleSelection = QAccessibleSelectionInterface;
#else
struct AccessibleSelection {};
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using AccessibleAttributes = QAccessibleAttributesInterface;
#else
struct AccessibleAttributes {};
#endif

// A list as a screen reader meets it: one child a line, every line counted and reachable
// wherever the list is scrolled to. Qt's own marks the lines out of view invisible, so that
// Orca 48 counts and numbers only the lines in view ("List with 18 items", "18 of 19" on the
// 21st of 83) and Qt 6.4's UI Automation provider leaves them out of the tree; here they are
// offscreen, and where Qt has object attributes (6.8) each line says its place in the set. It
// gives what Qt's own gives besides: the table, the selection and each line's toggle action,
// through which UI Automation selects a line.
//
// It is not a subclass of Qt's own (QAccessibleTable and QAccessibleTableCell): those are
// declared in a private header of QtWidgets and not exported from it (libQt6Widgets.so.6 has
// none of their symbols), so no program can derive from them, and a private header promises
// nothing from one Qt release to the next. What it does otherwise than they do:
// - a line out of view is offscreen, not invisible (above);
// - the lines it has handed out are kept in step by the model's own signals, which come
//   whether or not an assistive technology is active, where Qt's mends its cache of them only on
//   the change events the view sends while one is; and when a line is asked for in the middle
//   of a change, before the model's signal has come, it rekeys them first. A line a screen
//   reader holds keeps its text and says its new row as rows come, go and move; one whose row
//   went is deleted;
// - the line at a point is a line drawn there, never one out of view beyond the list's frame.
class AccessibleListBox : public QAccessibleWidget,
                          public QAccessibleTableInterface,
                          public AccessibleSelection,
                          public AccessibleAttributes {
public:
    explicit AccessibleListBox(QAbstractItemView *view);
    ~AccessibleListBox() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The table: one column, a row a line.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    // The lines keep in step with the model's own signals, which come whether or not an
    // assistive technology is active.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    int selectedItemCount() const override;
    QList<QAccessibleInterface *> selectedItems() const override;
    bool isSelected(QAccessibleInterface *childItem) const override;
    bool select(QAccessibleInterface *childItem) override;
    bool unselect(QAccessibleInterface *childItem) override;
    bool selectAll() override;
    bool clear() override;
#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif

private:
    QAbstractItemView *view() const;
    // Lines whose row went are deleted, the others kept under the row they moved to.
    void rekey() const;

    mutable std::map<int, QAccessible::Id> lines_;
    QList<QMetaObject::Connection> connections_;
};
