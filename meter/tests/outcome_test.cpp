/*
 * Fixes the text name of each listed outcome in both directions and the outcome that each link
 * fault turns into. The names are compared literally, so a renamed code fails here before it can
 * make stored names unreadable.
 */
#include "meter/outcome.h"

#include <gtest/gtest.h>

namespace {

using meter::Outcome;

// Scripts and stored journals hold these names: each must read back as the outcome it names.
TEST(OutcomeCodes, EveryOutcomeHasADistinctNameThatReadsBack)
{
    // Kept by hand: a new outcome is covered only once it has a row here.
    const std::vector<std::pair<Outcome, const char*>> expected = {
        {Outcome::Ok, "ok"},
        {Outcome::PortNotOpened, "port-not-opened"},
        {Outcome::PortBusy, "port-busy"},
        {Outcome::NotSent, "not-sent"},
        {Outcome::NoReply, "no-reply"},
        {Outcome::ShortReply, "short-reply"},
        {Outcome::DeviceGone, "device-gone"},
        {Outcome::VerifyDifference, "verify-difference"},
        {Outcome::NotVerifiable, "not-verifiable"},
        {Outcome::Refused, "refused"},
        {Outcome::BadInput, "bad-input"},
        {Outcome::Pending, "pending"},
        {Outcome::JournalUnavailable, "journal-unavailable"},
        {Outcome::Skipped, "skipped"},
    };
    for (const auto& [outcome, code] : expected) {
        EXPECT_EQ(meter::outcomeCode(outcome), QString::fromLatin1(code));
        EXPECT_EQ(meter::outcomeFromCode(QString::fromLatin1(code)), outcome) << code;
    }
    // Names must match exactly, including case; an unknown or null text yields no outcome instead
    // of a default one.
    EXPECT_FALSE(meter::outcomeFromCode(QStringLiteral("No-Reply")));
    EXPECT_FALSE(meter::outcomeFromCode(QString()));
}

TEST(OutcomeCodes, LinkFaultsMapToTheirOwnOutcome)
{
    // A busy port stays distinct from one that did not open, and a short reply from none at all.
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::PortNotOpened), Outcome::PortNotOpened);
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::PortBusy), Outcome::PortBusy);
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::NotSent), Outcome::NotSent);
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::NoReply), Outcome::NoReply);
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::ShortReply), Outcome::ShortReply);
    EXPECT_EQ(meter::outcomeOf(meter::LinkFault::DeviceGone), Outcome::DeviceGone);
}

} // namespace
