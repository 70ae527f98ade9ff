/*
 * Turns the arguments into a request, then either prints the panel's switches or changes them. A
 * request without changes needs no login and only reads the file. A change first collects all the
 * credentials, then takes the hold on the file, reads it, checks the login, edits the settings in
 * memory, writes them and prints the result. Faults travel up as values holding an exit status and
 * a message, and are printed in one place on each path.
 */
#include "ctl/permissions_command.h"

#include "ctl/exit_status.h"
#include "ctl/parser_fault.h"
#include "ctl/user_text.h"
#include "platform/terminal_input.h"
#include "shell/settings/login_check.h"
#include "shell/settings/settings_hold.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <variant>

namespace ctl {

namespace {

using namespace std::chrono_literals;

// How long a write waits for another vendrilctl to finish its own.
constexpr auto kHoldWait = 2s;

struct Switch {
    const char* name; // on the command line and in the output
    shell::HeaderField field;
    const char* panelName; // the check box of the settings panel
};

// The table's order is the order of the output and of the error words. Requests point at these
// entries, so two mentions of one switch compare equal as pointers.
constexpr std::array<Switch, 3> kSwitches{{
    {"date", shell::DataCheckField, "Изменение даты"},
    {"tariffs", shell::ReadCheckField, "Изменение Тарифов"},
    {"clear", shell::CLRCheckField, "Обнуление"},
}};

// The flag bytes the panel stores for a ticked and a clear box; any byte but 2 reads as on.
constexpr char kOn = 1;
constexpr char kOff = 2;

// The text is only marked for translation here; parse() looks the translation up when help is
// asked for.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "vendrilctl",
    "Usage: vendrilctl permissions [--allow LIST] [--deny LIST] [--change-login]\n"
    "                              [--login NAME] [--password-stdin] [--new-login NAME]\n"
    "                              [--format text|json]\n"
    "Shows the three switches of Vendril's settings panel: date («Изменение даты», needed by\n"
    "set-clock), tariffs («Изменение Тарифов», needed by write-schedule) and clear\n"
    "(«Обнуление», needed by clear). Switching them, or changing the login, takes the panel's\n"
    "login name and password, checked as the panel checks them, and writes the settings file\n"
    "as the panel writes it (creating it as Vendril would when it is missing).\n"
    "\n"
    "Options:\n"
    "  --allow LIST        switch on: a comma-separated list of date, tariffs, clear\n"
    "  --deny LIST         switch off: the same names\n"
    "  --change-login      set a new login name and password after the current ones\n"
    "  --login NAME        the panel's login name (asked on the terminal without it)\n"
    "  --password-stdin    read the password as one line of standard input instead of asking\n"
    "                      for it; with --change-login the new password is the next line\n"
    "  --new-login NAME    the new login name for --change-login (asked without it)\n"
    "  --format text|json  how the switches are printed (default text)\n"
    "  -h, --help          show this text\n"
    "\n"
    "The login lives scrambled in the settings file; a new file holds the login name \"Brovek\"\n"
    "with the password \"817350\": change it with --change-login. While Vendril runs it holds\n"
    "the file, and the switches are changed in its settings panel.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  bad usage or input, no terminal to ask on, or the file could not be written\n"
    "  5  refused: a wrong login name or password, or Vendril holds the settings file\n");

// Once parse() returns it, neither list holds a repeat and no switch is in both. The optionals
// tell an option left out, which is asked for later, from one given with an empty value, which is
// taken as it is.
struct Request {
    QList<const Switch*> allow;
    QList<const Switch*> deny;
    bool changeLogin = false;
    std::optional<QString> login;
    std::optional<QString> newLogin;
    bool passwordStdin = false;
    bool json = false;

