#include "FormActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FormActivation::FormActivation(QWidget *form) : QObject(form), form_(form)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &FormActivation::focusWindowChanged);
}

void FormActivation::focusWindowChanged(QWindow *focus)
{
    if (rule_.FocusMovedTo(focus) && focus == form_->windowHandle())
        emit activated();
}
