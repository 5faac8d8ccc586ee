#include "app/screen_table.h"

#include "children/forms/child_edit_form.h"
#include "children/forms/child_form.h"
#include "children/forms/child_type_form.h"
#include "children/forms/department_form.h"
#include "children/forms/position_form.h"
#include "children/forms/select_child_form.h"
#include "core/procedures.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_level_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/owe_return_form.h"
#include "fees/forms/prepayment_form.h"
#include "fees/forms/select_charge_item.h"
#include "finance/forms/handle_form.h"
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

    // Fees.
    registry.add<Charge2Form>(u"charge2"_s);
    registry.add<ChargeLevelForm>(u"chargelevel"_s);
    registry.add<ChargeListForm>(u"chargelist"_s);
    registry.add<OweReturnForm>(u"owereturn"_s);
    registry.add<PrepaymentForm>(u"prepayment"_s);
    registry.add<SelectChargeItem>(u"selectchargeitem"_s, ScreenRegistry::Kind::Modal);

    // Finance.
    registry.add<HandleForm>(u"handle"_s);
    registry.add<PayModeForm>(u"paymode"_s);
}

}  // namespace tamsel