    // Decides whether the run writes the file, and so whether it needs the panel's login.
    bool changes() const { return !allow.isEmpty() || !deny.isEmpty() || changeLogin; }
};

// The message carries no program name; whoever prints it puts that in front.
struct Failure {
    int status;
    QString message;
};

QString switchNames()
{
    QStringList names;
    for (const Switch& s : kSwitches)
        names << QLatin1String(s.name);
    return names.join(QStringLiteral(", "));
}

// Returns the fault's text, or nothing on success. Repeated options and comma lists add up:
// "--allow Date,tariffs --allow date" leaves date and tariffs, each once. An empty item, as after
// the comma in "date,", is refused as an unknown switch. On a fault the list may be partly filled,
// and parse() drops the whole request.
std::optional<QString> takeSwitches(const QStringList& values, QList<const Switch*>& into)
{
    for (const QString& value : values) {
        for (const QString& item : value.split(QLatin1Char(','))) {
            const QString name = item.trimmed().toLower();
            const auto found = std::find_if(kSwitches.begin(), kSwitches.end(), [&](const auto& s) {
                return name == QLatin1String(s.name);
            });
            if (found == kSwitches.end())
                return UserText::tr("unknown switch «%1»: the switches are %2")
                    .arg(item.trimmed(), switchNames());
            if (!into.contains(&*found))
                into << &*found;
        }
    }
    return std::nullopt;
}

// Three outcomes: a checked request, a fault, or a plain string, which is the help text meant for
// standard output.
std::variant<Request, Failure, QString> parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Lets "-allow date" mean --allow; by default Qt would read the word as a cluster of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption allow(QStringLiteral("allow"), {}, QStringLiteral("LIST"));
    const QCommandLineOption deny(QStringLiteral("deny"), {}, QStringLiteral("LIST"));
    const QCommandLineOption changeLogin(QStringLiteral("change-login"));
    const QCommandLineOption login(QStringLiteral("login"), {}, QStringLiteral("NAME"));
    const QCommandLineOption newLogin(QStringLiteral("new-login"), {}, QStringLiteral("NAME"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({allow, deny, changeLogin, login, newLogin, passwordStdin, format, help});
    const auto bad = [](const QString& why) { return Failure{BadInput, why}; };
    // Qt skips the first entry as the program's name, so one is put in front or the first real
    // argument would be lost. Unlike process(), parse() reports a fault instead of ending the
    // program.
    if (!parser.parse(QStringList{QStringLiteral("vendrilctl")} + arguments))
        return bad(parserFault(parser));
    // Help comes before the checks of values, so "--help --allow nonsense" still shows it; an
    // unknown option has already failed above.
    if (parser.isSet(help))
        return UserText::tr(kHelp);
    if (!parser.positionalArguments().isEmpty())
        return bad(UserText::tr("unexpected «%1»").arg(parser.positionalArguments().first()));

    Request r;
    if (auto fault = takeSwitches(parser.values(allow), r.allow))
        return bad(*fault);
    if (auto fault = takeSwitches(parser.values(deny), r.deny))
        return bad(*fault);
    // Without this test deny would win silently, as change() applies it after allow.
    for (const Switch* s : r.allow)
        if (r.deny.contains(s))
            return bad(UserText::tr("only one of --allow and --deny can name «%1»")
                           .arg(QLatin1String(s->name)));
    r.changeLogin = parser.isSet(changeLogin);
    if (parser.isSet(login))
        r.login = parser.value(login);
    if (parser.isSet(newLogin)) {
        if (!r.changeLogin)
            return bad(UserText::tr("--new-login goes with --change-login"));
        r.newLogin = parser.value(newLogin);
    }
    r.passwordStdin = parser.isSet(passwordStdin);
    // Left out, the value is empty and counts as text. Letter case does not matter, so "JSON" is
    // accepted.
    const QString shown = parser.value(format).toLower();
    if (!shown.isEmpty() && shown != QLatin1String("text") && shown != QLatin1String("json"))
        return bad(UserText::tr("--format takes text or json, not «%1»").arg(parser.value(format)));
    r.json = shown == QLatin1String("json");
    // A new login name needs no test here: it was accepted only with --change-login, which is
    // itself a change.
    if (!r.changes() && (r.login || r.passwordStdin))
        return bad(UserText::tr("--login and --password-stdin go with --allow, --deny or "
                                "--change-login"));
    return r;
}

QString displayPath(int syst)
{
    return QDir::toNativeSeparators(shell::settingsFilePath(syst));
}

// Without settings each switch prints as off. With them only the byte kOff is off, so a byte of 7
// prints as on. JSON output is an array of one record, with the switches as booleans under their
// command-line names.
void print(QTextStream& out, const std::optional<shell::Settings>& settings, int syst, bool json)
{
    const auto isOn = [&](const Switch& s) { return settings && settings->code(s.field) != kOff; };
    if (json) {
        QJsonObject record{{QStringLiteral("schema"), 1},
                           {QStringLiteral("settings_file"), displayPath(syst)},
                           {QStringLiteral("file_exists"), settings.has_value()}};
        for (const Switch& s : kSwitches)
            record.insert(QLatin1String(s.name), isOn(s));
        out << QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Indented);
        return;
    }
    const QString on = UserText::tr("on");
    const QString off = UserText::tr("off");
    // Pads both words to the longer one, so the panel names line up in any language: with "on" and
    // "off" the width is 3. The negative widths below align to the left.
    const qsizetype width = std::max(on.size(), off.size());
    for (const Switch& s : kSwitches)
        out << QStringLiteral("%1 %2 «%3»\n")
                   .arg(QLatin1String(s.name), -8)
                   .arg(isOn(s) ? on : off, -int(width))
                   .arg(QString::fromUtf8(s.panelName));
    out << UserText::tr("settings file: %1").arg(displayPath(syst)) << '\n';
    if (!settings)
        out << UserText::tr("The file does not exist yet or cannot be read, so every switch "
                            "counts as off.")
            << '\n';
}

// Asks on the terminal, or reads the line standard input holds.
class Asker {
public:
    Asker(const UserInput& input, QTextStream& err) : input_(input), err_(err) {}

