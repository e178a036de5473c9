// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

// The yardstick for start-up: a bare Qt main window showing one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel("A bare main window"));
    window.resize(630, 355);
    window.show();
    return application.exec();
}
