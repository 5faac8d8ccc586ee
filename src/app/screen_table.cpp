/*
 * Gives each screen and command of the program the string by which it is opened. Form classes go
 * in through the template add, while two names run plain procedures instead. runTamsel calls this
 * once on a fresh registry, before the book is opened and before it asks whether "login" is
 * registered. From then on other code reaches a screen by its string alone, as the assessment list
 * does when it opens "assess", so a changed string must be changed at its callers too.
 */
#include "app/screen_table.h"

#include "accounts/forms/account_edit_form.h"
#include "accounts/forms/account_form.h"
#include "accounts/forms/money_edit_form.h"
#include "accounts/forms/wizard_form.h"
#include "admin/forms/backup_forms.h"
#include "admin/forms/login_form.h"
#include "admin/forms/operator_forms.h"
#include "admin/forms/report_designer_form.h"
#include "admin/forms/setting_form.h"
#include "admin/forms/small_forms.h"

#include "children/forms/assess_edit_form.h"
#include "children/forms/assess_list_form.h"
#include "children/forms/birthday_form.h"
#include "children/forms/child_edit_form.h"
#include "children/forms/child_form.h"
#include "children/forms/child_leave_form.h"
#include "children/forms/child_type_form.h"
#include "children/forms/child_up_form.h"
#include "children/forms/department_form.h"
#include "children/forms/guardian_form.h"
#include "children/forms/leave_child_form.h"
#include "children/forms/leave_form.h"
#include "children/forms/leave_list_form.h"
#include "children/forms/position_form.h"
#include "children/forms/select_child_form.h"
#include "children/forms/select_sms_form.h"
#include "children/forms/send_sms_form.h"
#include "children/forms/sms_texts_form.h"
#include "children/forms/staff_edit_form.h"
#include "children/forms/staff_form.h"
#include "core/procedures.h"
#include "fees/forms/batch_charge_form.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_form.h"
#include "fees/forms/charge_item_edit_form.h"
#include "fees/forms/charge_item_form.h"
#include "fees/forms/charge_level_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/charge_new_form.h"
#include "fees/forms/charge_total2_form.h"
#include "fees/forms/charge_total_child_form.h"
#include "fees/forms/charge_total_form.h"
#include "fees/forms/owe_list_form.h"
#include "fees/forms/owe_return_form.h"
#include "fees/forms/prepayment_form.h"
#include "fees/forms/select_charge_item.h"
#include "finance/forms/cash_flow_form.h"
#include "finance/forms/expend_form.h"
#include "finance/forms/expend_item_edit_form.h"
#include "finance/forms/expend_item_form.h"
#include "finance/forms/expend_list_form.h"
#include "finance/forms/expend_total_form.h"
#include "finance/forms/handle_form.h"
#include "finance/forms/operate_total_form.h"
#include "finance/forms/select_expend_form.h"
#include "framework/screen_registry.h"

using namespace Qt::StringLiterals;

