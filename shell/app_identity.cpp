#include "app_identity.h"

#include <QApplication>
#include <QIcon>

#include <array>

namespace shell {

namespace {

QIcon builtInIcon()
{
    QIcon icon;
    for (const int size : std::array{16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/shell/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

void setApplicationIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("vendril"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vendril"), builtInIcon()));
}

} // namespace shell
