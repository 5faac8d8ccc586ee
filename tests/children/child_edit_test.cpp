/*
 * Drives the child editor through its fields and buttons against a small test database, then reads
 * the stored rows back. SetUp prepares one class, a child who has left with two guardians, and a
 * graduate. Each form is opened with two numbers: the first is 1 to add and 2 to edit, and when
 * editing the second is the child's id. Expected messages and file choices are queued before the
 * action that uses them. One test calls checkChildEntry directly, without a form.
 */
#include "children/forms/child_edit_form.h"
#include "children/rules/child_save.h"
#include "framework/buttons.h"
#include "framework/continuous_add.h"
#include "framework/grid/xp_grid.h"
#include "framework/photo_box.h"
#include "framework/text_boxes.h"
#include "support/form_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

class ChildEditTest : public test::FormTest {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        book.sql(u"DELETE FROM ChildType"_s);
        book.sql(u"INSERT INTO ChildType VALUES (1, 0, '大班')"_s);
        book.sql(
            u"INSERT INTO Child (ChildId, ChildName, ChildPinYin, ChildTypeId, childChargeLevelId, "
            u"ChildStatus, "
            u"Prepayment) VALUES (1, '张三', 'ZS', 1, 1, '离园', 50000), (2, '李四', 'LS', 1, 1, '毕业', 0)"_s);
        book.sql(
            u"INSERT INTO Parents (ParentsId, ChildId, ParentsName) VALUES (1, 1, '张父'), (2, 1, '张母')"_s);
        // Sets the id counters to the highest ids inserted by hand, so the next saved child gets
        // id 3, as the tests expect.
        ASSERT_TRUE(book.app().store.writeValue(u"child"_s, u"2"_s).ok());
        ASSERT_TRUE(book.app().store.writeValue(u"Parents"_s, u"2"_s).ok());
        // The rows were written by plain SQL, so the tables are filled from the database before a
        // form works with them.
        for (TableBase* t : book.app().tables()) ASSERT_TRUE(t->fill().ok());
    }
    std::unique_ptr<ChildEditForm> open(QVariantList args) { return openForm<ChildEditForm>(args); }
    // The caption must name a text box, since the cast is unchecked. The whole text arrives as one
    // key event with key code 0, sent straight to the box, so typing needs neither focus nor a
    // visible window.
    void type(ChildEditForm& f, const QString& caption, const QString& text) {
        auto* box = static_cast<XpTextBox*>(f.field(caption));
        box->clear();
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);  // as an input method delivers it
        QApplication::sendEvent(box, &typed);
    }
};

}  // namespace

TEST_F(ChildEditTest, TheChecksOfSaveInTheirOrder) {
    Child c;
    // Two rows break more than one rule, which is what fixes the order. In the second, student
    // number, class and charge level are all missing and the number is named first; in the third,
    // class and level are missing and the class is named. The last three show the length rule for
    // childKey: 16 characters are refused, 15 are accepted, and an empty one is allowed.
    const struct {
        QString name, sid;
        int cls, level;
        QString key;
        bool sidRequired;
        QString message;
    } cases[] = {
        {u" "_s, QString(), 1, 1, QString(), false, u"请输入宝宝姓名！"_s},
        {u"甲"_s, u" "_s, 0, 0, QString(), true, u"学号不得为空！"_s},
        {u"甲"_s, QString(), 0, 0, QString(), false, u"请选择所在班级！"_s},
        {u"甲"_s, QString(), 1, 0, QString(), false, u"请选择所使用的收费标准！"_s},
        {u"甲"_s, QString(), 1, 1, u"1234567890123456"_s, false, u"身份证号长度不正确！"_s},
        {u"甲"_s, QString(), 1, 1, u"123456789012345"_s, false, QString()},
        {u"甲"_s, QString(), 1, 1, QString(), false, QString()},
    };
    for (const auto& k : cases) {
        c.childName = k.name;
        c.childSid = k.sid;
        c.childTypeId = k.cls;
        c.childChargeLevelId = k.level;
        c.childKey = k.key;
        const Verdict v = checkChildEntry(c, k.sidRequired);
        EXPECT_EQ(v ? v->message : QString(), k.message);
    }
}

