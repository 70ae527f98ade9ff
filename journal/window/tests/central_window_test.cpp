#include "journal/central/push.h"
#include "journal/central/tests/central_fixture.h"
#include "journal/window/central_source.h"
#include "journal/window/journal_window.h"

#include <QComboBox>
#include <QLabel>

namespace journal::central::testing {
namespace {

using CentralWindow = CentralFixture;

TEST_F(CentralWindow, ShowsEveryMachinesRecordsAndFiltersByMachine)
{
    makeStore();
    for (const char* host : {"pc-a", "pc-b", "pc-c"}) {
        Store local(dir.filePath(QLatin1String(host)));
        appendRecords(local, 300, QLatin1String(host));
        ASSERT_FALSE(push(local, *technician()).failure);
    }
    JournalWindow window(
        std::make_unique<CentralSource>(sharedServer().technicianSettings(database)));
    EXPECT_FALSE(window.hostBox()->isHidden());
    EXPECT_EQ(window.hostBox()->count(), 4); // "Все" and the three machines
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 900"));
    window.hostBox()->setCurrentIndex(window.hostBox()->findData(QStringLiteral("pc-b")));
    EXPECT_EQ(window.filter().host, QStringLiteral("pc-b"));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 300"));
    // Paged in from the server as the table scrolls, each row pc-b's.
    while (window.model()->canFetchMore({}))
        window.model()->fetchMore({});
    ASSERT_EQ(window.model()->rowCount(), 300);
    for (int row = 0; row < 300; ++row)
        ASSERT_EQ(window.model()->recordAt(row).record.host, QStringLiteral("pc-b")) << row;
    window.portBox()->setCurrentIndex(window.portBox()->findData(QStringLiteral("COM3")));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 75"));
}

TEST_F(CentralWindow, AStoreThatCannotBeReadSaysWhy)
{
    JournalWindow window(
        std::make_unique<CentralSource>(sharedServer().technicianSettings(database)));
    EXPECT_TRUE(window.statusLabel()->text().startsWith(
        QStringLiteral("Не удалось открыть журнал операций.")))
        << window.statusLabel()->text().toStdString();
    EXPECT_EQ(window.model()->rowCount(), 0);
}

TEST_F(CentralWindow, TheLocalJournalOffersNoMachines)
{
    Store local(journalPath());
    appendRecords(local, 3);
    JournalWindow window(journalPath());
    EXPECT_TRUE(window.hostBox()->isHidden());
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 3"));
}

} // namespace
} // namespace journal::central::testing
