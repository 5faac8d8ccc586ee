/*
 * Drives the list of receipts with money still owed against a test book filled with receipts, and
 * checks what the list shows, totals, exports and hands on. The fixture saves the receipts and
 * keeps their ids, so a test compares the ids on screen, in view order, with those it expects. One
 * test narrows the list by date range, class tree and search; the other follows one debt from the
 * list through three collections until it is gone.
 */
#include "books.h"
#include "fees/forms/owe_list_form.h"
#include "fees/forms/owe_return_form.h"
#include "fees/rules/money_moves.h"
#include "framework/buttons.h"
#include "framework/class_tree.h"
#include "framework/grid/xp_grid.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class OweListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app().screens = &fees.book.screens;
        ChildType big{2, 0, u"大班"_s};
        ASSERT_TRUE(app().childType.append(big).ok());
        ASSERT_TRUE(app().childType.writeBackRow(2).ok());
        first = fees.addChild(u"王梓涵"_s);
        second = fees.addChild(u"李思琪"_s);
        // Initials are stored for this child alone, in capitals, and class 2 matches the tree key
        // "_2" chosen later.
        app().child.modify(second, [](Child& c) {
            c.childPinYin = u"LSQ"_s;
            c.childTypeId = 2;
        });
        ASSERT_TRUE(app().child.writeBackRow(second).ok());
        noClass = fees.addChild(u"张无班"_s);
        // The last argument is the amount left owing: of 1200, 900 is received. Left out, as for
        // the next receipt, nothing is owed.
        owing = save(fees.draft(first, {{1, 1}}, 300));
        paid = save(fees.draft(first, {{3, 1}}));
        other = save(fees.draft(second, {{1, 1}}, 1200));
        save(fees.draft(noClass, {{1, 1}}, 100));
        // Moved to class 9, which is not added here, only once the receipt exists. Its id is not
        // kept, since an extra entry in any expected list would reveal it.
        app().child.modify(noClass, [](Child& c) { c.childTypeId = 9; });
        ReceiptDraft old = fees.draft(second, {{3, 1}}, 50);
        old.date = DateTime::fromParts(2026, 11, 30, 0, 0);
        early = save(old);
    }
    Id save(const ReceiptDraft& d) {
        auto out = saveReceipt(app(), d);
        EXPECT_TRUE(out.saved);
        return out.saved ? out.saved->transId : 0;
    }
    // Goes through slotAt because the grid may hide rows: a view position is not an index into
    // rows().
    std::vector<Id> listed(const OweListForm& form) {
        std::vector<Id> ids;
        for (int i = 0; i < form.grid->shownCount(); ++i)
            ids.push_back(form.rows()[size_t(form.grid->slotAt(i))].transId);
        return ids;
    }
    void click(OweListForm& form, int viewRow) {
        QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {},
                          form.grid->visualRect(form.grid->model()->index(viewRow, 1)).center());
    }
    AppContext& app() { return fees.app(); }
    test::FeeBook fees;
    // Parent of the forms. They are locals of the tests, so they go before the owner, which would
    // otherwise delete them a second time.
    QWidget owner;
    int first = 0, second = 0, noClass = 0;
    Id owing = 0, paid = 0, other = 0, early = 0;
};