TEST_F(ChildEditTest, AddingWritesTheChildAndItsNamedGuardiansAndCanGoOn) {
    auto form = open({1, 1});
    EXPECT_EQ(form->windowTitle(), u"宝宝入园登记"_s);
    type(*form, u"姓名"_s, u"王小明"_s);
    EXPECT_EQ(static_cast<XpTextBox*>(form->field(u"拼音首字"_s))->text(), u"WXM"_s);
    static_cast<XpComboBox*>(form->field(u"收费标准"_s))->setCurrentIndex(0);
    // Two rows are added but just one gets a name. Saving drops the nameless row and trims the
    // other name, so Parents grows from 2 rows to 3.
    QTest::mouseClick(form->addGuardian, Qt::LeftButton);
    QTest::mouseClick(form->addGuardian, Qt::LeftButton);
    form->guardians()[0].name = u" 王父 "_s;
    form->continuous()->continueBox()->setChecked(true);
    book.messages.expect(u"保存成功！"_s);
    form->save();
    // The test enters no status, ethnicity or birthday, so this query pins the form's defaults.
    // The value it reads is the class id, 1.
    EXPECT_EQ(stored(u"SELECT ChildTypeId FROM Child WHERE ChildName='王小明' AND ChildStatus='在校' AND "
                     u"ChildEthnic='汉族' AND ChildBirthday='2026-12-29 00:00:00'"_s),
              1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents WHERE ChildId=3 AND ParentsName='王父'"_s), 1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents"_s), 3);
    EXPECT_TRUE(static_cast<XpTextBox*>(form->field(u"姓名"_s))->text().isEmpty());
    EXPECT_EQ(form->windowTitle(), u"幼儿入学登记"_s);
}

TEST_F(ChildEditTest, GoingOnAfterAChildWhoHasLeftAddsAChildInSchool) {
    auto form = open({2, 1});
    auto* status = static_cast<XpComboBox*>(form->field(u"当前状态"_s));
    auto* sex = static_cast<XpComboBox*>(form->field(u"性别"_s));
    ASSERT_EQ(status->currentText(), u"离园"_s);
    sex->setCurrentIndex(sex->findText(u"女"_s));
    form->continuous()->continueBox()->setChecked(true);
    form->continuous()->keepBox()->setChecked(true);
    book.messages.expect(u"保存成功！"_s);
    form->save();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1 AND ChildStatus='离园'"_s), 1);
    // The next child starts in school, and "离园" is no longer offered; the other lists stay.
    EXPECT_EQ(status->currentText(), u"在校"_s);
    EXPECT_EQ(status->count(), 3);
    EXPECT_EQ(sex->currentText(), u"女"_s);

    type(*form, u"姓名"_s, u"王梓萱"_s);
    book.messages.expect(u"保存成功！"_s);
    form->save();
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(
        stored(u"SELECT count(*) FROM Child WHERE ChildId=3 AND ChildName='王梓萱' AND ChildPinYin='WZX' "
               u"AND ChildStatus='在校' AND ChildSex='女' AND ChildLeaveDate IS NULL"_s),
        1);
    // Neither save may create a leave record, although the first child has the status of having
    // left.
    EXPECT_EQ(stored(u"SELECT count(*) FROM Leave"_s), 0);
}

TEST_F(ChildEditTest, EditingKeepsAnUnofferedStatusAndDeletesARemovedGuardian) {
    auto form = open({2, 1});
    EXPECT_EQ(form->windowTitle(), u"编辑幼儿资料"_s);
    ASSERT_EQ(form->guardians().size(), 2u);
    form->guardianGrid()->setCurrentSlot(1);
    QTest::mouseClick(form->removeGuardian, Qt::LeftButton);
    type(*form, u"备注"_s, u"新备注"_s);
    // The stored status shows although the list does not offer it.
    EXPECT_EQ(static_cast<XpComboBox*>(form->field(u"当前状态"_s))->currentText(), u"离园"_s);
    // Without "连续添加" the save is told of and the editor closes.
    book.messages.expect(u"保存成功！"_s);
    form->save();
    EXPECT_EQ(form->QDialog::result(), QDialog::Accepted);
    EXPECT_TRUE(book.messages.allShown());
    // Fields the test left alone must survive the save: the status, the initials and a Prepayment
    // of 50000.
    EXPECT_EQ(
        stored(u"SELECT count(*) FROM Child WHERE ChildId=1 AND ChildStatus='离园' AND ChildMemo='新备注' "
               u"AND ChildPinYin='ZS' AND Prepayment=50000"_s),
        1);
    EXPECT_EQ(stored(u"SELECT count(*) FROM Parents WHERE ChildId=1"_s), 1);
}

