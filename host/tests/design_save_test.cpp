// The design command end to end in this process: the demo form's first Anchorel on the page in
// the frame, the frame answered as a user answers it, and the file on disk afterwards.
#include "temporary_registry.h"

#include "host/commands.h"
#include "host/property_frame.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace host;
using namespace host::testing;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `user` on the frame once it shows, then presses its OK.
void answerTheFrame(std::function<void(PropertyFrame&)> user)
{
    QTimer::singleShot(10, [user] {
        auto* frame = dynamic_cast<PropertyFrame*>(QApplication::activeModalWidget());
        if (!frame) {
            answerTheFrame(user);
            return;
        }
        user(*frame);
        frame->okButton()->click();
    });
}

class DesignSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(registry_.registerLibrary());
        path_ = dir_.filePath("anchors.frm");
        ASSERT_TRUE(QFile::copy(DEMO_FORM, path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        original_ = contents(path_);
        ASSERT_FALSE(original_.isEmpty());
    }

    TemporaryRegistry registry_;
    QTemporaryDir dir_;
    QString path_;
    QByteArray original_;
};

// OK applies, and the page writes all five properties whether they changed or not.
TEST_F(DesignSave, OkWithoutAnEditLeavesTheFileAsItWas)
{
    answerTheFrame([](PropertyFrame&) {});
    ASSERT_EQ(designForm({path_, {}}), 0);
    EXPECT_EQ(contents(path_).toStdString(), original_.toStdString());
}

TEST_F(DesignSave, AnEditChangesItsOwnLineAndKeepsEveryOtherLine)
{
    answerTheFrame([](PropertyFrame& frame) {
        // Line 0, LeftOnly, of Anchorel1: BoundTop "FTFFFTTF" becomes "TTFFFTTF".
        frame.pageArea()->findChild<QCheckBox*>("ChTop")->click();
    });
    ASSERT_EQ(designForm({path_, {"Anchorel1"}}), 0);

    const QList<QByteArray> before = original_.split('\n');
    const QList<QByteArray> after = contents(path_).split('\n');
    ASSERT_EQ(after.size(), before.size());
    QList<QByteArray> changed;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            changed.append(after[i]);
    }
    EXPECT_EQ(changed, QList<QByteArray>{"      BoundTop = \"TTFFFTTF\""});
}

} // namespace
