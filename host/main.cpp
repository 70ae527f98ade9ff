// formhost: a small form host that uses controls the way any container does, finding their
// libraries only through the registry.
#include "host/commands.h"
#include "host/registration.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "usage: formhost register PATH\n"
    "   or: formhost unregister PATH\n"
    "   or: formhost run FORM [--grab-before PNG] [--resize WxH] [--grab PNG] [--dump]\n"
    "   or: formhost design FORM [--control NAME]...\n";

const char kHelp[] =
    "A form host for component libraries: it finds a control's library only through the\n"
    "registry, as any container does.\n"
    "\n"
    "Commands:\n"
    "  register PATH      call the library's DllRegisterServer: its classes go into the registry\n"
    "  unregister PATH    call the library's DllUnregisterServer: its classes leave the registry\n"
    "  run FORM           show the form file FORM with its controls\n"
    "  design FORM        edit the form's Anchorel controls on their property page, then save\n"
    "\n"
    "Options of run:\n"
    "  --grab-before PNG  save a picture of the form as loaded\n"
    "  --resize WxH       resize the form to W by H pixels\n"
    "  --grab PNG         save a picture of the form after the resize\n"
    "  --dump             print every control's geometry in pixels and in twips\n"
    "Options of design:\n"
    "  --control NAME     select this Anchorel (repeatable; default: the first on the form)\n"
    "\n"
    "The registry is the file $XDG_DATA_HOME/tenbrace/registry.reg\n"
    "(~/.local/share/tenbrace/registry.reg when XDG_DATA_HOME is not set).\n";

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
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc < 3)
        return usage();
    const QByteArray command = argv[1];
    if (command == "register" || command == "unregister")
        return registration(argc, argv, command == "unregister");
    if (command != "run" && command != "design")
        return usage();

    QApplication app(argc, argv);
    // A host of other people's forms has no icon of its own; the theme's one for tools will do.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("applications-engineering")));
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
