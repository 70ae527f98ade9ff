// formhost as a user runs it: register the built library, run the demo form offscreen,
// resize the window, and compare every widget with the anchor table.
#include "host/form_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class Formhost : public ::testing::Test {
protected:
    Outcome run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(FORMHOST, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QTemporaryDir data_;
};

// The dump's pixel rectangles by control name.
QHash<QString, QRect> pixelRects(const QString& dump)
{
    QHash<QString, QRect> rects;
    for (const QString& line : dump.split(u'\n')) {
        const QStringList f = line.split(u' ');
        if (f.size() >= 7 && f[0] == u"control" && f[2] == u"px")
            rects.insert(f[1], QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()));
    }
    return rects;
}

bool flag(const QString& flags, int n)
{
    return n < flags.size() && flags[n] == u'T';
}

QString bagText(const host::FormControl& a, const char* name)
{
    for (const auto& e : a.bag) {
        if (e.name == QLatin1String(name))
            return std::get<QString>(e.value);
    }
    return {};
}

TEST_F(Formhost, DemoFormFollowsTheWindowEdgesAfterAResize)
{
    const Outcome reg = run({"register", TENBRACE_LIBRARY});
    ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
    EXPECT_TRUE(reg.out.contains("DllRegisterServer in") && reg.out.contains("succeeded."));

    // The demo is 480 x 360 pixels; grow it by 120 x 90 pixels (1800 x 1350 twips).
    const Outcome r = run({"run", DEMO_FORM, "--resize", "600x450", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QHash<QString, QRect> got = pixelRects(r.out);

    QFile file(DEMO_FORM);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const host::FormReadResult demo = host::readFormFile(file.readAll());
    ASSERT_TRUE(demo.ok);

    // Growth of each container: the form by the window's growth, a picture box by what the
    // form's pass made of it. Every other control: the table applied to its designed place.
    QHash<QString, QSize> growth{{QString(), QSize(1800, 1350)}};
    QHash<QString, QRect> expected;
    int checked = 0;
    const auto controls = host::allControls(demo.form);
    for (const host::FormControl* c : controls)
        expected.insert(c->name, QRect(c->left, c->top, c->width, c->height));
    // The form's Anchorels first: they size the picture boxes the others lay out.
    std::vector<const host::FormControl*> anchorels;
    for (const host::FormControl* c : controls) {
        if (c->kind == host::ControlKind::Anchorel)
            anchorels.insert(c->bindTo.isEmpty() ? anchorels.begin() : anchorels.end(), c);
    }
    for (const host::FormControl* a : anchorels) {
        const QSize d = growth.value(a->bindTo);
        const QStringList names = bagText(*a, "BoundControls").split(u';');
        for (int n = 0; n + 1 < names.size(); ++n) {
            QRect& e = expected[names[n]];
            if (flag(bagText(*a, "BoundRight"), n)) {
                if (flag(bagText(*a, "BoundLeft"), n))
                    e.setWidth(qMax(0, e.width() + d.width()));
                else
                    e.moveLeft(e.left() + d.width());
            }
            if (flag(bagText(*a, "BoundBottom"), n)) {
                if (flag(bagText(*a, "BoundTop"), n))
                    e.setHeight(qMax(0, e.height() + d.height()));
                else
                    e.moveTop(e.top() + d.height());
            }
            const host::FormControl* bound = nullptr;
            for (const host::FormControl* c : controls)
                bound = c->name == names[n] ? c : bound;
            ASSERT_TRUE(bound) << names[n].toStdString();
            growth.insert(names[n], QSize(e.width() - bound->width, e.height() - bound->height));
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.key().startsWith("Anchorel"))
            continue;
        const QRect t = it.value();
        const QRect px(qRound(t.left() / 15.0), qRound(t.top() / 15.0), qRound(t.width() / 15.0),
                       qRound(t.height() / 15.0));
        EXPECT_EQ(got.value(it.key()), px) << it.key().toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 12) << "every control of the demo is compared";
    // Spot checks against the table in twips: the right-only button moved by the growth.
    EXPECT_EQ(got.value("RightOnly").left(), (5880 + 1800) / 15);
    EXPECT_EQ(got.value("StretchH").width(), (4200 + 1800) / 15);
    EXPECT_EQ(got.value("LeftOnly"), QRect(8, 8, 89, 25));
}

TEST_F(Formhost, UnregisteredOrMissingLibraryGivesAClearMessage)
{
    Outcome r = run({"run", DEMO_FORM, "--dump"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("\"Tenbrace.Anchorel\" is not registered")) << r.err.toStdString();

    r = run({"register", data_.filePath("missing.so")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("failed to load")) << r.err.toStdString();

    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    r = run({"unregister", TENBRACE_LIBRARY});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("DllUnregisterServer in"));
    r = run({"run", DEMO_FORM, "--dump"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("not registered")) << r.err.toStdString();
}

TEST_F(Formhost, ADamagedFormFileIsReportedWithItsLine)
{
    const QString path = data_.filePath("bad.frm");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Begin Form F\nBegin Frame X\nEnd\nEnd\n");
    f.close();
    const Outcome r = run({"run", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line 2: unknown control kind")) << r.err.toStdString();
}

} // namespace
