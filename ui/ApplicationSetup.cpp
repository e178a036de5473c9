// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"

#include "AccessibleInterfaces.h"
#include "Bitmap.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>

void setUpApplication()
{
    installAccessibleInterfaces();
#ifdef Q_OS_WIN
    // Windows has no Liberation Sans, the face the layout is measured in: it comes with the
    // program, in the weights the window uses.
    for (const char *face : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/fonts/") + QLatin1String(face));
#endif
    // The layout's own font, also for menus; as the default it spares loading a second face
    // at start-up.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUARNIX_APP_ID));
    QApplication::setWindowIcon(
        QPixmap::fromImage(readBitmap(QStringLiteral(":/icons/" QUARNIX_APP_ID "-48.bmp"))));
}
