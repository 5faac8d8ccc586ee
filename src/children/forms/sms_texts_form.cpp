/*
 * Binds the table of stored texts to an editable grid; adding takes an id from the store and puts
 * the cursor in the text column.
 */
#include "children/forms/sms_texts_form.h"

#include "framework/shapes.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace tamsel {

SmsTextsForm::SmsTextsForm(AppContext& app, QWidget* parent, const QVariantList&)
    : EditForm(app, parent, QString(), u"短信库"_s) {
    titleBand()->setTitle(u"短信库"_s);
    titleBand()->setSubtitle(u"建立和设置常用短信信息库"_s);
    editTable(app.sms, std::vector<Column<Sms>>{
                           {u"id"_s, 0, &Sms::smsId},
                           {u"短信列表"_s, 520, &Sms::smsDetail},
                       });
    // Wrapping needs the taller rows set below, or a long text would show just its first line.
    xpgrid1->setWordWrap(true);
    xpgrid1->verticalHeader()->setDefaultSectionSize(54);
    resize(680, 520);
}

void SmsTextsForm::onAdd() {
    auto id = app_.store.getNextId(u"Sms"_s);
    if (!id) {
        dataErr(app_, id.error());
        return;
    }
    // Column 1 holds the text; column 0 is the id, hidden by its zero width.
    if (appendRow(*id)) focusColumn(1);
}

}  // namespace tamsel
