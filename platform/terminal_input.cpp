#include "platform/terminal_input.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <iterator>
#include <signal.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// A line no one types: reading stops here, so that a stream without line ends cannot fill the
// memory.
constexpr qsizetype kMaxLine = 4096;

#ifdef Q_OS_WIN
HANDLE echoInput = nullptr;
DWORD echoSaved = 0;

// Ctrl+C ends the program in the console's own thread: the echo comes back first.
BOOL WINAPI restoreEchoOnControl(DWORD)
{
    SetConsoleMode(echoInput, echoSaved);
    return FALSE;
}
#else
// What a signal handler puts back: the handler may read no more than this.
termios echoSaved{};

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(kEndingSignals)];

// A signal that ends the program while the echo is off would leave the user's shell blind:
// the echo comes back (tcsetattr may be called from a handler), then the signal does what it
// did before.
void restoreEchoAndRaise(int signal)
{
    ::tcsetattr(STDIN_FILENO, TCSANOW, &echoSaved);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    ::raise(signal);
}
#endif

// Turns the terminal's echo off for its lifetime, when standard input is a terminal, also
// when a signal ends the program meanwhile.
class EchoOff {
public:
    EchoOff()
    {
#ifdef Q_OS_WIN
        echoInput = GetStdHandle(STD_INPUT_HANDLE);
        if (GetConsoleMode(echoInput, &echoSaved)) {
            SetConsoleCtrlHandler(restoreEchoOnControl, TRUE);
            active_ = SetConsoleMode(echoInput, echoSaved & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
            if (!active_)
                SetConsoleCtrlHandler(restoreEchoOnControl, FALSE);
        }
#else
        if (::tcgetattr(STDIN_FILENO, &echoSaved) != 0)
            return;
        struct sigaction action {};
        action.sa_handler = restoreEchoAndRaise;
        ::sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &action, &previousActions[i]);
        termios quiet = echoSaved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        if (!active_)
            restoreHandlers();
#endif
    }
    ~EchoOff()
    {
        if (!active_)
            return;
#ifdef Q_OS_WIN
        SetConsoleMode(echoInput, echoSaved);
        SetConsoleCtrlHandler(restoreEchoOnControl, FALSE);
        std::fputc('\n', stderr);
#else
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &echoSaved);
        restoreHandlers();
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
#ifndef Q_OS_WIN
    static void restoreHandlers()
    {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
#endif

    bool active_ = false;
};

} // namespace

bool standardInputIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return ::isatty(STDIN_FILENO) == 1;
#endif
}

std::optional<QByteArray> readInputLine(bool hidden)
{
    std::optional<EchoOff> echoOff;
    if (hidden && standardInputIsTerminal())
        echoOff.emplace();
    QByteArray line;
    for (;;) {
        const int c = std::fgetc(stdin);
        if (c == EOF)
            return std::nullopt;
        if (c == '\n')
            break;
        if (line.size() < kMaxLine)
            line.append(char(c));
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace platform
