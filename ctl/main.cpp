#include "ctl/vendrilctl.h"
#include "translation/run_language.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    translation::installRunLanguage(QStringLiteral("vendrilctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ctl::run(QCoreApplication::arguments().mid(1), out, err);
}
