// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "AccessibleListBox.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <algorithm>

namespace {

// One line of the list, followed through the model by its persistent index.
class AccessibleListLine : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface,
                           public AccessibleAttributes {
public:
    // Made by AccessibleListBox::child() when a row is first asked for, and registered there with
    // QAccessible, which owns it from then on. It is deleted through its id, by rekey() or the
    // list's destructor, never directly.
    AccessibleListLine(QAbstractItemView *view, const QModelIndex &index)
        : view_(view), index_(index)
    {
    }

    // -1 once the row has left the model. No key in the list's map is negative, so child() sees
    // from this that an entry is stale.
    int row() const { return index_.isValid() ? index_.row() : -1; }

    void *interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override { return !view_.isNull() && index_.isValid(); }
    // A line has no QObject of its own, so Qt cannot look its interface up by object: only the id
    // it was registered under leads to it.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // Qt keeps one interface for each object, so this is the very list that made the line, and
        // indexOfChild() can compare the pointers.
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        switch (type) {
        case QAccessible::Name: {
            // A text the item sets for assistive technology goes before the one it displays.
            const QString name = index_.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The view gives viewport coordinates, while accessibility wants the screen's: with the
        // viewport's corner at (100, 200), a line at (0, 40) is reported at (100, 240). A line
        // scrolled out of view gets a rectangle outside the viewport.
        const QRect inViewport = view_->visualRect(index_);
        return QRect(view_->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // Out of view, not invisible: a screen reader counts it and reaches it all the same.
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        state.selected = isSelected();
        // The view's current line, whether or not the view itself has the keyboard focus;
        // focusChild() goes by the same index.
        state.focused = view_->selectionModel()->currentIndex() == index_;
        if (index_.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            // At most one of these two is set, and neither in a list that takes one line at a
            // time.
            state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        return state;
    }

    // The table cell.
    bool isSelected() const override
    {
        // isValid() has to come first: the view may be gone, and view_ null.
        return isValid() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // The list presents itself as a table of one column, so a line is the cell at column 0 of its
    // row.
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // The action, as Qt's own line has it: toggle selects the line, or leaves it.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name != toggleAction() || !isValid())
            return;
        // Goes through the list's table interface, so that the selection mode's rules in
        // selectRow() and unselectRow() hold here too: where one line is allowed and this is the
        // one selected, toggling it changes nothing.
        if (QAccessibleTableInterface *list = parent()->tableInterface())
            isSelected() ? list->unselectRow(row()) : list->selectRow(row());
    }
    QStringList keyBindingsForAction(const QString &) const override { return QStringList(); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif

private:
    // Turns null when the view is destroyed, which an assistive technology holding on to the line
    // may outlast.
    QPointer<QAbstractItemView> view_;
    // The model moves this along with its item and makes it invalid when the row is removed, so no
    // row number is stored that could go stale.
    QPersistentModelIndex index_;
};

void *AccessibleListLine::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableCellInterface:
        // The caller casts the void pointer straight back to the interface it asked for, so it
        // must point at that base. The bases lie at different addresses within the object, and a
        // plain `this` would be the wrong one.
        return static_cast<QAccessibleTableCellInterface *>(this);
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface *>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case QAccessible::AttributesInterface:
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    default:
        return nullptr;
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Its place among all the lines, counted from 1, as ARIA's posinset and setsize say it.
QList<QAccessible::Attribute> AccessibleListLine::attributeKeys() const
{
    return {QAccessible::Attribute::Custom};
}

QVariant AccessibleListLine::attributeValue(QAccessible::Attribute key) const
{
    if (key != QAccessible::Attribute::Custom || !isValid())
        return {};
    QHash<QString, QString> attributes;
    // Rows count from 0 and positions from 1: row 20 of 83 gives posinset 21 and setsize 83.
    attributes.insert(QStringLiteral("posinset"), QString::number(row() + 1));
    attributes.insert(QStringLiteral("setsize"),
                      QString::number(view_->model()->rowCount(view_->rootIndex())));
    return QVariant::fromValue(attributes);
}
#endif

// Null for a null pointer and for any other kind of interface, so callers can pass in what a
// lookup by id returned without checking it first.
const AccessibleListLine *lineOf(const QAccessibleInterface *interface)
{
    return dynamic_cast<const AccessibleListLine *>(interface);
}

} // namespace

// Follows every model change that can shift, remove or reorder rows, since lines_ is keyed by row.
// The signals are those of the model the view has at this moment. The view serves as the
// connections' context because this interface is no QObject.
AccessibleListBox::AccessibleListBox(QAbstractItemView *view)
    : QAccessibleWidget(view, QAccessible::List)
{
    QAbstractItemModel *model = view->model();
    const auto rekeyed = [this] { rekey(); };
    connections_ = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, rekeyed),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, rekeyed),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view, rekeyed),
        QObject::connect(model, &QAbstractItemModel::modelReset, view, rekeyed),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, rekeyed),
    };
}