namespace tamsel {

// The two procedures capture nothing: each receives the AppContext when it is run, and both ignore
// the arguments given to open. The login one calls exec, which holds its own loop until the dialog
// closes; runTamsel tests app.userId straight after opening it, so login must not become a call
// that returns early.
void registerScreens(ScreenRegistry& registry) {
    // The one name here spelled with capitals; callers have to write it the same way.
    registry.addProcedure(u"ChargeMode"_s, [](AppContext& app, const QVariantList&) { chargeMode(app); });

    // Administration.
    registry.addProcedure(u"login"_s, [](AppContext& app, const QVariantList&) { LoginForm(app).exec(); });
    registry.add<SysUserForm>(u"sysuser"_s);
    // Modal is stated per entry. A modal screen holds its own loop while it is open, so a timer
    // meant to act during that time must be set before the screen opens. Entries that state no
    // kind take the default of add.
    registry.add<SysUserEditForm>(u"sysuseredit"_s, ScreenRegistry::Kind::Modal);
    registry.add<ChangePasswordForm>(u"sysuserchangepwd"_s, ScreenRegistry::Kind::Modal);
    registry.add<SettingForm>(u"setting"_s);
    registry.add<BackupForm>(u"backup"_s);
    registry.add<ShutdownForm>(u"shutdown"_s, ScreenRegistry::Kind::Modal);
    registry.add<ClearDataForm>(u"cleardata"_s);
    // The ending "edit" does not decide the kind: reportedit and moneyedit are left at the
    // default, while names such as childedit and accountedit are Modal.
    registry.add<ReportEditForm>(u"reportedit"_s);
    registry.add<ReportDesignerForm>(u"reportdesigner"_s);
    registry.add<AboutForm>(u"about"_s, ScreenRegistry::Kind::Modal);

    // Children, guardians and staff.
    registry.add<ChildForm>(u"child"_s);
    registry.add<ChildTypeForm>(u"childtype"_s);
    registry.add<ChildEditForm>(u"childedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<SelectChildForm>(u"selectchild"_s, ScreenRegistry::Kind::Modal);
    registry.add<ChildUpForm>(u"childup"_s);
    // Easily confused with the next entry: childleave and leavechild are separate names with
    // separate classes, whose words are swapped in the same way.
    registry.add<ChildLeaveForm>(u"childleave"_s);
    registry.add<LeaveChildForm>(u"leavechild"_s);
    registry.add<LeaveForm>(u"leave"_s);
    registry.add<LeaveListForm>(u"leavelist"_s);
    registry.add<DepartmentForm>(u"department"_s);
    registry.add<PositionForm>(u"position"_s);
    // Here and at "teacher" and "teacheredit" the name differs from the class. Renaming a class
    // touches only this table and its own files, but the string is what callers depend on.
    registry.add<GuardianForm>(u"parents"_s);
    registry.add<BirthdayForm>(u"birthday"_s);
    registry.add<StaffForm>(u"teacher"_s);
    registry.add<StaffEditForm>(u"teacheredit"_s, ScreenRegistry::Kind::Modal);
    // One form both adds and edits. Its first argument picks the mode, 2 for editing, and the
    // second is the id; the list screen passes {2, record id}.
    registry.add<AssessEditForm>(u"assess"_s);
    registry.add<AssessListForm>(u"assesslist"_s);
    registry.add<SendSmsForm>(u"sendsms"_s);
    registry.add<SelectSmsForm>(u"selectsms"_s, ScreenRegistry::Kind::Modal);
    registry.add<SmsTextsForm>(u"sms"_s);

    // Fees.
    registry.add<ChargeForm>(u"charge"_s);
    registry.add<BatchChargeForm>(u"batchcharge"_s);
    // The names ending in 2 are screens of their own with their own classes, not variants chosen
    // by an argument.
    registry.add<Charge2Form>(u"charge2"_s);
    registry.add<ChargeItemForm>(u"chargeitem"_s);
    registry.add<ChargeItemEditForm>(u"chargeitemedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<ChargeNewForm>(u"chargenew"_s);
    registry.add<ChargeLevelForm>(u"chargelevel"_s);
    registry.add<ChargeListForm>(u"chargelist"_s);
    registry.add<ChargeTotalForm>(u"chargetotal"_s);
    registry.add<ChargeTotal2Form>(u"chargetotal2"_s);
    registry.add<OweListForm>(u"owelist"_s);
    registry.add<OweReturnForm>(u"owereturn"_s);
    // The only name with an underscore.
    registry.add<ChargeTotalChildForm>(u"chargetotal_child"_s);
    registry.add<PrepaymentForm>(u"prepayment"_s);
    registry.add<SelectChargeItem>(u"selectchargeitem"_s, ScreenRegistry::Kind::Modal);

    // Finance.
    registry.add<HandleForm>(u"handle"_s);
    // No header above is named after PayModeForm; its declaration comes in through one of the
    // others, so take care when trimming the includes.
    registry.add<PayModeForm>(u"paymode"_s);
    registry.add<ExpendItemForm>(u"expenditem"_s);
    registry.add<ExpendItemEditForm>(u"expenditemedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<SelectExpendForm>(u"selectexpend"_s, ScreenRegistry::Kind::Modal);
    registry.add<ExpendForm>(u"expend"_s);
    registry.add<ExpendListForm>(u"expendlist"_s);
    registry.add<ExpendTotalForm>(u"expendtotal"_s);
    registry.add<OperateTotalForm>(u"operatetotal"_s);
    registry.add<CashFlowForm>(u"cashflow"_s);

    // Accounts.
    registry.add<WizardForm>(u"wizard"_s);
    registry.add<AccountForm>(u"account"_s);
    registry.add<AccountEditForm>(u"accountedit"_s, ScreenRegistry::Kind::Modal);
    registry.add<MoneyEditForm>(u"moneyedit"_s);
}

}  // namespace tamsel
