/*
 * Drives the report designer from template file to printed paper and checks the result where a
 * user would see it. The fixture writes a small receipt template into a book's Report folder, and
 * the designer form is then opened on that path, changed through its own buttons, keys and boxes,
 * and saved. Printing goes through the receipt preview into a PDF, whose words and left edges are
 * read back with pdftotext, so a move in the designer can be compared with a move on the sheet.
 * Message boxes are announced to the book before the step that raises them, because the forms ask
 * through it.
 */
#include "admin/forms/report_designer_form.h"
#include "admin/forms/small_forms.h"
#include "fees/forms/receipt_print.h"
#include "fees/rules/receipt_templates.h"
#include "platform/report/report_designer.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/report/units.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace Qt::StringLiterals;

namespace {

// Tests address the header's items by index, so the order of the calls matters: the title label is
// item 0 and the receipt number's field is item 1. The detail height of 2000 is also relied on, as
// the value that undo must bring back.
ReportTemplate receipt() {
    ReportTemplate t;
    t.name = u"收费单"_s;
    t.page = {{}, 94488, 36614, 1000, 500};
    t.pageHeader.height = 6000;
    t.pageHeader.addLabel({1000, 200, 30000, 2500}, u"收费单"_s, {u"黑体"_s, 16, true, false});
    t.pageHeader.addField({1000, 3000, 20000, 1700}, {u"单号："_s, ValueRef::variable(u"单号"_s)});
    t.detail.height = 2000;
    t.detail.addField({1000, 0, 8000, 1700}, {ValueRef::row(u"收费项目"_s)});
    return t;
}

// Each word of a PDF with its left edge, as pdftotext sees them.
QHash<QString, double> wordsOf(const QString& pdf) {
    // pdftotext has to be on the PATH; the final "-" sends its output to standard output, where it
    // is read below.
    QProcess run;
    run.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    // A function that returns a value cannot use ASSERT, so a failed run is recorded here and the
    // hash comes back with whatever was read, possibly nothing; later lookups then give -1.
    EXPECT_TRUE(run.waitForFinished(30000));
    // Keyed by the text, so a word printed twice keeps the left edge of its last occurrence alone.
    QHash<QString, double> words;
    static const QRegularExpression word(u"<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"_s);
    for (const auto& m : word.globalMatch(QString::fromUtf8(run.readAllStandardOutput())))
        // The CJK faces map some characters to their radicals' code points; compatibility form folds them
        // back.
        words.insert(m.captured(2).normalized(QString::NormalizationForm_KC), m.captured(1).toDouble());
    return words;
}

// The left edge of the word that holds the text; -1 when it is not printed.
double leftOf(const QHash<QString, double>& words, const QString& text) {
    // A part of a word is enough for a match. The hash has no fixed order, so the text asked for
    // should occur in one word of the sheet.
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        if (it.key().contains(text)) return it.value();
    // A printed word has an edge of 0 or more, which lets callers test presence with >= 0 and
    // absence with < 0.
    return -1;
}

class Designer : public ::testing::Test {
  protected:
    void SetUp() override {
        book.open();
        book.app().userId = 0;
        // The folder must exist before the template is saved; a later test removes it precisely to
        // make saving fail.
        QDir(book.folder()).mkpath(u"Report"_s);
        path = book.folder() + u"/Report/charge2.json"_s;
        ASSERT_TRUE(saveTemplate(receipt(), path).ok());
    }
    ReportTemplate onDisk() {
        auto t = loadTemplate(path);
        EXPECT_TRUE(t.ok());
        return t.ok() ? *t : ReportTemplate{};
    }
    test::Book book;
    QString path;
};

// The words of the next fee receipt as it prints from the program folder's live template.
QHash<QString, double> nextReceipt(AppContext& app, QWidget& owner, const QString& pdf) {
    // The same receipt is built on each call, so two PDFs differ by the template alone. The caller
    // sets app.programFolder first.
    ReceiptPrint p;
    p.code = u"SF20261229001"_s;
    p.date = DateTime::fromParts(2026, 12, 29, 0, 0);
    p.childName = u"王梓涵"_s;
    p.lines.push_back(ReceiptLine{});
    p.lines.back().name = u"保教费"_s;
    showReceiptReport(app, &owner, u"charge2"_s, feeReceiptData(app, p));
    // The preview is made as a child of the owner and found by its object name. Taking it into a
    // unique_ptr deletes it on return; left alive, it could be the one the next call finds, and
    // the "after" sheet would show the old template.
    std::unique_ptr<ReportPreview> preview(owner.findChild<ReportPreview*>(u"receiptPreview"_s));
    EXPECT_NE(preview, nullptr);
    if (!preview) return {};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(printReport(preview->document(), printer).ok());
    return wordsOf(pdf);
}

TEST_F(Designer, AMovedFieldAndANewLabelAreWhereTheNextReceiptPrintsThem) {
    // The installation: its template list and its stock templates in the program folder.
    AppContext& app = book.app();
    app.programFolder = book.folder();
    // A stock template with the name charge2 replaces the one SetUp wrote to the same path.
    for (const QString& name : stockReceiptTemplateNames())
        ASSERT_TRUE(
            saveTemplate(stockReceiptTemplate(name), book.folder() + u"/Report/"_s + name + u".json"_s).ok());
    QWidget owner;
    const auto before = nextReceipt(app, owner, book.folder() + u"/before.pdf"_s);
    // Without this check a missing number would enter the later subtraction as -1 and give a
    // distance that means nothing.
    ASSERT_GE(leftOf(before, u"SF20261229001"_s), 0) << before.keys().join(u' ').toStdString();

    // The template list opens the designer on the file of its first row.
    ReportEditForm list(app, &owner);
    ASSERT_TRUE(list.init());
    list.show();
    QTest::mouseClick(list.edit, Qt::LeftButton);
    // The book's screens record the name and arguments of what is opened rather than showing it,
    // so the test builds the designer form itself from the recorded path.
    ASSERT_FALSE(book.screens.opened.empty());
    ASSERT_EQ(book.screens.opened.back().first, u"reportdesigner"_s);
    const QString file = book.screens.opened.back().second.value(0).toString();
    EXPECT_EQ(QFileInfo(file).canonicalFilePath(),
              QFileInfo(book.folder() + u"/Report/charge2.json"_s).canonicalFilePath());

    ReportDesignerForm form(app, &owner, {file});
    ASSERT_TRUE(form.init());
    form.show();
    form.designer->select(DesignItem{BandKind::PageHeader, 1});  // the receipt number
    // Confirms that item 1 is the receipt number before it is moved. The variable is compared as
    // the last part because a caption may stand before it in the same field.
    ASSERT_EQ(std::get<ReportField>(form.designer->report().pageHeader.items[1]).parts.back(),
              TextPart{ValueRef::variable(u"单号"_s)});
    // One press moves the selection by 100 units, a hundredth of an inch or 0.72 point, so 30
    // presses make 21.6 points.
    for (int i = 0; i < 30; ++i) QTest::keyClick(form.designer, Qt::Key_Right);  // 3000 units
    QTest::mouseClick(form.addLabelButton, Qt::LeftButton);
    form.text->setText(u"园长签字"_s);
    // setText does not emit editingFinished as typing and leaving the box would, so the signal is
    // sent by hand to pass the text on to the new label.
    emit form.text->editingFinished();
    form.left->setValue(200);  // millimetres
    form.top->setValue(2);
    EXPECT_TRUE(form.saveButton->isEnabled());
    QTest::mouseClick(form.saveButton, Qt::LeftButton);
    EXPECT_FALSE(form.designer->isModified());

    // Printed only after the save, since the receipt takes its template from the file and not from
    // the open designer.
    const auto after = nextReceipt(app, owner, book.folder() + u"/after.pdf"_s);
    ASSERT_GE(leftOf(after, u"SF20261229001"_s), 0) << after.keys().join(u' ').toStdString();
    // 3000 units are 0.3 inch, 21.6 points.
    EXPECT_NEAR(leftOf(after, u"SF20261229001"_s) - leftOf(before, u"SF20261229001"_s), 21.6, 0.5);
    // 200 mm / 25.4 * 72 is about 566.9 points. The tolerance is wider than for the moved field
    // because this is an absolute position, not a difference of two edges.
    EXPECT_NEAR(leftOf(after, u"签字"_s), 200 / 25.4 * 72, 3) << after.keys().join(u' ').toStdString();
    EXPECT_LT(leftOf(before, u"签字"_s), 0);
    EXPECT_GE(leftOf(after, u"保教费"_s), 0);
}

// A label too long for any sheet still lets its band show: the other texts draw, the long one in its box.
TEST_F(Designer, ABandWithALabelTooLongForTheSheetIsStillDrawn) {
    // Counts the dark pixels of the designer's picture. The size is the same for each template, so
    // two counts can be compared; a grey value below 96 counts as ink.
    const auto inkOf = [](ReportTemplate t) {
        ReportDesigner designer;
        designer.setReport(std::move(t));
        designer.resize(1000, 700);
        const QImage shot = designer.grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 96) ++dark;
        return dark;
    };
    ReportTemplate plain = receipt();
    ReportTemplate longer = receipt();
    // The box begins where the number's field ends, 3000 + 1700 = 4700, and ends at 4700 + 1200 =
    // 5900, inside the band's 6000. What is too long is the text and not the box.
    longer.pageHeader.addLabel({1000, 4700, 20000, 1200}, QString(300, u'长'), {u"宋体"_s, 10, false, false})
        .fit = TextFit::Wrap;
    // Had the long label kept the band from being drawn, the title and number would be gone too
    // and the count would fall instead of rise.
    EXPECT_GT(inkOf(longer), inkOf(plain));
}