AccessibleListBox::~AccessibleListBox()
{
    // The connected lambdas hold `this`, and the view and model may live on, so a later row change
    // would otherwise call rekey() on a destroyed list.
    for (const QMetaObject::Connection &connection : std::as_const(connections_))
        QObject::disconnect(connection);
    for (const auto &[row, id] : lines_) {
        // Qt may have deleted the line already, as when it clears its own interfaces; the lookup
        // then gives null.
        if (QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAbstractItemView *AccessibleListBox::view() const
{
    return static_cast<QAbstractItemView *>(widget());
}

// Brings the keys of lines_ back in step with the rows. With lines cached for rows 0 and 1,
// inserting a row at the top moves them to keys 1 and 2, under the ids they had. Lines whose row
// is gone are deleted, and ids Qt no longer knows are dropped. It is const because child() calls
// it as well.
void AccessibleListBox::rekey() const
{
    // A new map, since changing keys in place could run into entries not yet moved, as when two
    // rows swap.
    std::map<int, QAccessible::Id> kept;
    for (const auto &[row, id] : lines_) {
        const AccessibleListLine *line = lineOf(QAccessible::accessibleInterface(id));
        if (line != nullptr && line->isValid())
            kept.emplace(line->row(), id);
        else if (line != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    }
    lines_ = std::move(kept);
}

void *AccessibleListBox::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableInterface:
        return static_cast<QAccessibleTableInterface *>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    case QAccessible::SelectionInterface:
        return static_cast<QAccessibleSelectionInterface *>(this);
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case QAccessible::AttributesInterface:
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

int AccessibleListBox::childCount() const
{
    // Counts all the model's rows under the view's root, those scrolled out of view included.
    const QAbstractItemModel *model = view()->model();
    return model != nullptr ? model->rowCount(view()->rootIndex()) : 0;
}

// Gives the same interface for a row for as long as its line lives, so that assistive technology
// meets a stable id. Lines are made only when asked for, which keeps a long list cheap until
// someone walks it.
QAccessibleInterface *AccessibleListBox::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    auto found = lines_.find(index);
    // Asked in the middle of a change, before the model's signal has come.
    if (found != lines_.end()) {
        const AccessibleListLine *line = lineOf(QAccessible::accessibleInterface(found->second));
        // The model updates its persistent indexes before it emits its signal. After row 0 is
        // removed, the line cached under 0 already says -1, and rekey() must run before the entry
        // can be used.
        if (line == nullptr || line->row() != index) {
            rekey();
            found = lines_.find(index);
        }
    }
    if (found != lines_.end())
        return QAccessible::accessibleInterface(found->second);
    auto *line =
        new AccessibleListLine(view(), view()->model()->index(index, 0, view()->rootIndex()));
    // Registering hands the line over to Qt; the map keeps only the id, through which a deleted
    // line shows as null.
    lines_.emplace(index, QAccessible::registerAccessibleInterface(line));
    return line;
}

int AccessibleListBox::indexOfChild(const QAccessibleInterface *child) const
{
    const AccessibleListLine *line = lineOf(child);
    // A line of another list is not this one's child and gives -1, as does a line whose row is
    // gone.
    return line != nullptr && line->parent() == this ? line->row() : -1;
}

// The line drawn at the point. The view's indexAt() finds the lines out of view too, above and
// below it, so that a point on the list's frame or beyond it would give a line no one sees there.
QAccessibleInterface *AccessibleListBox::childAt(int x, int y) const
{
    const QPoint inViewport = view()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view()->viewport()->rect().contains(inViewport))
        return nullptr;
    const QModelIndex index = view()->indexAt(inViewport);
    // No line is drawn in the empty space below the last one, and the index there is invalid.
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *AccessibleListBox::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
}

QAccessibleInterface *AccessibleListBox::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

QList<int> AccessibleListBox::selectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = view()->selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows())
            rows.append(index.row());
    }
    // The selection model's order follows its selection ranges, not the list: rows selected as 5,
    // then 2, are to come out as 2, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int AccessibleListBox::selectedCellCount() const
{
    return int(selectedRows().size());
}