TEST_F(OweListTest, ListsTheRangesReceiptsThatStillOwe) {
    OweListForm form(app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    // Today first; no paid receipt, none of a child without a class, none before the range.
    EXPECT_EQ(listed(form), (std::vector<Id>{owing, other}));
    // 900 from the first receipt plus 0 from the second, whose 1200 is wholly owed.
    EXPECT_EQ(form.grid->totalText(5), u"900.00"_s);  // 已收款 only
    EXPECT_EQ(form.grid->totalText(4), QString());
    EXPECT_EQ(form.grid->totalText(6), QString());
    const OweRow& r = form.rows()[0];
    EXPECT_EQ(r.transSum, Money::fromInt(1200));
    EXPECT_EQ(r.transreceive, Money::fromInt(900));
    EXPECT_EQ(r.transArrears, Money::fromInt(300));
    EXPECT_EQ(r.childTypeName, u"小班"_s);

    form.reportDate->chooseRange(u"显示所有"_s);
    EXPECT_EQ(listed(form), (std::vector<Id>{owing, other, early}));

    // The tree and the search each replace the other's narrowing.
    form.tree->choose(u"_2"_s);
    EXPECT_EQ(listed(form), (std::vector<Id>{other, early}));
    EXPECT_EQ(form.grid->totalText(5), u"150.00"_s);
    // The export proposes the list's name.
    const QString path = fees.book.folder() + u"/收费欠费流水帐.xls"_s;
    // The answer and the expected message must be in place before the click, as the export runs
    // inside it.
    fees.book.files.answer(path);
    fees.book.messages.expect(path);
    form.excel->click();
    EXPECT_EQ(fees.book.files.proposed.at(0), u"收费欠费流水帐.xls"_s);
    EXPECT_TRUE(QFile::exists(path));
    QTest::keyClicks(form.search, u"wzh"_s);
    EXPECT_TRUE(listed(form).empty());  // 王梓涵 has no initials stored
    form.search->clear();
    // Lower case finds the stored "LSQ"; the extra "x" below makes it "lsqx", which matches
    // nothing.
    QTest::keyClicks(form.search, u"lsq"_s);
    EXPECT_EQ(listed(form), (std::vector<Id>{other, early}));
    QTest::keyClicks(form.search, u"x"_s);
    EXPECT_TRUE(listed(form).empty());
    form.search->clear();
    QTest::keyClicks(form.search, u"SF20261229001"_s);
    EXPECT_EQ(listed(form), (std::vector<Id>{owing}));
    // The receipt number is still in the search box, yet all three come back, the early one too
    // because the range still shows everything.
    form.tree->choose(u"_0"_s);
    EXPECT_EQ(listed(form).size(), 3u);
}

TEST_F(OweListTest, CollectingFromTheListAndTheHistoryOfAReceipt) {
    OweListForm form(app(), &owner);
    ASSERT_TRUE(form.init());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.grid->setCurrentSlot(0);
    form.collect->click();
    ASSERT_FALSE(fees.book.screens.opened.empty());
    // Both forms below get these same arguments, so the second is still told 300.00 although 200
    // is left by then.
    const auto& [name, args] = fees.book.screens.opened.back();
    EXPECT_EQ(name, u"owereturn"_s);
    EXPECT_EQ(args.value(0).toString(), u"王梓涵"_s);
    EXPECT_EQ(args.value(1).toLongLong(), owing);
    EXPECT_EQ(args.value(2).toString(), u"300.00"_s);

    // Two collections without a refresh in between: the second starts where the first left off.
    for (const char16_t* amount : {u"100", u"120.5"}) {
        OweReturnForm collect(app(), &owner, args);
        ASSERT_TRUE(collect.init());
        collect.payment->clear();
        QTest::keyClicks(collect.payment, QString::fromUtf16(amount));
        fees.book.messages.expect(u"数据保存成功！"_s);
        collect.save->click();
    }
    // Saving a collection does not fill the history; a click on the row does.
    EXPECT_TRUE(form.historyRows().empty());
    click(form, 0);
    ASSERT_EQ(form.historyRows().size(), 2u);
    // 300 - 100 = 200, then 200 - 120.5 = 79.5: price1 is the debt before a collection, price3 the
    // debt after it.
    EXPECT_EQ(form.historyRows()[1].price1, form.historyRows()[0].price3);
    EXPECT_EQ(form.historyRows()[1].price3, *Money::parse(u"79.5"));
    EXPECT_EQ(form.history->shownCount(), 2);
    // The list shows the new arrears at the next refresh; the history stays until the next click.
    EXPECT_EQ(form.rows()[0].transArrears, Money::fromInt(300));
    form.refButton->click();
    EXPECT_EQ(form.rows()[0].transArrears, *Money::parse(u"79.5"));
    EXPECT_EQ(form.historyRows().size(), 2u);
    // The other receipt has had no collections, so its history is empty.
    click(form, 1);
    EXPECT_TRUE(form.historyRows().empty());

    // Paid in full, the receipt leaves the list.
    OweReturnForm rest(app(), &owner, {u"王梓涵"_s, qint64(owing), u"79.50"_s});
    ASSERT_TRUE(rest.init());
    rest.payment->clear();
    QTest::keyClicks(rest.payment, u"79.5"_s);
    fees.book.messages.expect(u"数据保存成功！"_s);
    rest.save->click();
    form.refButton->click();
    EXPECT_EQ(listed(form), (std::vector<Id>{other}));
    fees.expectBooksAddUp();

    // Nothing current: the button does nothing.
    form.search->setText(u"无此人"_s);
    // setText does not emit textEdited, so the signal is sent by hand to make the search run.
    emit form.search->textEdited(form.search->text());
    const size_t opened = fees.book.screens.opened.size();
    form.collect->click();
    EXPECT_EQ(fees.book.screens.opened.size(), opened);
}

}  // namespace
