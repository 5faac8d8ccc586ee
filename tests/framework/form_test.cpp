/*
 * Opens screens by name through a ScreenRegistry and checks who gets in, using a small form that
 * counts how often its init succeeded. The form's title is also the name under which its module is
 * found in the local data, and a Permit row for that module and the user's id lets the operator
 * in. The remaining tests cover Enter on a form's buttons and the splitting of a command line into
 * name and arguments.
 */
#include "framework/buttons.h"
#include "framework/screen_registry.h"
#include "framework/xp_form.h"
#include "support/fixture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// A document screen: it may draw an id only once the gate has let it open.
class DocumentForm : public XpForm {
  public:
    DocumentForm(AppContext& app, QWidget* parent, QVariantList args)
        : XpForm(app, parent, u"部门设置"_s), args_(std::move(args)) {
        new Exit(this);
    }
    bool init() override {
        // The base class asks for the permission. Returning before the count means that opened
        // tells only of forms let through, never of those refused.
        if (!XpForm::init()) return false;
        ++opened;
        lastArgs = args_;
        return true;
    }
    // Static because the registry makes the form itself and a test has no instance to ask. The
    // count outlives each test, so SetUp sets it back to 0.
    static inline int opened = 0;
    static inline QVariantList lastArgs;

  private:
    QVariantList args_;
};

class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        DocumentForm::opened = 0;
        registry.add<DocumentForm>(u"department"_s);
    }
    void TearDown() override {
        // topLevelWidgets returns a list of its own, so deleting forms does not upset the loop.
        // Hidden forms go too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<XpForm*>(w)) delete w;
    }
    int openForms() const {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<XpForm*>(w) && w->isVisible()) ++n;
        return n;
    }
    test::Book book;
    QWidget owner;
    ScreenRegistry registry{book.app(), &owner};
};

}  // namespace

TEST_F(FormTest, TheGateKeepsAnOperatorWithoutPermissionOut) {
    book.app().userId = 4;
    book.messages.expect(u"对不起，你没有此权限！"_s);
    EXPECT_FALSE(registry.open(u"department"_s));
    EXPECT_EQ(DocumentForm::opened, 0);
    EXPECT_EQ(openForms(), 0);
    EXPECT_EQ(book.messages.shown.at(0).title, u"错误"_s);

    // The module's id is looked up by the title, not written in, so the row fits whatever id the
    // data gives it. The same open call then succeeds.
    const int module = book.app().local.findModel(u"部门设置"_s)->modelId;
    book.sql(u"INSERT INTO Permit (PermitId, ModelId, UserId) VALUES (1, %1, 4)"_s.arg(module));
    EXPECT_TRUE(registry.open(u"department"_s, {3}));
    EXPECT_EQ(DocumentForm::opened, 1);
    EXPECT_EQ(DocumentForm::lastArgs, (QVariantList{3}));
    EXPECT_EQ(openForms(), 1);
}

TEST_F(FormTest, AFailedPermissionQueryShowsTheDataErrorAndOpensNothing) {
    book.app().userId = 4;
    // With the table gone the query fails. That must read as a data error, not as a missing
    // permission, and still keep the form shut.
    book.sql(u"DROP TABLE Permit"_s);
    book.messages.expect(u"读取数据发生错误！错误信息为：\n"_s);
    EXPECT_FALSE(registry.open(u"department"_s));
    EXPECT_EQ(book.messages.shown.at(0).title, u"发生错误"_s);
    EXPECT_EQ(openForms(), 0);
}

TEST_F(FormTest, TheAdministratorOpensWithoutQueryAndExitCloses) {
    book.app().userId = 0;
    book.sql(u"DROP TABLE Permit"_s);  // would fail if it were asked
    ASSERT_TRUE(registry.open(u"department"_s));
    ASSERT_EQ(openForms(), 1);
    auto* form = owner.findChild<DocumentForm*>();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->findChild<Exit*>(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(openForms(), 0);
}

TEST_F(FormTest, EnterPressesTheFocusedButtonAndNoOther) {
    XpForm form(book.app(), nullptr, QString());
    auto* first = new XpCommand(u"是(&Y)"_s, QString(), &form);
    auto* second = new XpCommand(u"否(&N)"_s, QString(), &form);
    // The first button is the default one, so an Enter that went to the default and not to the
    // focus would count here.
    first->setDefault(true);
    int firstClicks = 0;
    int secondClicks = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++firstClicks; });
    QObject::connect(second, &QPushButton::clicked, [&] { ++secondClicks; });
    form.show();
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
    second->setEnabled(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Enter);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(FormTest, AnUnregisteredNameDoesNothing) {
    EXPECT_FALSE(registry.open(u"childup"_s));
    EXPECT_EQ(openForms(), 0);
    const Command c = parseCommand(u"  chargelist   12 x "_s);
    EXPECT_EQ(c.name, u"chargelist"_s);
    // Extra spaces are dropped, 12 becomes a number and x stays text.
    EXPECT_EQ(c.args, (QVariantList{12, u"x"_s}));
}
