#include "Bitmap.h"
#include "U_Quarnix7.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Without a display Qt explains itself over several lines and then aborts with a core dump.
// Until the application is up, its messages are held back; if it cannot start, one line says
// why and the program leaves quietly.
class StartupMessages {
public:
    StartupMessages() : previous_(qInstallMessageHandler(&StartupMessages::hold)) {}

    ~StartupMessages()
    {
        qInstallMessageHandler(previous_);
        for (const QString &line : held())
            std::fprintf(stderr, "%s\n", qPrintable(line));
        held().clear();
    }

    StartupMessages(const StartupMessages &) = delete;
    StartupMessages &operator=(const StartupMessages &) = delete;

private:
    static QStringList &held()
    {
        static QStringList lines;
        return lines;
    }

    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtFatalMsg) {
            std::fputs("quarnix7: cannot open a window: Quarnix #7 needs a desktop session\n",
                       stderr);
            std::_Exit(EXIT_FAILURE);
        }
        held().append(qFormatLogMessage(type, context, message));
    }

    QtMessageHandler previous_;
};

} // namespace

int main(int argc, char *argv[])
{
    std::optional<StartupMessages> startup(std::in_place);
    QApplication application(argc, argv);
    startup.reset();
    // The layout's own font as the default spares loading a second face at start-up.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUARNIX_APP_ID));
    QApplication::setWindowIcon(
        QPixmap::fromImage(readBitmap(QStringLiteral(":/icons/" QUARNIX_APP_ID "-48.bmp"))));

    TForm1 form;
    Form1 = &form;
    form.show();
    return application.exec();
}