TEST_F(Designer, ADeletedValueComesBackAndUndoRestoresEachStep) {
    ReportDesignerForm form(book.app(), nullptr, {path});
    ASSERT_TRUE(form.init());
    form.show();
    form.designer->select(DesignItem{BandKind::PageHeader, 1});
    QTest::keyClick(form.designer, Qt::Key_Delete);
    EXPECT_EQ(form.designer->report().pageHeader.items.size(), 1u);
    ASSERT_TRUE(form.save());

    // Reopened, the deleted value is still on offer.
    ReportDesignerForm again(book.app(), nullptr, {path});
    ASSERT_TRUE(again.init());
    again.show();
    const int at = again.valueChoice->findText(u"[单号]"_s);
    ASSERT_GE(at, 0);
    again.valueChoice->setCurrentIndex(at);
    QTest::mouseClick(again.addValueButton, Qt::LeftButton);
    // Makes a second undoable step after the added value, so the two undos below have different
    // things to take back.
    again.designer->setBandHeight(BandKind::Detail, 3000);
    // This reference points into the designer's own report, so it is read before the undo steps
    // change the items.
    const auto& back = std::get<ReportField>(again.designer->report().pageHeader.items.back());
    // The value offered by the list comes back bare: the caption that stood before it in the
    // deleted field is not restored.
    EXPECT_EQ(back.parts, std::vector<TextPart>{ValueRef::variable(u"单号"_s)});
    // Undo runs from the newest step back: the key takes the height from 3000 to 2000, then the
    // button removes the added value and leaves the title label alone.
    QTest::keyClick(again.designer, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(again.designer->report().detail.height, 2000);
    QTest::mouseClick(again.undoButton, Qt::LeftButton);
    EXPECT_EQ(again.designer->report().pageHeader.items.size(), 1u);
    // With both steps undone the report equals the saved one, so it no longer counts as modified.
    EXPECT_FALSE(again.designer->isModified());
}

TEST_F(Designer, ClosingAsksAboutChangesAndNothingDamagedIsOpenedOrLeft) {
    // Kept as raw bytes, both to prove that a declined save leaves the file as it was and to make
    // the damaged file below.
    const QByteArray original = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        ReportDesignerForm form(book.app(), nullptr, {path});
        ASSERT_TRUE(form.init());
        form.show();
        QTest::mouseClick(form.addLabelButton, Qt::LeftButton);
        // The second argument is the answer given to the question; false declines the save, and
        // the form closes without writing.
        book.messages.expect(u"是否保存"_s, false);
        QTest::mouseClick(form.closeButton, Qt::LeftButton);
        EXPECT_TRUE(book.messages.allShown());
        EXPECT_FALSE(form.isVisible());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    // The same QFile is opened for writing further down, which fails on one that is still open.
    f.close();

    // A save that cannot be written is told, and the form stays open with its changes.
    {
        ReportDesignerForm form(book.app(), nullptr, {book.folder() + u"/gone/charge2"_s});
        book.messages.expect(u"无法读取报表模板"_s);
        EXPECT_FALSE(form.init());
    }
    ReportDesignerForm form(book.app(), nullptr, {path});
    ASSERT_TRUE(form.init());
    form.show();
    QTest::mouseClick(form.addLabelButton, Qt::LeftButton);
    // The form already holds its template, so it can go on without the file. The file goes first
    // because rmdir removes only an empty folder.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(book.folder()).rmdir(u"Report"_s));
    // Three messages in this order: the save button fails, closing asks and is told yes, and the
    // save that follows fails as well. That second failure must cancel the closing, or the changes
    // would be lost.
    book.messages.expect(u"无法保存报表模板"_s);
    book.messages.expect(u"是否保存"_s, true);
    book.messages.expect(u"无法保存报表模板"_s);
    QTest::mouseClick(form.saveButton, Qt::LeftButton);
    QTest::mouseClick(form.closeButton, Qt::LeftButton);
    EXPECT_TRUE(book.messages.allShown());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.designer->isModified());

    // A damaged file is refused with the engine's message.
    QDir(book.folder()).mkpath(u"Report"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Half of the JSON text cannot be parsed, whatever the template holds.
    f.write(original.left(original.size() / 2));
    f.close();
    book.messages.expect(u"已损坏"_s);
    ReportDesignerForm damaged(book.app(), nullptr, {path});
    EXPECT_FALSE(damaged.init());
    EXPECT_TRUE(book.messages.allShown());
}

}  // namespace
