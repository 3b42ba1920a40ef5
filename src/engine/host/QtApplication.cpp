#include "engine/host/QtApplication.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace virelle {

namespace {

/// Passes Qt's warnings on, but for those that tell of its normal work.
void printIfUseful(QtMsgType, const QMessageLogContext&, const QString& message) {
    for (const char* routine : {"OpenType support missing", "XDG_RUNTIME_DIR"}) {
        if (message.contains(routine))
            return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

/// The application is never deleted: Qt does not survive being torn down among the statics.
void startApplication(std::initializer_list<const char*> arguments) {
    static std::vector<char*> argv;
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    static int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    new QGuiApplication(argc, argv.data());
    // Qt takes over the user's C locale, whose decimal comma would end up in stored files.
    std::setlocale(LC_NUMERIC, "C");
}

void exitIfFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    std::fputs("virelle: cannot open a window: no display is available\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void ensureQtApplication() {
    if (QCoreApplication::instance())
        return;
    qInstallMessageHandler(printIfUseful);
    startApplication({"virelle", "-platform", "offscreen"});
}

void connectToDisplay() {
    qInstallMessageHandler(exitIfFatal);
    startApplication({"virelle"});
    qInstallMessageHandler(printIfUseful);
}

} // namespace virelle