QList<QAccessibleInterface *> AccessibleListBox::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    // Makes the interfaces of selected lines no one has asked for yet, in view or not.
    for (const int row : selectedRows())
        cells.append(child(row));
    return cells;
}

bool AccessibleListBox::isRowSelected(int row) const
{
    const QItemSelectionModel *selection = view()->selectionModel();
    return selection != nullptr && selection->isRowSelected(row, view()->rootIndex());
}

// As Qt's own list selects a line: one alone where the list takes one line at a time.
bool AccessibleListBox::selectRow(int row)
{
    QItemSelectionModel *selection = view()->selectionModel();
    const QModelIndex index = view()->model()->index(row, 0, view()->rootIndex());
    // A row outside the list yields an invalid index, so it is refused here without touching the
    // selection.
    if (selection == nullptr || !index.isValid() ||
        view()->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    // The selection model does not know the view's mode, and Select adds to what is there: with
    // row 2 selected, selecting row 5 would leave both. Clearing the selection keeps the current
    // line where it is.
    if (view()->selectionMode() == QAbstractItemView::SingleSelection)
        selection->clearSelection();
    selection->select(index, QItemSelectionModel::Select);
    return true;
}

// A list that takes one line at a time keeps the line it has.
bool AccessibleListBox::unselectRow(int row)
{
    QItemSelectionModel *selection = view()->selectionModel();
    const QModelIndex index = view()->model()->index(row, 0, view()->rootIndex());
    const QAbstractItemView::SelectionMode mode = view()->selectionMode();
    // Outside the two modes that take several lines, a deselect is refused while at most one line
    // is selected, whichever row was named.
    if (selection == nullptr || !index.isValid() ||
        (mode != QAbstractItemView::MultiSelection &&
         mode != QAbstractItemView::ExtendedSelection && selectedCellCount() <= 1))
        return false;
    selection->select(index, QItemSelectionModel::Deselect);
    return true;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
int AccessibleListBox::selectedItemCount() const
{
    // The selection interface answers from the table's methods, so the two cannot disagree.
    return selectedCellCount();
}

QList<QAccessibleInterface *> AccessibleListBox::selectedItems() const
{
    return selectedCells();
}

bool AccessibleListBox::isSelected(QAccessibleInterface *childItem) const
{
    const int row = indexOfChild(childItem);
    return row >= 0 && isRowSelected(row);
}

bool AccessibleListBox::select(QAccessibleInterface *childItem)
{
    // An interface that is not a line of this list has index -1 and is refused, leaving the
    // selection as it was.
    const int row = indexOfChild(childItem);
    return row >= 0 && selectRow(row);
}

bool AccessibleListBox::unselect(QAccessibleInterface *childItem)
{
    const int row = indexOfChild(childItem);
    return row >= 0 && unselectRow(row);
}

bool AccessibleListBox::selectAll()
{
    const QAbstractItemView::SelectionMode mode = view()->selectionMode();
    // False tells the caller that nothing was selected, as the mode does not allow several lines.
    if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection)
        return false;
    view()->selectAll();
    return true;
}

bool AccessibleListBox::clear()
{
    // Unlike unselectRow(), this empties the selection in every mode, one line at a time included.
    // The current line stays.
    view()->clearSelection();
    return true;
}
#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Orca 48 takes a list's size from here, and otherwise counts its lines in view.
QList<QAccessible::Attribute> AccessibleListBox::attributeKeys() const
{
    return {QAccessible::Attribute::Custom};
}

QVariant AccessibleListBox::attributeValue(QAccessible::Attribute key) const
{
    if (key != QAccessible::Attribute::Custom)
        return {};
    QHash<QString, QString> attributes;
    // The same count as each line's own setsize, lines out of view included.
    attributes.insert(QStringLiteral("setsize"), QString::number(childCount()));
    return QVariant::fromValue(attributes);
}
#endif
