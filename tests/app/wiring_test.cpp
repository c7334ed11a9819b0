// The redirections: every redirected control runs its target's handler.
#include <QRadioButton>

#include "program_fixture.h"
#include "tests/support/case_name.h"
#include "text/codepage.h"

namespace quorrin::test {
namespace {

// One redirection: the case's name for the test, the control acted on, and the control whose
// handler must run.
struct RedirectCase {
  const char* name;
  const char* source;
  const char* target;
};

// Fee boxes feed the 购置税 handler, premium boxes the 三责险 handler, the 50 and 20 buttons the 10
// button, and 商险 the 必要 handler.
constexpr RedirectCase kRedirections[] = {
    {"plateFee", "编辑框_上牌费", "编辑框_购置税"},
    {"vehicleTax", "编辑框_车船税", "编辑框_购置税"},
    {"compulsory", "编辑框_交强险", "编辑框_购置税"},
    {"damage", "编辑框_车损险", "编辑框_三责险"},
    {"theft", "编辑框_盗抢险", "编辑框_三责险"},
    {"excess", "编辑框_免赔险", "编辑框_三责险"},
    {"noFault", "编辑框_无过险", "编辑框_三责险"},
    {"other", "编辑框_其他险", "编辑框_三责险"},
    {"cover50", "单选框_50", "单选框_10"},
    {"cover20", "单选框_20", "单选框_10"},
    {"commercialSum", "编辑框_商险", "编辑框_必要"},
};

class RedirectionTest : public ProgramTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RedirectionTest, TheSourceRunsTheHandlerOfItsTarget) {
  const RedirectCase& c = GetParam();
  Control& source = *window().controlNamed(c.source);
  Control& target = *window().controlNamed(c.target);
  showPage(1);
  // A radio target listens for clicks, so the source gets a real mouse click; any other target
  // listens for text changes, so "7" is typed into the source.
  if (auto* radio = dynamic_cast<RadioButton*>(&target)) {
    attachHandler(*radio, Event::clicked, countRun<0>);
    QTest::mouseClick(static_cast<QRadioButton*>(widgetOf(source)), Qt::LeftButton);
  } else {
    attachHandler(target, Event::textChanged, countRun<0>);
    typeInto(c.source, "7");
  }
  // Exactly one run: the redirection must fire the target's handler once, neither skipped nor
  // doubled.
  EXPECT_EQ(handlerRuns[0], 1);
}

INSTANTIATE_TEST_SUITE_P(Wiring, RedirectionTest, ::testing::ValuesIn(kRedirections),
                         quorrin::test::caseName);

using WiringTest = ProgramTest;

TEST_F(WiringTest, EditingAFeeOrPremiumRecomputesTheSumsAndTheTotal) {
  showPage(1);
  typeInto("编辑框_车船税", "300");
  // Only 300 shows, so the other parts of the mandatory sum count as nothing while their boxes are
  // empty.
  EXPECT_EQ(window().编辑框_必要.content(), "300");
  typeInto("编辑框_其他险", "200");
  EXPECT_EQ(window().编辑框_商险.content(), "200");
  EXPECT_NE(window().编辑框_落地价.content(), "");
}

}  // namespace
}  // namespace quorrin::test
