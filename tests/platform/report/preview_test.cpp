/*
 * Drives a report preview through its keys, buttons and zoom box, and checks the current page, the
 * page label, the buttons' enabled state and the page widget's size. The steps of the test build
 * on each other, each starting from the page and zoom the one before left, and Escape comes last
 * because it hides the window.
 */
#include "list_report.h"
#include "platform/report/report_preview.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tamsel {
namespace {

ReportDocument threePages() {
    auto rows = std::make_shared<ReportTable>(QStringList{u"姓名"_s});
    // 37 + 37 + 6 rows make three pages, so there is one between the first and the last.
    for (int i = 0; i < 80; ++i) rows->append({u"宝宝%1"_s.arg(i)});
    auto doc = layoutReport(testing::listReport(u"名单"_s, {{u"姓名"_s, u"姓名"_s, 120, {}}}), {{}, rows});
    // ASSERT_TRUE cannot stand here: it returns without a value.
    EXPECT_TRUE(doc.ok());
    return std::move(doc).value();
}

QToolButton* button(QWidget& w, const QString& text) {
    for (auto* b : w.findChildren<QToolButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(ReportPreview, PagesByKeysAndButtonsAndZooms) {
    ReportPreview preview(threePages());
    preview.show();
    ASSERT_EQ(preview.document().pageCount(), 3);
    const auto pageText = [&] {
        for (auto* l : preview.findChildren<QLabel*>())
            if (l->text().startsWith(u"第 "_s)) return l->text();
        return QString();
    };
    EXPECT_EQ(pageText(), u"第 1 页 / 共 3 页"_s);
    EXPECT_FALSE(button(preview, u"上一页"_s)->isEnabled());

    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_FALSE(button(preview, u"下一页"_s)->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(pageText(), u"第 3 页 / 共 3 页"_s);
    QTest::mouseClick(button(preview, u"首页"_s), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 0);

    // The page grows with the zoom; "整页" fits the whole sheet in the window.
    auto* view = preview.findChild<QScrollArea*>()->widget();
    const int at100 = view->width();
    preview.setZoom(2.0);
    // 24 pixels of the width do not scale: a widget of 824 must become 1624, give or take 2 for
    // rounding.
    EXPECT_NEAR(view->width() - 24, 2 * (at100 - 24), 2);
    auto* zoom = preview.findChild<QComboBox*>();
    // setCurrentIndex does not emit activated, which QComboBox keeps for a user's choice, so the
    // test emits it.
    zoom->setCurrentIndex(zoom->findText(u"整页"_s));
    emit zoom->activated(zoom->currentIndex());
    EXPECT_LE(view->height(), preview.findChild<QScrollArea*>()->viewport()->height());

    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

}  // namespace
}  // namespace tamsel
