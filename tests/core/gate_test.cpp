/*
 * Checks how permissionGate decides whether a user may enter a module and how chargeFormName picks
 * a form from a setting's text. The gate cases share one opened book and change its user id and
 * Permit rows step by step, so their order matters.
 */
#include "core/procedures.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

TEST(PermissionGate, LetsTheAdministratorAndUnknownModulesThroughAndAsksForTheRest) {
    test::Book book;
    book.open();
    AppContext& app = book.app();
    const int department = app.local.findModel(u"部门设置"_s)->modelId;

    app.userId = 0;
    EXPECT_EQ(permissionGate(app, u"部门设置"_s), Gate::Open);
    app.userId = 3;
    EXPECT_EQ(permissionGate(app, u"部门设置"_s), Gate::Refused);
    EXPECT_EQ(permissionGate(app, u"没有这个模块"_s), Gate::Open);
    EXPECT_EQ(permissionGate(app, QString()), Gate::Open);
    // A permit joins one user to one module: user 3 now gets into 部门设置 while 职务设置 stays refused.
    book.sql(u"INSERT INTO Permit (PermitId, ModelId, UserId) VALUES (1, "_s + QString::number(department) +
             u", 3)"_s);
    EXPECT_EQ(permissionGate(app, u"部门设置"_s), Gate::Open);
    EXPECT_EQ(permissionGate(app, u"职务设置"_s), Gate::Refused);

    // Without the table the lookup itself fails, which must not pass for a refusal.
    book.sql(u"ALTER TABLE Permit RENAME TO PermitGone"_s);
    Error why;
    EXPECT_EQ(permissionGate(app, u"部门设置"_s, &why), Gate::Failed);
    EXPECT_FALSE(why.text.isEmpty());
}

TEST(ChargeMode, OpensTheFormTheSettingNames) {
    // An empty or unknown setting falls back to charge2.
    const std::pair<QString, QString> cases[] = {{u"日常收费一"_s, u"charge"_s},
                                                 {u"日常收费二"_s, u"charge2"_s},
                                                 {u"新生入园"_s, u"chargenew"_s},
                                                 {QString(), u"charge2"_s},
                                                 {u"别的"_s, u"charge2"_s}};
    for (const auto& [setting, form] : cases)
        EXPECT_EQ(chargeFormName(setting), form) << setting.toStdString();
}
