// formhost: a small form host that uses controls the way any container does, finding their
// libraries only through the registry.
#include "host/commands.h"
#include "host/registration.h"
#include "host/text_encoding.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "usage: formhost register PATH\n"
    "   or: formhost unregister PATH\n"
    "   or: formhost run FORM [--codepage NAME] [--grab-before PNG] [--resize WxH] [--grab PNG]\n"
    "                         [--dump]\n"
    "   or: formhost run PROJECT.vbp [--form NAME] [the options of run FORM]\n"
    "   or: formhost design FORM [--codepage NAME] [--add NAME] [--control NAME]... [--sizable]\n"
    "                            [--crlf]\n"
    "   or: formhost --version\n";

const char kHelp[] =
    "A form host for component libraries: it finds a control's library only through the\n"
    "registry, as any container does.\n"
    "\n"
    "Commands:\n"
    "  register PATH      call the library's DllRegisterServer: its classes go into the registry\n"
    "  unregister PATH    call the library's DllUnregisterServer: its classes leave the registry\n"
    "  run FORM           show the form file FORM with its controls\n"
    "  run PROJECT.vbp    list a classic project's forms and show its startup form\n"
    "  design FORM        edit an Anchorel of the form on its property page beside the form, then\n"
    "                     save on OK (Cancel leaves the file as it was); a click on a control of\n"
    "                     the form binds it, the bound controls are outlined, and resizing the\n"
    "                     form shows their layout\n"
    "\n"
    "FORM is a form file of formhost's own (\"Version 1\") or a classic one (\"VERSION 5.00\":\n"
    ".frm, .ctl, .pag), in UTF-8 or in a Windows code page.\n"
    "\n"
    "Common controls (tabs, tool and status bars, list, tree and grid views, date pickers,\n"
    "rich text) are drawn with what the file holds; a project's user control is drawn from its\n"
    ".ctl beside the form or named by the project; other classes show as placeholders.\n"
    "\n"
    "Options of run and design:\n"
    "  --codepage NAME    the code page of a form file that is not UTF-8 (default: the one\n"
    "                     its fonts' Charset names, else windows-1251)\n"
    "Options of run:\n"
    "  --form NAME        of a project: show the form NAME (its name or its file's)\n"
    "  --grab-before PNG  save a picture of the form as loaded\n"
    "  --resize WxH       resize the form to W by H pixels\n"
    "  --grab PNG         save a picture of the form after the resize\n"
    "  --dump             print every control's geometry in pixels and in twips\n"
    "Options of design:\n"
    "  --add NAME         add an Anchorel named NAME to the form and select it\n"
    "  --control NAME     select this Anchorel (repeatable; default: the first on the form)\n"
    "  --sizable          save a form its user cannot resize with BorderStyle 2 (sizable)\n"
    "  --crlf             save a file with LF line breaks with CRLF ones\n"
    "  --codepage NAME    also: save a UTF-8 classic file in the code page NAME\n"
    "\n"
    "The registry is the file $XDG_DATA_HOME/tenbrace/registry.reg\n"
    "(~/.local/share/tenbrace/registry.reg when XDG_DATA_HOME is not set).\n";

int usage(const QString& why = {})
{
    if (!why.isEmpty())
        std::fprintf(stderr, "formhost: %s\n", qPrintable(why));
    std::fputs(kUsage, stderr);
    return 2;
}

// The option's value, or nothing when the option is the last argument.
std::optional<QString> valueOf(const QStringList& args, int& i)
{
    if (i + 1 >= args.size())
        return std::nullopt;
    return args[++i];
}

std::optional<QByteArray> codePageOf(const QString& name)
{
    const QByteArray bytes = name.toLatin1();
    if (!host::isKnownCodePage(bytes))
        return std::nullopt;
    return bytes;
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
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("formhost %s\n", VENDRIL_VERSION);
        return 0;
    }
    if (argc < 2)
        return usage();
    const QByteArray command = argv[1];
    if (command != "run" && command != "design" && command != "register" && command != "unregister")
        return usage(QStringLiteral("unknown command %1").arg(QString::fromLocal8Bit(command)));
    if (argc < 3)
        return usage(QStringLiteral("%1 needs a file").arg(QString::fromLocal8Bit(command)));
    if (command == "register" || command == "unregister")
        return registration(argc, argv, command == "unregister");

    QApplication app(argc, argv);
    // A host of other people's forms has no icon of its own; the theme's one for tools will do.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("applications-engineering")));
    const QStringList args = app.arguments();
    const auto missing = [](const QString& option) {
        return usage(QStringLiteral("%1 needs a value").arg(option));
    };
    if (command == "run") {
        host::RunOptions options;
        options.formPath = args[2];
        for (int i = 3; i < args.size(); ++i) {
            const QString a = args[i];
            if (a == u"--dump") {
                options.dump = true;
                continue;
            }
            if (a != u"--grab-before" && a != u"--grab" && a != u"--resize" && a != u"--codepage" &&
                a != u"--form")
                return usage(QStringLiteral("unknown option %1 of run").arg(a));
            const auto value = valueOf(args, i);
            if (!value)
                return missing(a);
            if (a == u"--grab-before") {
                options.grabBefore = *value;
            } else if (a == u"--form") {
                options.formName = *value;
            } else if (a == u"--grab") {
                options.grabAfter = *value;
            } else if (a == u"--resize") {
                const auto size = parseSize(*value);
                if (!size)
                    return usage(QStringLiteral("--resize wants WxH in pixels, 1 to 20000: \"%1\"")
                                     .arg(*value));
                options.resizeTo = *size;
            } else {
                const auto codePage = codePageOf(*value);
                if (!codePage)
                    return usage(QStringLiteral("unknown code page %1").arg(*value));
                options.codePage = *codePage;
            }
        }
        return host::runForm(options);
    }
    host::DesignOptions options;
    options.formPath = args[2];
    for (int i = 3; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == u"--sizable" || a == u"--crlf") {
            (a == u"--sizable" ? options.sizable : options.crlf) = true;
            continue;
        }
        if (a != u"--control" && a != u"--add" && a != u"--codepage")
            return usage(QStringLiteral("unknown option %1 of design").arg(a));
        const auto value = valueOf(args, i);
        if (!value)
            return missing(a);
        if (a == u"--control") {
            options.controls.append(*value);
        } else if (a == u"--add") {
            if (!options.add.isEmpty())
                return usage(QStringLiteral("--add is given twice"));
            options.add = *value;
        } else {
            const auto codePage = codePageOf(*value);
            if (!codePage)
                return usage(QStringLiteral("unknown code page %1").arg(*value));
            options.codePage = *codePage;
            options.saveInCodePage = true;
        }
    }
    return host::designForm(options);
}