    // Without a terminal it fails before reading anything, so a piped password line is never taken
    // for a login name. With piped input the names therefore have to come from options.
    std::variant<QString, Failure> visible(const QString& prompt, const QString& option)
    {
        if (!input_.terminal)
            return Failure{BadInput, UserText::tr("no terminal to ask the %1 on: give %2")
                                         .arg(prompt.toLower(), option)};
        return line(prompt, false);
    }

    // The --password-stdin case goes first because it needs no terminal. It passes an empty
    // prompt, which makes line() print nothing and word an early end of input accordingly.
    std::variant<QString, Failure> secret(const QString& prompt, bool fromStdin)
    {
        if (fromStdin)
            return line({}, false);
        if (!input_.terminal)
            return Failure{BadInput,
                           UserText::tr("no terminal to ask the password on: pipe it in with "
                                        "--password-stdin")};
        return line(prompt, true);
    }

private:
    std::variant<QString, Failure> line(const QString& prompt, bool hidden)
    {
        if (!prompt.isEmpty()) {
            err_ << prompt << ": ";
            // The read below blocks, so the prompt has to be out of the stream's buffer before it.
            err_.flush();
        }
        const auto got = input_.readLine(hidden);
        // Only a read that yields nothing is a fault here; an empty line goes on as an empty
        // string and is judged later.
        if (!got)
            return Failure{BadInput, prompt.isEmpty()
                                         ? UserText::tr("standard input ended before a line")
                                         : UserText::tr("no %1 given").arg(prompt.toLower())};
        return QString::fromUtf8(*got);
    }

