#include "app/screen_table.h"

#include "children/forms/child_edit_form.h"
#include "children/forms/child_form.h"
#include "children/forms/assess_edit_form.h"
#include "children/forms/assess_list_form.h"
#include "children/forms/birthday_form.h"
#include "children/forms/child_type_form.h"
#include "children/forms/department_form.h"
#include "children/forms/guardian_form.h"
#include "children/forms/position_form.h"
#include "children/forms/select_child_form.h"
#include "children/forms/select_sms_form.h"
#include "children/forms/send_sms_form.h"
#include "children/forms/sms_texts_form.h"
#include "children/forms/staff_edit_form.h"
#include "children/forms/staff_form.h"
#include "core/procedures.h"
#include "framework/screen_registry.h"

using namespace Qt::StringLiterals;

namespace tamsel {

void registerScreens(ScreenRegistry& registry) {
    registry.addProcedure(u"ChargeMode"_s, [](AppContext& app, const QVariantList&) { chargeMode(app); });

    // Children, guardians and staff.
    registry.add<ChildForm>(u"child"_s);
    registry.add<ChildTypeForm>(u"childtype"_s);
    registry.add<ChildEditForm>(u"childedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<SelectChildForm>(u"selectchild"_s, ScreenRegistry::Kind::Modal);
    registry.add<DepartmentForm>(u"department"_s);
    registry.add<PositionForm>(u"position"_s);
    registry.add<GuardianForm>(u"parents"_s);
    registry.add<BirthdayForm>(u"birthday"_s);
    registry.add<StaffForm>(u"teacher"_s);
    registry.add<StaffEditForm>(u"teacheredit"_s, ScreenRegistry::Kind::Modal);
    registry.add<AssessEditForm>(u"assess"_s);
    registry.add<AssessListForm>(u"assesslist"_s);
    registry.add<SendSmsForm>(u"sendsms"_s);
    registry.add<SelectSmsForm>(u"selectsms"_s, ScreenRegistry::Kind::Modal);
    registry.add<SmsTextsForm>(u"sms"_s);
}

}  // namespace tamsel