// As the office does it: the whole 出生日期 selected, a date typed over it in the short format, 完成 clicked.
TEST_F(ChildEditTest, ABirthdayTypedOverTheSelectedDateIsTheOneStored) {
    book.sql(u"UPDATE Child SET ChildBirthday='2019-05-17 00:00:00' WHERE ChildId=1"_s);
    // Filled again so that the form opens on the date just written by SQL.
    ASSERT_TRUE(book.app().child.fill().ok());
    auto form = open({2, 1});
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* birthday = form->field(u"出生日期"_s);
    birthday->setFocus();
    QTest::keyClick(birthday, Qt::Key_A, Qt::ControlModifier);
    // The typed text replaces the selection and has a one-digit day; the stored value is expected
    // with the day padded to 02 and a time of midnight.
    QTest::keyClicks(birthday, u"2021/11/2"_s);
    book.messages.expect(u"保存成功！"_s);
    QTest::mouseClick(form->over, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_EQ(storedText(u"SELECT ChildBirthday FROM Child WHERE ChildId=1"_s), u"2021-11-02 00:00:00"_s);
}

TEST_F(ChildEditTest, AFailedSaveWritesNeitherTheChildNorItsGuardians) {
    auto form = open({2, 1});
    type(*form, u"备注"_s, u"改"_s);
    // Changing the phone makes the save update Parents, which sets off the trigger. ABORT undoes
    // just the refused statement, so a child row written earlier in the same save has to be rolled
    // back by the save itself.
    form->guardians()[0].phone = u"123"_s;
    book.sql(u"CREATE TRIGGER nope BEFORE UPDATE ON Parents BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    book.messages.expect(u"保存失败！"_s);
    form->save();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildMemo='改'"_s), 0);
    EXPECT_FALSE(book.app().child.hasChanges());

    // With the trigger gone, the missing row is the one cause of failure left. An UPDATE that
    // matches no row is no SQL error, so the save has to notice it, report failure and not insert
    // the child again.
    book.sql(u"DROP TRIGGER nope"_s);
    book.sql(u"DELETE FROM Child WHERE ChildId=1"_s);  // deleted meanwhile
    book.messages.expect(u"保存失败！"_s);
    form->save();
    EXPECT_EQ(stored(u"SELECT count(*) FROM Child WHERE ChildId=1"_s), 0);
}

TEST_F(ChildEditTest, AGraduateIsShownOnlyAndAFileThatIsNoPictureIsRefused) {
    auto graduate = open({2, 2});
    EXPECT_FALSE(graduate->over->isEnabled());
    EXPECT_FALSE(graduate->photo()->chooseButton()->isEnabled());
    auto* name = qobject_cast<QLineEdit*>(graduate->field(u"姓名"_s));
    ASSERT_TRUE(name);
    // With the whole name selected, any accepted key would replace it, so an unchanged text shows
    // that typing is refused.
    name->selectAll();
    QTest::keyClicks(name, u"Wang"_s);
    EXPECT_EQ(name->text(), u"李四"_s);
    for (const QString& caption : {u"所在班级"_s, u"当前状态"_s, u"出生日期"_s, u"性别"_s})
        EXPECT_FALSE(graduate->field(caption)->isEnabled()) << caption.toStdString();
    EXPECT_FALSE(graduate->addGuardian->isEnabled());
    EXPECT_EQ(graduate->guardianGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);

    auto form = open({2, 1});
    const QString png = book.folder() + u"/a.png"_s;
    QImage(4, 4, QImage::Format_RGB32).save(png);
    const QString text = book.folder() + u"/a.png.txt"_s;
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // Each choose() takes the next answer: first the real PNG, then the file whose contents are no
    // picture. After the refusal the box must still hold the first picture's bytes, which the save
    // then stores as Base64.
    book.files.answer(png).answer(text);
    form->photo()->choose();
    const QByteArray chosen = form->photo()->bytes();
    EXPECT_FALSE(chosen.isEmpty());
    book.messages.expect(u"所选文件不是可以识别的图片"_s);
    form->photo()->choose();
    EXPECT_EQ(form->photo()->bytes(), chosen);
    book.messages.expect(u"保存成功！"_s);
    form->save();
    EXPECT_EQ(*book.app().child.loadPhoto(1), QString::fromLatin1(chosen.toBase64()));
}