    // Both are borrowed and must outlive the Asker, which change() keeps as a local.
    const UserInput& input_;
    QTextStream& err_;
};

// Gives the second half of a "cannot be used: ..." message. Callers rule out None first, so the
// empty result is never shown.
QString faultText(shell::CredentialFault fault)
{
    switch (fault) {
    case shell::CredentialFault::Empty:
        return UserText::tr("it is empty");
    case shell::CredentialFault::TooLong:
        return UserText::tr("it is longer than %1 characters").arg(shell::kMaxCredentialLength);
    case shell::CredentialFault::NotPrintable:
        return UserText::tr("it may hold only printable ASCII characters (letters, digits, "
                            "punctuation and spaces)");
    case shell::CredentialFault::None:
        break;
    }
    return {};
}

// The replacement is the new name, then the new password. It is set only for --change-login, after
// both have passed their checks.
struct Credentials {
    QString login;
    QString password;
    std::optional<std::pair<QString, QString>> replacement;
};

// The order of questions is also the order of piped lines: with --password-stdin the first line is
// the current password and the second the new one. New credentials are checked here, before the
// settings file is opened, so an unusable one ends the run early.
std::variant<Credentials, Failure> askCredentials(const Request& r, Asker& ask)
{
    Credentials c;
    auto login = r.login ? std::variant<QString, Failure>(*r.login)
                         : ask.visible(UserText::tr("Login"), QStringLiteral("--login NAME"));
    if (auto* f = std::get_if<Failure>(&login))
        return *f;
    c.login = std::get<QString>(login);
    auto password = ask.secret(UserText::tr("Password"), r.passwordStdin);
    if (auto* f = std::get_if<Failure>(&password))
        return *f;
    c.password = std::get<QString>(password);
    if (!r.changeLogin)
        return c;

    auto newLogin =
        r.newLogin ? std::variant<QString, Failure>(*r.newLogin)
                   : ask.visible(UserText::tr("New login"), QStringLiteral("--new-login NAME"));
    if (auto* f = std::get_if<Failure>(&newLogin))
        return *f;
    const QString name = std::get<QString>(newLogin);
    if (const auto fault = shell::credentialFault(name); fault != shell::CredentialFault::None)
        return Failure{BadInput,
                       UserText::tr("the new login name cannot be used: %1").arg(faultText(fault))};
    auto newPassword = ask.secret(UserText::tr("New password"), r.passwordStdin);
    if (auto* f = std::get_if<Failure>(&newPassword))
        return *f;
    const QString secret = std::get<QString>(newPassword);
    if (const auto fault = shell::credentialFault(secret); fault != shell::CredentialFault::None)
        return Failure{BadInput,
                       UserText::tr("the new password cannot be used: %1").arg(faultText(fault))};
    // A slip at a hidden prompt cannot be seen, so the password is asked twice. Piped input is
    // not, or it would need a third line.
    if (!r.passwordStdin) {
        auto again = ask.secret(UserText::tr("New password again"), false);
        if (auto* f = std::get_if<Failure>(&again))
            return *f;
        if (std::get<QString>(again) != secret)
            return Failure{BadInput, UserText::tr("the two new passwords differ")};
    }
    c.replacement = std::make_pair(name, secret);
    return c;
}

// Input is gathered before the hold is taken, so a user slow to type does not keep the file from
// others. Every failure returns before or at the write, and the edits until then are in memory
// only.
int change(const Request& r, const UserInput& input, shell::RandomSource& random, QTextStream& out,
           QTextStream& err)
{
    const auto fail = [&err](const Failure& f) {
        err << "vendrilctl: " << f.message << '\n';
        return f.status;
    };
    Asker ask(input, err);
    auto asked = askCredentials(r, ask);
    if (auto* f = std::get_if<Failure>(&asked))
        return fail(*f);
    const Credentials& c = std::get<Credentials>(asked);

    const int syst = shell::settingsLayout();
    if (const QString refusal = shell::settingsFileRefusal(syst); !refusal.isEmpty())
        return fail({BadInput, UserText::tr("%1; nothing was changed").arg(refusal)});
    // Stays in scope until the function returns, so reading, checking and writing all happen under
    // one hold.
    shell::SettingsHold hold(syst);
    if (!hold.take(kHoldWait)) {
        const QString who = hold.holder();
        return fail(
            {NotPermitted, UserText::tr("Vendril holds the settings file %1%2 while it runs, and "
                                        "would overwrite a change made now; switch them in its "
                                        "settings panel, or leave Vendril and run this again")
                               .arg(displayPath(syst),
                                    who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who))});
    }

