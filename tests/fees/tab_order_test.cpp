#include "books.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_item_edit_form.h"
#include "fees/forms/charge_new_form.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// The widgets that Tab visits from the one with the focus as the form opens, by object name (a button by
// its caption), until the focus comes back to it. A date box is named once, though Tab walks its parts.
QStringList tabChain(QWidget* form) {
    QStringList chain;
    QWidget* start = QApplication::focusWidget();
    if (!start) return chain;
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
    };
    chain << name(start);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || !form->isAncestorOf(now)) break;
        if (name(now) != chain.back()) chain << name(now);
    }
    return chain;
}

struct Case {
    const char* screen;
    std::function<XpForm*(AppContext&, QWidget*)> make;
    QStringList chain;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.screen;
}

class TabOrder : public ::testing::TestWithParam<Case> {};

TEST_P(TabOrder, FollowsTheWayTheFormIsFilledIn) {
    test::FeeBook fees;
    fees.app().screens = &fees.book.screens;
    fees.addChild(u"王梓涵"_s);
    QWidget owner;
    std::unique_ptr<XpForm> form(GetParam().make(fees.app(), &owner));
    ASSERT_TRUE(form->init());
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(tabChain(form.get()).join(u' '), GetParam().chain.join(u' '));
}

template <class Form>
std::function<XpForm*(AppContext&, QWidget*)> maker(QVariantList args = {}) {
    return [args](AppContext& app, QWidget* owner) { return new Form(app, owner, args); };
}

INSTANTIATE_TEST_SUITE_P(
    ChargingForms, TabOrder,
    ::testing::Values(
        // A line is entered price, quantity, amount, then its memo, though the memo stands above them.
        Case{"charge2", maker<Charge2Form>(),
             QString(
                 u"PinYin ChildId SelectChild chargelevel TransMemo SelectChargeItem chargePrice chargeCount "
                 u"Count ListMemo Add Delete Xpgrid1 Arrears TransArrears Save1 Printer new TransCode "
                 u"TransDate "
                 u"TransMode TransHandle"_s)
                 .split(u' ')},
        // From the child straight into the list, whose Enter fills the entry beside it.
        Case{
            "charge", maker<ChargeForm>(),
            QString(
                u"PinYin ChildId Xpgrid1 chargeCount chargePrice Count ListMemo Add SelectChild chargelevel "
                u"Arrears TransArrears Save1 Printer new TransCode TransDate TransMode TransHandle TransMemo"_s)
                .split(u' ')},
        Case{"chargenew", maker<ChargeNewForm>(),
             QString(u"ChildName ChildType chargelevel Xpgrid1 chargeCount chargePrice Count ListMemo Add1 "
                     u"Arrears "
                     u"TransArrears Save1 Printer new TransCode TransDate TransMode TransHandle TransMemo"_s)
                 .split(u' ')},
        Case{
            "chargeitemedit", maker<ChargeItemEditForm>({1, 1}),
            QString(
                u"chargeLevelId chargeInvalid chargeName chargeUnit chargeMoney chargeMemo 完成(O) 放弃(C)"_s)
                .split(u' ')}),
    [](const auto& param) { return std::string(param.param.screen); });

}  // namespace
