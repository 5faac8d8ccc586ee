/*
 * Adds or edits one income or expense item in a dialog. The constructor takes the item id from the
 * arguments, init() builds the fields and fills them for an existing item, and saveItem() hands
 * their contents to the rule that checks and writes them. itemId_ tells the two modes apart
 * throughout: 0 adds, another id edits. The dialog is accepted only after a successful save, so a
 * refused or failed one leaves the typed text in place.
 */
#include "finance/forms/expend_item_edit_form.h"

#include "finance/rules/expend_items.h"
#include "framework/buttons.h"
#include "framework/labels.h"
#include "framework/shapes.h"
#include "framework/text_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

ExpendItemEditForm::ExpendItemEditForm(AppContext& app, QWidget* parent, const QVariantList& args)
    : XpForm(app, parent) {
    // Only mode 2 takes an id: {2, 15} edits item 15, while {1} or an empty list leaves itemId_ at
    // 0.
    if (args.value(0).toInt() == 2) itemId_ = args.value(1).toInt();
    setWindowTitle(itemId_ ? u"收支项目编辑"_s : u"收支项目登记"_s);
    setTitleButtons(*this, TitleButtons::CloseOnly);
    setEnterMovesFocus(true);
    setClosesOnEscape(true);
    setFocusFollowsLayout(true);
}

bool ExpendItemEditForm::init() {
    if (!XpForm::init()) return false;
    auto* root = new QVBoxLayout(this);
    auto* card = new XpShape;
    auto* g = new QGridLayout(card);
    type = new XpComboBox;
    type->setObjectName(u"ItemType"_s);
    type->addItems({u"收入"_s, u"支出"_s});
    name = new XpTextBox;
    name->setObjectName(u"ItemName"_s);
    name->setMaxLength(100);
    memo = new XpTextBox;
    memo->setObjectName(u"ItemMemo"_s);
    int row = 0;
    for (auto [caption, box] :
         {std::pair<QString, QWidget*>{u"收支类型"_s, type}, {u"项目名称"_s, name}, {u"说明"_s, memo}}) {
        auto* label = new XpLabel(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        box->setAccessibleName(caption);
        g->addWidget(label, row, 0);
        g->addWidget(box, row, 1);
        ++row;
    }
    g->setColumnStretch(1, 1);
    root->addWidget(card);
    std::tie(over, cancel) = addDoneDiscard(root, this);
    connect(over, &QPushButton::clicked, this, &ExpendItemEditForm::saveItem);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (itemId_) {
        // Rereads the row first, so the fields start from its stored values; the lookup below then
        // notices an item that has gone.
        if (auto read = app_.expendItem.refreshRow(itemId_); !read) {
            dataErr(app_, read.error());
            return false;
        }
        const ExpendItem* item = app_.expendItem.find(itemId_);
        if (!item) {
            app_.messages->error(u"错误"_s, u"数据可能已被删除！"_s);
            return false;
        }
        // The choices carry no padding, so the stored type is trimmed to match one of them.
        type->setCurrentText(item->itemType.trimmed());
        name->setText(item->itemName);
        memo->setText(item->itemMemo);
    } else {
        type->setCurrentText(u"支出"_s);
    }
    resize(440, 220);
    return true;
}

void ExpendItemEditForm::saveItem() {
    // Qualified with the namespace, because inside this member the plain name would find the
    // method itself.
    const Outcome out = tamsel::saveItem(app_, {itemId_, type->currentText(), name->text(), memo->text()});
    if (out.refused) {
        app_.messages->show(out.refused->icon, out.refused->title, out.refused->message);
        if (out.refused->field == u"ItemName"_s) name->setFocus();
        return;
    }
    if (out.failed) {
        app_.messages->error(u"错误"_s, u"数据保存失败！"_s);
        return;
    }
    app_.messages->information(u"提示"_s, u"数据保存成功！"_s);
    accept();
}

}  // namespace tamsel