    // Keys of this run, as the program draws them at its start. A missing file holds what the
    // program would create, and is written as the program's first rewrite of it would be.
    shell::Scrambler scrambler;
    shell::drawKeys(scrambler, random);
    const auto existing = shell::readExistingSettings(syst, scrambler);
    // The reader gives nothing both for a missing file and for an unreadable one. A missing file
    // goes on with the defaults; an unreadable one stops here, since writing the defaults would
    // replace its contents.
    if (!existing && QFileInfo::exists(shell::settingsFilePath(syst)))
        return fail({BadInput, UserText::tr("the settings file %1 cannot be read; nothing was "
                                            "changed")
                                   .arg(displayPath(syst))});
    shell::Settings settings = existing ? *existing : shell::parseSettings({}, scrambler);
    // Has to precede the edits below: the replacement overwrites the name and password that the
    // current ones are compared with. For a missing file these are the defaults' own.
    if (shell::checkLogin(settings, c.login, c.password) != shell::LoginResult::Accepted)
        return fail({NotPermitted, UserText::tr("the login name or the password is wrong; "
                                                "nothing was changed")});

    // The field is the index of the switch's flag byte in the header. As no switch is in both
    // lists, the order of the two loops does not matter.
    for (const Switch* s : r.allow)
        settings.SettingsHeader[s->field] = kOn;
    for (const Switch* s : r.deny)
        settings.SettingsHeader[s->field] = kOff;
    if (c.replacement) {
        // Characters outside Latin-1 would be lost here, but askCredentials() has already turned
        // away names and passwords that are not printable ASCII.
        settings.UserName = c.replacement->first.toLatin1();
        settings.Password = c.replacement->second.toLatin1();
    }
    if (!shell::writeSettings(syst, settings, scrambler))
        return fail({BadInput, UserText::tr("the settings file %1 could not be written; it is "
                                            "left as it was")
                                   .arg(displayPath(syst))});
    // Left out for JSON, where an extra line would break the document.
    if (c.replacement && !r.json)
        out << UserText::tr("login changed") << '\n';
    // Prints the settings just written from memory, without reading the file again.
    print(out, settings, syst, r.json);
    return Done;
}

} // namespace

// Whether there is a terminal is found out once, here; each call of readLine reads anew.
UserInput standardUserInput()
{
    return {platform::standardInputIsTerminal(),
            [](bool hidden) { return platform::readInputLine(hidden); }};
}

// Help goes to out with status 0. Bad arguments go to err with a hint at the usage, which failures
// inside change() do not get.
int runPermissions(const QStringList& arguments, const UserInput& input,
                   shell::RandomSource& random, QTextStream& out, QTextStream& err)
{
    auto parsed = parse(arguments);
    if (auto* text = std::get_if<QString>(&parsed)) {
        out << *text;
        return Done;
    }
    if (auto* f = std::get_if<Failure>(&parsed)) {
        err << "vendrilctl permissions: " << f->message << '\n'
            << UserText::tr("Run \"%1\" for usage.")
                   .arg(QStringLiteral("vendrilctl permissions --help"))
            << '\n';
        return f->status;
    }
    const Request& r = std::get<Request>(parsed);
    if (r.changes())
        return change(r, input, random, out, err);
    const int syst = shell::settingsLayout();
    shell::Scrambler scrambler;
    // The result is passed on as it is, not replaced by defaults as in change(), so a missing file
    // shows as such with its switches off.
    print(out, shell::readExistingSettings(syst, scrambler), syst, r.json);
    return Done;
}

QString permissionsSummary()
{
    // The syntax line is the same in every language; only the description is translated.
    return QStringLiteral("  permissions [--allow LIST] [--deny LIST] [--change-login]\n") +
           UserText::tr("      Show the settings panel's switches date, tariffs and clear; with "
                        "the panel's\n"
                        "      login, switch them or change the login.\n");
}

} // namespace ctl
