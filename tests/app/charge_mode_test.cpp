/*
 * Opens the charging screen by its one name through the real registry and checks which form class
 * each setting leads to.
 */
#include "app/screen_table.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_new_form.h"
#include "framework/screen_registry.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

TEST(ChargeMode, OpensTheChargingFormThatTheSettingNames) {
    test::Book book;
    book.open();
    book.app().userId = 0;
    QWidget owner;
    ScreenRegistry registry(book.app(), &owner);
    registerScreens(registry);
    // Puts the real registry in place of the book's recorder, so forms are truly created under the
    // owner.
    book.app().screens = &registry;

    // The last setting matches none of the named modes and falls back to Charge2Form.
    const std::pair<QString, const QMetaObject*> cases[] = {
        {u"日常收费一"_s, &ChargeForm::staticMetaObject},
        {u"日常收费二"_s, &Charge2Form::staticMetaObject},
        {u"新生入园"_s, &ChargeNewForm::staticMetaObject},
        {u"其它"_s, &Charge2Form::staticMetaObject},
    };
    for (const auto& [setting, form] : cases) {
        SCOPED_TRACE(setting.toStdString());
        // Changed between openings of one registry, so the setting must be read at each opening.
        book.app().settings.chargeMode = setting;
        ASSERT_TRUE(registry.open(u"ChargeMode"_s));
        const QList<ReceiptForm*> open = owner.findChildren<ReceiptForm*>();
        ASSERT_EQ(open.size(), 1);
        // Comparing meta-objects demands the exact class, where a cast would also accept a derived
        // one.
        EXPECT_EQ(open.front()->metaObject(), form);
        EXPECT_FALSE(open.front()->editMode());
        // Removes the form so that the next round again finds exactly one.
        delete open.front();
    }
}

}  // namespace
