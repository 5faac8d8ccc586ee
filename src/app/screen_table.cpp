#include "app/screen_table.h"

#include "admin/forms/backup_forms.h"
#include "admin/forms/login_form.h"
#include "admin/forms/operator_forms.h"
#include "admin/forms/report_designer_form.h"
#include "admin/forms/setting_form.h"
#include "admin/forms/small_forms.h"

#include "children/forms/child_edit_form.h"
#include "children/forms/child_form.h"
#include "children/forms/child_leave_form.h"
#include "children/forms/child_type_form.h"
#include "children/forms/child_up_form.h"
#include "children/forms/department_form.h"
#include "children/forms/leave_child_form.h"
#include "children/forms/leave_form.h"
#include "children/forms/leave_list_form.h"
#include "children/forms/position_form.h"
#include "children/forms/select_child_form.h"
#include "core/procedures.h"
#include "framework/screen_registry.h"

using namespace Qt::StringLiterals;

namespace tamsel {

void registerScreens(ScreenRegistry& registry) {
    registry.addProcedure(u"ChargeMode"_s, [](AppContext& app, const QVariantList&) { chargeMode(app); });

    // Administration.
    registry.addProcedure(u"login"_s, [](AppContext& app, const QVariantList&) { LoginForm(app).exec(); });
    registry.add<SysUserForm>(u"sysuser"_s);
    registry.add<SysUserEditForm>(u"sysuseredit"_s, ScreenRegistry::Kind::Modal);
    registry.add<ChangePasswordForm>(u"sysuserchangepwd"_s, ScreenRegistry::Kind::Modal);
    registry.add<SettingForm>(u"setting"_s);
    registry.add<BackupForm>(u"backup"_s);
    registry.add<ShutdownForm>(u"shutdown"_s, ScreenRegistry::Kind::Modal);
    registry.add<ClearDataForm>(u"cleardata"_s);
    registry.add<ReportEditForm>(u"reportedit"_s);
    registry.add<ReportDesignerForm>(u"reportdesigner"_s);
    registry.add<AboutForm>(u"about"_s, ScreenRegistry::Kind::Modal);

    // Children, guardians and staff.
    registry.add<ChildForm>(u"child"_s);
    registry.add<ChildTypeForm>(u"childtype"_s);
    registry.add<ChildEditForm>(u"childedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<SelectChildForm>(u"selectchild"_s, ScreenRegistry::Kind::Modal);
    registry.add<ChildUpForm>(u"childup"_s);
    registry.add<ChildLeaveForm>(u"childleave"_s);
    registry.add<LeaveChildForm>(u"leavechild"_s);
    registry.add<LeaveForm>(u"leave"_s);
    registry.add<LeaveListForm>(u"leavelist"_s);
    registry.add<DepartmentForm>(u"department"_s);
    registry.add<PositionForm>(u"position"_s);
}

}  // namespace tamsel
