// formhost: a small form host that uses controls the way any container does, finding their
// libraries only through the registry.
#include "host/commands.h"
#include "host/registration.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: formhost register PATH\n"
    "       formhost unregister PATH\n"
    "       formhost run FORM [--grab-before PNG] [--resize WxH] [--grab PNG] [--dump]\n"
    "       formhost design FORM [--control NAME]...\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

std::optional<QSize> parseSize(const QString& text)
{
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    bool okW = false;
    bool okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > 20000 || h > 20000)
        return std::nullopt;
    return QSize(w, h);
}

int registration(int argc, char** argv, bool unregister)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return usage();
    const host::RegistrationOutcome outcome = host::runRegistration(args[2], unregister);
    QTextStream(outcome.ok ? stdout : stderr) << outcome.message << Qt::endl;
    return outcome.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const QByteArray command = argv[1];
    if (command == "register" || command == "unregister")
        return registration(argc, argv, command == "unregister");
    if (command != "run" && command != "design")
        return usage();

    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (command == "run") {
        host::RunOptions options;
        options.formPath = args[2];
        for (int i = 3; i < args.size(); ++i) {
            const QString& a = args[i];
            const bool hasValue = i + 1 < args.size();
            if (a == u"--dump") {
                options.dump = true;
            } else if (a == u"--grab-before" && hasValue) {
                options.grabBefore = args[++i];
            } else if (a == u"--grab" && hasValue) {
                options.grabAfter = args[++i];
            } else if (a == u"--resize" && hasValue) {
                const auto size = parseSize(args[++i]);
                if (!size)
                    return usage();
                options.resizeTo = *size;
            } else {
                return usage();
            }
        }
        return host::runForm(options);
    }
    host::DesignOptions options;
    options.formPath = args[2];
    for (int i = 3; i < args.size(); ++i) {
        if (args[i] == u"--control" && i + 1 < args.size())
            options.controls.append(args[++i]);
        else
            return usage();
    }
    return host::designForm(options);
}
