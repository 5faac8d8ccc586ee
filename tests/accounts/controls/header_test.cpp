/*
 * Tests the overlay that covers a table's header with its own buttons, and the picture files those
 * buttons are drawn from. Attaching with mergecols() reads a description of merged columns, builds
 * column buttons, group buttons and resizers, and then follows the grid as it scrolls, resizes or
 * changes. Mouse events go to a button's cover and come out as header clicks, column moves or
 * group events. The fixture places a six-column table and the overlay in one form; positions are
 * compared either in form coordinates or relative to the overlay, so the mapping between the two
 * matters throughout.
 */
#include "accounts/controls/db_header.h"
#include "accounts/controls/header_buttons.h"
#include "accounts/controls/header_images.h"
#include "accounts/controls/xp_grid.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace tamsel;
using namespace tamsel::controls;
using namespace Qt::StringLiterals;

namespace {

// Reads at a byte offset without a bounds check, so the length of the array must have been
// verified first.
quint32 le32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

struct Sample {
    int x, y;
    QRgb rgb;
};
struct SkinFile {
    // The length is 54 bytes of header, the padded rows and 2 closing bytes. For 10 by 4 pixels
    // that is 54 + 32 * 4 + 2 = 184; for a 4 by 4 mask with 2 bytes a pixel, 54 + 8 * 4 + 2 = 88.
    const char* name;
    int width, height, length;
    std::vector<Sample> pixels;  // a mask's pixels: white 0xFFFFFF lets the background through, black 0
};

// Every skin file with its size and length, and pixels read off the tables of the design, top row first.
const std::vector<SkinFile> kSkins = {
    {"ghn_pic_1.bmp", 4, 4, 104, {{0, 0, 0xEBEADB}, {3, 1, 0xE2DECD}, {0, 2, 0xD6D2C2}, {2, 3, 0xCBC7B8}}},
    {"ghn_pic_2.bmp", 10, 4, 184, {{9, 0, 0xEBEADB}, {5, 1, 0xE2DECD}, {9, 2, 0xD6D2C2}, {0, 3, 0xCBC7B8}}},
    {"ghn_pic_4.bmp", 4, 10, 176, {{0, 0, 0xEBEADB}, {3, 9, 0xEBEADB}}},
    {"ghn_pic_5.bmp", 10, 10, 376, {{0, 0, 0xEBEADB}, {9, 9, 0xEBEADB}}},
    {"ghn_pic_6.bmp", 4, 10, 176, {{1, 0, 0xEBEADB}, {2, 5, 0xC7C5B2}, {3, 9, 0xFFFFFF}}},
    {"ghn_pic_7.bmp", 4, 4, 104, {{3, 3, 0xEBEADB}}},
    {"ghn_pic_8.bmp", 10, 4, 184, {{9, 3, 0xEBEADB}}},
    {"gho_pic_1.bmp",
     4,
     4,
     104,
     {{0, 0, 0xFAF9F4},
      {0, 1, 0xF9CC68},
      {3, 1, 0xFBCF70},
      {1, 2, 0xFBBA2F},
      {0, 3, 0xFFFFFF},
      {3, 3, 0xFBC553}}},
    {"gho_pic_1.msk", 4, 4, 88, {{0, 3, 0xFFFFFF}, {1, 3, 0}, {0, 0, 0}, {3, 2, 0}}},
    {"gho_pic_2.bmp",
     10,
     4,
     184,
     {{0, 1, 0xFAC042}, {9, 1, 0xF0A400}, {4, 2, 0xF6C456}, {9, 3, 0xDD9600}, {5, 0, 0xFAF9F4}}},
    {"gho_pic_3.bmp",
     4,
     4,
     104,
     {{0, 1, 0xE89E00}, {3, 1, 0xE4C784}, {3, 2, 0xFFFFFF}, {1, 3, 0xDFBE71}, {2, 3, 0xFFFFFF}}},
    {"gho_pic_3.msk", 4, 4, 88, {{3, 2, 0xFFFFFF}, {2, 2, 0}, {2, 3, 0xFFFFFF}, {1, 3, 0}, {3, 1, 0}}},
    {"gho_pic_4.bmp", 4, 10, 176, {{0, 0, 0xFAF8F3}, {2, 6, 0xFAF9F4}, {1, 6, 0xFAF8F3}, {0, 7, 0xFAF9F4}}},
    {"gho_pic_5.bmp", 10, 10, 376, {{9, 6, 0xFAF8F3}, {0, 7, 0xFAF9F4}}},
    {"gho_pic_7.bmp", 4, 4, 104, {{0, 1, 0xFAF9F4}, {0, 2, 0xFAF8F3}}},
    {"gho_pic_8.bmp", 10, 4, 184, {{9, 1, 0xFAF9F4}, {9, 2, 0xFAF8F3}}},
    {"ghp_pic_1.bmp",
     4,
     4,
     104,
     {{0, 0, 0xA5A597}, {1, 1, 0xC1C2B8}, {2, 2, 0xD0D1C9}, {3, 0, 0xDEDFDA}, {3, 3, 0xA5A597}}},
    {"ghp_pic_2.bmp",
     10,
     4,
     184,
     {{6, 0, 0xDEDFDA},
      {7, 0, 0xDDDED6},
      {9, 0, 0xDEDED6},
      {6, 1, 0xDEDFD9},
      {3, 2, 0xDEDFD9},
      {9, 3, 0xA5A597}}},
    {"ghp_pic_3.bmp", 4, 4, 104, {{0, 0, 0xDDDED5}, {3, 0, 0xA5A597}, {2, 1, 0xDDDED5}, {0, 3, 0xA5A597}}},
    {"ghp_pic_4.bmp", 4, 10, 176, {{0, 9, 0xA5A597}, {1, 5, 0xC1C2B8}, {2, 0, 0xD0D1C9}, {3, 3, 0xDEDFDA}}},
    {"ghp_pic_5.bmp",
     10,
     10,
     376,
     {{7, 0, 0xDDDFD6},
      {9, 0, 0xDEDED5},
      {7, 1, 0xDDDED7},
      {7, 4, 0xDEDED6},
      {9, 5, 0xDEDED6},
      {9, 8, 0xDDDED5},
      {0, 9, 0xDEDFD8}}},
    {"ghp_pic_6.bmp",
     4,
     10,
     176,
     {{0, 1, 0xDDDFD6},
      {2, 3, 0xDDDDD6},
      {1, 3, 0xDDDED5},
      {2, 5, 0xDEDED6},
      {2, 8, 0xDDDED5},
      {0, 9, 0xDDDED5},
      {3, 4, 0xA5A597}}},
    {"ghp_pic_7.bmp", 4, 4, 104, {{1, 0, 0xC1C2B8}, {2, 1, 0xD0D1C9}, {3, 2, 0xDEDFDA}, {0, 3, 0xA5A597}}},
    {"ghp_pic_8.bmp",
     10,
     4,
     184,
     {{7, 0, 0xC1C2B6},
      {9, 0, 0xC1C1B6},
      {7, 1, 0xD0D0C6},
      {8, 1, 0xCFD0C6},
      {9, 2, 0xDDDFD6},
      {7, 3, 0xDDDFD6},
      {9, 3, 0xDDDED6}}},
    {"ghp_pic_9.bmp", 4, 4, 104, {{0, 0, 0xC1C1B6}, {3, 0, 0xA5A597}, {1, 1, 0xCFD0C6}, {2, 3, 0xDDDED5}}},
    {"gghn_pic_1.bmp", 4, 4, 104, {{0, 1, 0xEBEADB}, {0, 2, 0xC7C5B2}, {3, 3, 0xFFFFFF}}},
    {"gghn_pic_2.bmp", 10, 4, 184, {{9, 1, 0xEBEADB}, {9, 2, 0xC7C5B2}, {9, 3, 0xFFFFFF}}},
    {"gghn_pic_3.bmp",
     4,
     4,
     104,
     {{1, 0, 0xEBEADB},
      {2, 1, 0xC7C5B2},
      {3, 0, 0xFFFFFF},
      {0, 2, 0xC7C5B2},
      {3, 2, 0xFFFFFF},
      {0, 3, 0xFFFFFF},
      {2, 3, 0xC7C5B2}}},
    {"gghn_pic_9.bmp", 4, 4, 104, {{1, 3, 0xEBEADB}, {2, 0, 0xC7C5B2}, {3, 3, 0xFFFFFF}}},
};

// Ends in a slash because file names are appended directly; a test that needs the folder's own
// path chops it off.
QString imagesOf(test::Book& book) {
    return book.folder() + u"/Images/"_s;
}

// A plain table view of six columns and a few rows, with the overlay beside it in the same container.
class Overlay : public ::testing::Test {
  protected:
    void SetUp() override {
        model.setColumnCount(6);
        model.setRowCount(8);
        for (int c = 0; c < 6; ++c) {
            model.setHeaderData(c, Qt::Horizontal, u"列"_s + QString::number(c + 1));
            for (int r = 0; r < 8; ++r) model.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        }
        form.resize(760, 320);
        grid = new QTableView(&form);
        grid->setModel(&model);
        grid->setGeometry(10, 10, 640, 240);
        // Without the row header the first column starts at the left of the header area, so column
        // c lies at 80 * c on the overlay.
        grid->verticalHeader()->hide();
        QHeaderView* h = grid->horizontalHeader();
        h->setStretchLastSection(false);
        h->setSectionsMovable(true);
        // Lets a column be dragged down to a width of 0, which the resizer test relies on.
        h->setMinimumSectionSize(0);
        h->setFixedHeight(25);
        // Six times 80 is 480, which leaves bare header to the right of the last column in the 640
        // wide grid.
        for (int c = 0; c < 6; ++c) grid->setColumnWidth(c, 80);
        overlay = new DbHeader(book.app(), &form);
        form.show();
        // Later steps map widget positions into the form and grab pixels, so the form has to be on
        // screen and laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The theme is chosen before mergecols(), which builds the plain or the themed buttons.
    // Calling this again on the same overlay replaces the groups and buttons, so button pointers
    // must be fetched anew afterwards.
    void attach(const QString& description, bool themes = false) {
        overlay->setThemes(themes);
        ASSERT_TRUE(overlay->mergecols(grid, description));
    }
    // Takes the logical column, counted from 0, which stays the same when columns are moved. Group
    // numbers count from 1.
    BtnBase* col(int logical) const { return overlay->columnButton(logical); }
    BtnBase* group(int n) const { return overlay->groupButton(n); }
    // Lists the logical column found at each display position, so {1, 0, ...} means that column 1
    // is now shown first.
    std::vector<int> order() const {
        std::vector<int> o;
        for (int v = 0; v < 6; ++v) o.push_back(grid->horizontalHeader()->logicalIndex(v));
        return o;
    }
    QPoint centre(const QWidget* w) const { return w->mapTo(&form, w->rect().center()); }
    // Presses a button's cover, moves the mouse to x (form coordinates) in small steps and lets go there.
    void drag(BtnBase* b, int toX) {
        // The position is mapped into the cover again at every step, because the button moves
        // under the mouse as columns swap. Steps of 3 may end short of the target, as in 40, 43,
        // 46, 49 for 50, so the release is sent at toX itself.
        QWidget* cover = b->cover;
        const QPoint from = centre(cover);
        QTest::mousePress(cover, Qt::LeftButton, {}, cover->mapFrom(&form, from));
        const int step = toX > from.x() ? 3 : -3;
        for (int x = from.x(); step > 0 ? x <= toX : x >= toX; x += step)
            QTest::mouseMove(cover, cover->mapFrom(&form, QPoint(x, from.y())));
        QTest::mouseRelease(cover, Qt::LeftButton, {}, cover->mapFrom(&form, QPoint(toX, from.y())));
    }
    std::vector<QString> groupCaptions() const {
        std::vector<QString> captions;
        for (const auto& g : overlay->groups())
            captions.push_back(g.button ? g.button->caption() : QString());
        return captions;
    }
    // Columns come in the order the overlay lists its members, so a comparison checks order as
    // well as membership.
    std::vector<int> membersOf(int n) const {
        std::vector<int> columns;
        for (const auto& m : overlay->members())
            if (m.groupno == n) columns.push_back(m.column);
        return columns;
    }

    test::Book book;
    QStandardItemModel model;
    QWidget form;
    // The form owns both through Qt's parent link. A test may delete the grid early, but then has
    // to clear this pointer.
    QTableView* grid = nullptr;
    DbHeader* overlay = nullptr;
};

}  // namespace

TEST(HeaderImages, WritesTheSkinFilesByteForByteOnlyWhenMissing) {
    test::Book book;
    const QString folder = imagesOf(book);
    ASSERT_TRUE(QDir().mkpath(folder));
    Images first(folder);
    EXPECT_TRUE(first.ready);
    ASSERT_EQ(Images::fileNames().size(), 29);
    for (const SkinFile& skin : kSkins) {
        SCOPED_TRACE(skin.name);
        QFile file(folder + QString::fromLatin1(skin.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray b = file.readAll();
        const bool mask = QString::fromLatin1(skin.name).endsWith(u".msk"_s);
        // Rows are padded to a multiple of 4 bytes: 10 pixels of 3 bytes make 30, and (30 + 3) / 4
        // * 4 = 32. A mask row of 4 pixels has 8 bytes and needs no padding.
        const int bytesPerPixel = mask ? 2 : 3;
        const int stride = (skin.width * bytesPerPixel + 3) / 4 * 4;
        // Must stop the test on a wrong length, since the reads below use fixed offsets.
        ASSERT_EQ(b.size(), skin.length);
        EXPECT_EQ(b.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(b, 2), quint32(skin.length));
        EXPECT_EQ(le32(b, 6), 0u);
        EXPECT_EQ(le32(b, 10), 54u);
        EXPECT_EQ(le32(b, 14), 40u);
        EXPECT_EQ(le32(b, 18), quint32(skin.width));
        EXPECT_EQ(le32(b, 22), quint32(skin.height));
        EXPECT_EQ(le16(b, 26), 1);
        EXPECT_EQ(le16(b, 28), bytesPerPixel * 8);
        EXPECT_EQ(le32(b, 30), 0u);
        // The image size field counts the 2 closing bytes too: 32 * 4 + 2 = 130 for a 10 by 4
        // picture.
        EXPECT_EQ(le32(b, 34), quint32(stride * skin.height + 2));
        EXPECT_EQ(le32(b, 38), 3779u);
        EXPECT_EQ(le32(b, 42), 3779u);
        EXPECT_EQ(le32(b, 46), 0u);
        EXPECT_EQ(le32(b, 50), 0u);
        EXPECT_EQ(b.right(2), QByteArray(2, '\0'));
        if (skin.width == 10 && !mask) {
            // A row of ten pixels: 30 bytes and two zeros to make 32.
            EXPECT_EQ(stride, 32);
            EXPECT_EQ(b.mid(54 + 30, 2), QByteArray(2, '\0'));
        }
        // Read back by the toolkit's own reader, which knows nothing of how the file was made.
        const QImage image = QImage::fromData(b, "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(skin.width, skin.height));
        for (const Sample& s : skin.pixels) {
            // Drops the alpha byte, which the sample table does not hold.
            const QRgb got = image.pixel(s.x, s.y) & 0xFFFFFF;
            // A mask stores 16 bits a pixel, fewer per colour than the table's values, so it is
            // judged only as light or dark.
            if (mask)
                EXPECT_EQ(qGray(got) > 128, s.rgb == 0xFFFFFF) << s.x << "," << s.y;
            else
                EXPECT_EQ(got, s.rgb) << s.x << "," << s.y << " " << std::hex << got;
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 29);

    // An edited picture stays; a deleted mask alone is written again.
    QFile edited(folder + u"ghn_pic_5.bmp"_s);
    // Opening for writing empties the file, leaving 4 bytes that are no picture at all. It must
    // survive even so, because a file is judged by its presence and not by its content.
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("mine");
    edited.close();
    ASSERT_TRUE(QFile::remove(folder + u"gho_pic_1.msk"_s));
    // Taken before the second run, to show that a file already there is not written again even
    // with the same bytes.
    const QDateTime before = QFileInfo(folder + u"ghp_pic_5.bmp"_s).lastModified();
    Images second(folder);
    EXPECT_TRUE(second.ready);
    EXPECT_EQ(QFileInfo(folder + u"gho_pic_1.msk"_s).size(), 88);
    QFile kept(folder + u"ghn_pic_5.bmp"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    EXPECT_EQ(QFileInfo(folder + u"ghp_pic_5.bmp"_s).lastModified(), before);
}

TEST_F(Overlay, AttachingWritesItsPicturesAndTheCursorReads) {
    attach({});
    const QString folder = imagesOf(book);
    for (const QString& name : Images::fileNames())
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
    // The pictures are loaded rather than just looked for, so a file that exists but cannot be
    // decoded fails here.
    const QImage hover(folder + u"dbgh_hover_2k.png"_s);
    ASSERT_EQ(hover.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(hover.pixel(7, 7)), 128);
    EXPECT_EQ(qRed(hover.pixel(7, 7)), 255);
    const QImage marker(folder + u"dbgh_empty.gif"_s);
    ASSERT_EQ(marker.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(marker.pixel(0, 0)), 0);
    const QImage cursor(folder + u"resize_we.cur"_s, "CUR");
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_EQ(cursor.pixel(16, 16) & 0xFFFFFF, 0u);  // the bar through the middle is black
    EXPECT_EQ(qAlpha(cursor.pixel(0, 0)), 0);        // the corners are clear
}

TEST_F(Overlay, AttachesOnlyToAGridAndCoversItsHeader) {
    QLineEdit box(&form);
    // A refused host leaves the overlay hidden and with no host, so a failed call has nothing to
    // undo.
    EXPECT_FALSE(overlay->mergecols(&box));
    EXPECT_FALSE(overlay->mergecols(nullptr));
    EXPECT_EQ(overlay->host(), nullptr);
    EXPECT_TRUE(overlay->isHidden());

    attach({});
    const QHeaderView* h = grid->horizontalHeader();
    // The overlay and the grid are siblings in the form, so the header's place has to be mapped
    // into form coordinates before the two can be compared.
    EXPECT_EQ(overlay->geometry(), QRect(h->mapTo(&form, QPoint(0, 0)), h->size()));
    EXPECT_TRUE(overlay->groups().empty());
    for (int c = 0; c < 6; ++c) {
        ASSERT_NE(col(c), nullptr);
        // Object names count columns from 1, while the buttons are asked for from 0.
        EXPECT_EQ(col(c)->objectName(), u"gd_head_"_s + QString::number(c + 1));
        EXPECT_EQ(col(c)->caption(), u"列"_s + QString::number(c + 1));
        EXPECT_EQ(col(c)->geometry(), QRect(80 * c, 0, 80, 25));
        EXPECT_NE(dynamic_cast<Btn2k*>(col(c)), nullptr);
    }
    ASSERT_EQ(overlay->resizers().size(), 6u);
    // A resizer is 10 wide and straddles the right edge of its column: 80 - 5 = 75.
    EXPECT_EQ(overlay->resizers()[0]->geometry(), QRect(75, 0, 10, 25));
}

TEST_F(Overlay, ReadsMergeDescriptionsAndSurvivesMalformedOnes) {
    struct Case {
        QString description;
        std::vector<std::vector<int>> groups;  // member columns of each group, by display order at attaching
        std::vector<QString> titles;
    };
    // Parts are separated by a bar; positions count from 1 and are held to the six columns.
    // Reversed ends are swapped (5-2 is 2 to 5), and a single number or a missing start runs from
    // 1. Digits before stray letters count. A column stays with the first group that claims it, so
    // 2-5 after 1-3 gets only 4 and 5, and -7 after 2-4 gets 1, 5 and 6. A huge number ends at the
    // last column. Parts that yield no column make no group and use up no number.
    const std::vector<Case> cases = {
        {u"2-3,Money|5-6,Notes,sum.bmp"_s, {{1, 2}, {4, 5}}, {u"Money"_s, u"Notes"_s}},
        {u"5-2,A"_s, {{1, 2, 3, 4}}, {u"A"_s}},
        {u"3,A"_s, {{0, 1, 2}}, {u"A"_s}},
        {u"8-9,A|2,B"_s, {{0, 1}}, {u"B"_s}},
        {u"1-3,A|2-5,B"_s, {{0, 1, 2}, {3, 4}}, {u"A"_s, u"B"_s}},
        {u"2-3, 带空格 "_s, {{1, 2}}, {u" 带空格 "_s}},
        {u""_s, {}, {}},
        {u"|||"_s, {}, {}},
        {u",,,|,X"_s, {}, {}},
        {u"abc,X|-,Y|0-0,Z"_s, {}, {}},
        {u"2x-4y,A,,|-7,B"_s, {{1, 2, 3}, {0, 4, 5}}, {u"A"_s, u"B"_s}},
        {u"99999999999999-1,Big"_s, {{0, 1, 2, 3, 4, 5}}, {u"Big"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        attach(c.description);
        ASSERT_EQ(overlay->groups().size(), c.groups.size());
        for (size_t g = 0; g < c.groups.size(); ++g) {
            // Group numbers start at 1 and the list of expectations at 0, hence the added 1.
            EXPECT_EQ(membersOf(int(g) + 1), c.groups[g]);
            EXPECT_EQ(groupCaptions()[g], c.titles[g]);
            EXPECT_EQ(group(int(g) + 1)->objectName(), u"ggd_head_"_s + QString::number(g + 1));
        }
    }
}

TEST_F(Overlay, SplitsTheHeightBetweenTheTwoRows) {
    for (const bool themes : {false, true}) {
        SCOPED_TRACE(themes ? "themed" : "plain");
        attach(u"2-3,合计"_s, themes);
        EXPECT_EQ(overlay->themes(), themes);
        // Plain rows fill the header's 25 pixels as 13 + 12. Themed rows take 12 + 12 = 24, and an
        // ungrouped button spans the sum of both.
        const int groupRow = themes ? 12 : 13;
        const int columnRow = 12;
        EXPECT_EQ(group(1)->geometry(), QRect(80, 0, 160, groupRow));
        EXPECT_EQ(col(1)->geometry(), QRect(80, groupRow, 80, columnRow));
        EXPECT_EQ(col(2)->geometry(), QRect(160, groupRow, 80, columnRow));
        EXPECT_EQ(col(0)->geometry(), QRect(0, 0, 80, groupRow + columnRow));
        EXPECT_EQ(themes, dynamic_cast<BtnGpxp*>(group(1)) != nullptr);
        EXPECT_EQ(themes, dynamic_cast<BtnXp*>(col(0)) != nullptr);
    }
}

TEST_F(Overlay, FollowsScrollingCaptionsAndPictures) {
    // With scrolling per item, a scroll bar value of 1 means one whole column, and a 300 wide grid
    // cannot show all 480 pixels of columns.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->resize(300, 240);
    attach({});
    EXPECT_EQ(overlay->leftcolumn(), 1);
    // A QPointer turns null when its resizer is deleted, so a rebuild shows up even if a new
    // resizer were given the same address.
    QPointer<Resizer> firstResizer = overlay->resizers().front();

    grid->verticalScrollBar()->setValue(3);
    EXPECT_EQ(overlay->resizers().front(), firstResizer);  // vertical scrolling rebuilds nothing

    // Column 0 leaves the view, so its button hides and column 1 moves to x = 0. The resizer list
    // then starts with the first column in view.
    grid->horizontalScrollBar()->setValue(1);
    EXPECT_EQ(overlay->leftcolumn(), 2);
    EXPECT_TRUE(col(0)->isHidden());
    EXPECT_EQ(col(1)->x(), 0);
    EXPECT_EQ(overlay->resizers().front()->objectName(), u"resizer_2"_s);

    model.setHeaderData(3, Qt::Horizontal, u"新标题"_s);
    EXPECT_EQ(col(3)->caption(), u"新标题"_s);
    EXPECT_EQ(col(2)->caption(), u"列3"_s);

    QPixmap sign(12, 12);
    sign.fill(Qt::red);
    model.setHeaderData(2, Qt::Horizontal, QIcon(sign), Qt::DecorationRole);
    EXPECT_TRUE(col(2)->showsPicture());
    EXPECT_FALSE(col(3)->showsPicture());
    model.setHeaderData(2, Qt::Horizontal, QVariant(), Qt::DecorationRole);
    EXPECT_FALSE(col(2)->showsPicture());

    // Column 1 stands at 0 after the scroll, so with column 2 gone, column 3 moves from 160 to 80.
    grid->setColumnHidden(2, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(col(2)->isHidden());
    EXPECT_EQ(col(3)->x(), 80);
}

TEST_F(Overlay, FindsAColumnButtonByItsName) {
    attach(u"2-3,甲"_s);
    model.setHeaderData(4, Qt::Horizontal, u"Memo"_s);
    // Moving the column to the front must not change the answer: the search goes by caption,
    // ignoring case, and returns the button of the logical column.
    grid->horizontalHeader()->moveSection(4, 0);
    EXPECT_EQ(overlay->getheaderobjbyname(u"memo"_s), col(4));
    EXPECT_EQ(overlay->getheaderobjbyname(u"列3"_s), col(2));
    EXPECT_EQ(overlay->getheaderobjbyname(u"甲"_s), nullptr);   // a group's title names no column
    EXPECT_EQ(overlay->getheaderobjbyname(u"列5"_s), nullptr);  // the caption it had
    EXPECT_EQ(overlay->getheaderobjbyname({}), nullptr);
}

TEST_F(Overlay, ShrinksWithAShortGridAndComesBack) {
    attach({});
    const int left = overlay->x();
    // The overlay takes the smaller of the header's and the grid's height, so it does not hang out
    // below a 15 high grid.
    grid->resize(640, 15);
    EXPECT_EQ(overlay->height(), 15);
    EXPECT_EQ(overlay->x(), left);
    // A grid this low puts the overlay far off to the left instead of hiding it, with its height
    // held at 3.
    grid->resize(640, 2);
    EXPECT_EQ(overlay->height(), 3);
    EXPECT_EQ(overlay->x(), -10000);
    grid->resize(640, 240);
    EXPECT_EQ(overlay->x(), left);
    EXPECT_EQ(overlay->height(), 25);
    // Shrinking and growing once more shows that the full height of 25 is not lost to the reduced
    // one.
    grid->resize(640, 15);
    grid->resize(640, 240);
    EXPECT_EQ(overlay->height(), 25);
}

TEST_F(Overlay, ReadsPicturePositionsAndLaysCaptionsOut) {
    // The setting comes down to 0 or 1. A value that reads as a number other than zero gives 1, so
    // 2 becomes 1, and whatever cannot be read as a number gives 0.
    const std::vector<std::pair<QVariant, int>> positions = {
        {QVariant(u"0"_s), 0},         {QVariant(true), 1},     {QVariant(2), 1},
        {QVariant(false), 0},          {QVariant(u"abc"_s), 0}, {QVariant(0.0), 0},
        {QVariant(QColor(Qt::red)), 0}};
    for (const auto& [value, expected] : positions) {
        overlay->setPicposition(value);
        EXPECT_EQ(overlay->picposition(), expected) << value.toString().toStdString();
    }

    attach(u"1-2,组"_s);
    // Two lines centred as one block.
    BtnBase* b = col(3);
    b->resize(80, 60);
    // The carriage return and line feed together make one break, so the block is two lines high
    // and not three.
    b->setCaption(u"上\r\n下"_s);
    const QFontMetrics fm(b->myheader->font);
    EXPECT_EQ(b->myheader->height(), 2 * fm.height());
    EXPECT_EQ(b->myheader->y(), qRound((60 - 2 * fm.height()) / 2.0));
    // A picture beside a caption too wide for the button gives up the spacing, then sits 1 pixel in.
    const QString picture = book.folder() + u"/sign.png"_s;
    // The picture has to be on disk before setPicture() is called, since a path with no file shows
    // nothing, as the end of the test checks. Its 10 pixels still take up a 16 pixel place.
    QPixmap(10, 10).save(picture);
    b->setCaption(u"很长很长很长的标题"_s);
    b->setPicture(picture);
    ASSERT_TRUE(b->showsPicture());
    overlay->setPicposition(0);
    const int tw = QFontMetrics(b->myheader->font).horizontalAdvance(b->caption());
    b->resize(tw + 16 + 2, 25);  // room for the picture with no spacing, x = 1
    EXPECT_EQ(b->icon->x(), 1);
    EXPECT_EQ(b->myheader->x(), 1 + 16);
    // With 10 pixels less than the caption needs, the caption keeps its right end at the button's
    // edge and starts at -10, running under the picture.
    b->resize(tw - 10, 25);
    EXPECT_EQ(b->icon->x(), 1);
    EXPECT_EQ(b->myheader->x(), tw - 10 - tw);
    overlay->setPicposition(1);
    b->resize(tw - 10, 25);
    // The button already has this size, and Qt sends no resize event for an unchanged size, so the
    // layout has to be asked for.
    b->layoutCaption();
    EXPECT_EQ(b->icon->x(), tw - 10 - 16 - 1);
    EXPECT_EQ(b->myheader->x(), 0);
    b->setPicture(book.folder() + u"/none.png"_s);
    EXPECT_FALSE(b->showsPicture());
}

TEST_F(Overlay, AnUnwritablePictureFolderFallsBackToPlainButtons) {
    // A file where the folder should be: it can be neither created nor written into.
    QFile blocker(imagesOf(book).chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The warning appears during mergecols(), so it must be expected beforehand. The call still
    // succeeds, only with plain buttons.
    book.messages.expect(u"无法创建存储图片的临时文件夹 !\n\n系统将使用无主题样式的表格。"_s);
    ASSERT_TRUE(overlay->mergecols(grid, u"2-3,组"_s));
    ASSERT_EQ(book.messages.shown.size(), 1u);
    EXPECT_EQ(book.messages.shown[0].title, u"警告"_s);
    EXPECT_EQ(book.messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(overlay->themes());
    EXPECT_NE(dynamic_cast<Btn2k*>(col(0)), nullptr);
    EXPECT_TRUE(QFileInfo(imagesOf(book).chopped(1)).isFile());
    // The overlay still works: a drag reorders.
    drag(col(0), centre(col(3)).x() + 20);
    EXPECT_EQ(order().front(), 1);
}

TEST_F(Overlay, ClickReachesTheHeaderAndAPressShowsTheShadow) {
    attach({});
    std::vector<int> clicked;
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked,
                     [&](int c) { clicked.push_back(c); });
    auto* b = static_cast<Btn2k*>(col(2));
    const QColor caption = b->forecolor();
    QTest::mousePress(b->cover, Qt::LeftButton, {}, QPoint(10, 10));
    // The shadow is looked up by name in the form because it exists only between press and
    // release; the same search must find nothing afterwards.
    QWidget* shadow = form.findChild<QWidget*>(u"dbgh_dragshadow_outer"_s);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->geometry().top(), overlay->geometry().bottom() + 1);
    // The inner part marks the pressed column at its place on the overlay: column 2 starts at 2 *
    // 80 = 160.
    EXPECT_EQ(shadow->findChild<QWidget*>(u"cntInner"_s)->geometry(), QRect(160, 0, 80, shadow->height()));
    EXPECT_TRUE(b->pushedShown());
    EXPECT_EQ(b->forecolor(), QColor(255, 255, 255));
    QTest::mouseRelease(b->cover, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form.findChild<QWidget*>(u"dbgh_dragshadow_outer"_s), nullptr);
    EXPECT_FALSE(b->pushedShown());
    EXPECT_EQ(b->forecolor(), caption);
    EXPECT_EQ(clicked, std::vector<int>{2});

    // A fixed header: no shadow, no pressed look, no swap, but the click still arrives.
    grid->horizontalHeader()->setSectionsMovable(false);
    attach({});
    // Fetched again because the second attach replaces the buttons, which would leave the old
    // pointer dangling.
    b = static_cast<Btn2k*>(col(0));
    QTest::mousePress(b->cover, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form.findChild<QWidget*>(u"dbgh_dragshadow_outer"_s), nullptr);
    EXPECT_FALSE(b->pushedShown());
    QTest::mouseRelease(b->cover, Qt::LeftButton, {}, QPoint(10, 10));
    // The drag adds no click of its own, so the list below holds just the two presses released in
    // place.
    drag(col(0), centre(col(2)).x());
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

TEST_F(Overlay, ASetHeaderColourPressesToItsReverse) {
    model.setHeaderData(1, Qt::Horizontal, QColor(240, 250, 255), Qt::BackgroundRole);
    attach({});
    auto* set = static_cast<Btn2k*>(col(1));
    auto* unset = static_cast<Btn2k*>(col(2));
    EXPECT_EQ(set->backColor, QColor(240, 250, 255));
    EXPECT_FALSE(unset->backColor.isValid());
    QTest::mousePress(set->cover, Qt::LeftButton, {}, QPoint(5, 5));
    // Each channel is taken from 255: 240, 250, 255 turn into 15, 5, 0. The pixel at 3, 3 lies
    // inside the face, clear of its border.
    EXPECT_EQ(set->shpPush->grab().toImage().pixelColor(3, 3), QColor(15, 5, 0));
    QTest::mouseRelease(set->cover, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(unset->cover, Qt::LeftButton, {}, QPoint(5, 5));
    // With no colour set there is nothing to reverse, and the pressed face is black.
    EXPECT_EQ(unset->shpPush->grab().toImage().pixelColor(3, 3), QColor(0, 0, 0));
    QTest::mouseRelease(unset->cover, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(Overlay, DraggingReordersColumnsAndGroups) {
    attach(u"2-3,甲|5-6,乙"_s);
    int clicks = 0;
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, [&] { ++clicks; });
    // Columns: 0 | [1 2] | 3 | [4 5]. A grouped column stays inside its group, however far it is dragged.
    drag(col(1), 600);
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1, 3, 4, 5}));
    drag(col(1), 0);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // A group passes an ungrouped column with all its columns, in their order.
    drag(group(1), centre(col(3)).x() + 30);
    // Column 3 slips in before the group, so the group now starts behind two columns, at 2 * 80 =
    // 160.
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 1, 2, 4, 5}));
    EXPECT_EQ(group(1)->geometry(), QRect(160, 0, 160, 13));
    // ... and passes a whole other group.
    drag(group(1), centre(group(2)).x() + 70);
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 4, 5, 1, 2}));
    // An ungrouped column passes a group the same way.
    drag(col(0), centre(group(2)).x() + 70);
    // On the form, column 0 starts at 10 and passes column 3 at 90. The 160 wide group is then
    // passed beyond 90 + 160 = 250. The mouse stops at 320, short of the button's new right edge
    // at 330, so the last group is not passed.
    EXPECT_EQ(order(), (std::vector<int>{3, 4, 5, 0, 1, 2}));
    EXPECT_EQ(col(0)->x(), 240);
    EXPECT_EQ(clicks, 0);  // the release that ends a drag is no click
}

TEST_F(Overlay, APassMatchesTheNeighboursWidth) {
    grid->setColumnWidth(1, 40);   // narrower than the dragged column
    grid->setColumnWidth(2, 160);  // wider
    attach({});
    // Column 0 (80 wide) passes column 1 (40 wide) as soon as the mouse reaches its own right edge.
    BtnBase* b = col(0);
    QWidget* cover = b->cover;
    const int y = centre(cover).y();
    // The moves are sent one by one instead of through drag(), because the order has to be read
    // just before and just after each limit.
    QTest::mousePress(cover, Qt::LeftButton, {}, cover->mapFrom(&form, QPoint(centre(cover).x(), y)));
    // The form x of the button is 10, so its right edge is 90: nothing happens at 89 and the swap
    // comes at 90.
    const int right = overlay->formX(b) + 80;
    QTest::mouseMove(cover, cover->mapFrom(&form, QPoint(right - 1, y)));
    EXPECT_EQ(order().front(), 0);
    QTest::mouseMove(cover, cover->mapFrom(&form, QPoint(right, y)));
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2, 3, 4, 5}));
    // The next neighbour is 160 wide: passed only beyond L + 160.
    const int left = overlay->formX(b);
    QTest::mouseMove(cover, cover->mapFrom(&form, QPoint(left + 160, y)));
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2, 3, 4, 5}));
    QTest::mouseMove(cover, cover->mapFrom(&form, QPoint(left + 161, y)));
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    EXPECT_EQ(b->x(), 200);
    // The shadow's marker has to move along with the button during the drag, not just at its end.
    EXPECT_EQ(form.findChild<QWidget*>(u"cntInner"_s)->x(), 200);
    QTest::mouseRelease(cover, Qt::LeftButton, {}, cover->mapFrom(&form, QPoint(left + 161, y)));
}

TEST_F(Overlay, HiddenColumnsAreSkippedAndTheSearchStopsAtTheEnds) {
    grid->setColumnHidden(1, true);
    attach({});
    drag(col(0), centre(col(2)).x() + 30);
    // The visible neighbour is column 2, so column 0 lands behind it and the hidden column 1 is
    // carried past as well.
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    drag(col(5), 1000);  // nothing to its right
    EXPECT_EQ(order().back(), 5);
    drag(col(2), -200);  // the hidden one is all there is to its left
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3, 4, 5}));

    // A column scrolled out of view is passed over too.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->resize(200, 240);
    grid->horizontalScrollBar()->setValue(2);  // col 2 leaves the view on the left
    // Confirms the setup: were column 2 still in view, the drag to the left would be right to pass
    // it.
    ASSERT_TRUE(col(2)->isHidden());
    drag(col(0), -200);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3, 4, 5}));
}

TEST_F(Overlay, TheResizerDragsAGuideLineAndSetsTheWidth) {
    attach({});
    QHeaderView* h = grid->horizontalHeader();
    Resizer* r = overlay->resizers()[1];
    ASSERT_EQ(r->host, col(1));
    const int y = 12;
    // Turns a form x into the resizer's own coordinates at the moment of the call, so it stays
    // right if the resizer has moved.
    const auto at = [&](int formX) {
        return r->mapFrom(&form, QPoint(formX, r->mapTo(&form, QPoint(0, y)).y()));
    };
    const int edge = overlay->formX(col(1)) + 80;

    // The press is 2 pixels beside the edge, yet the line starts on the edge and keeps that
    // distance. A travel of 30 therefore gives 80 + 30 = 110, and column 2 starts at 80 + 110 =
    // 190.
    QTest::mousePress(r, Qt::LeftButton, {}, at(edge + 2));
    auto* line = form.findChild<QWidget*>(u"lneDbghResizer"_s);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x(), edge);
    QTest::mouseMove(r, at(edge + 32));
    EXPECT_EQ(line->x(), edge + 30);
    QTest::mouseRelease(r, Qt::LeftButton, {}, at(edge + 32));
    EXPECT_EQ(form.findChild<QWidget*>(u"lneDbghResizer"_s), nullptr);
    EXPECT_EQ(h->sectionSize(1), 110);
    EXPECT_EQ(col(2)->x(), 190);

    // Pressed and released in place: nothing changes.
    r = overlay->resizers()[2];
    QTest::mousePress(r, Qt::LeftButton, {}, QPoint(5, y));
    QTest::mouseRelease(r, Qt::LeftButton, {}, QPoint(5, y));
    EXPECT_EQ(h->sectionSize(2), 80);

    // Narrowed to nothing at the button's left edge, and widened no further than the grid's inner edge.
    r = overlay->resizers()[0];
    QTest::mousePress(r, Qt::LeftButton, {}, at(overlay->formX(col(0)) + 80));
    // The target lies far left of the button, so the line has to stop at the button's left edge;
    // otherwise the width would go below 0.
    QTest::mouseMove(r, at(-500));
    QTest::mouseRelease(r, Qt::LeftButton, {}, at(-500));
    EXPECT_EQ(h->sectionSize(0), 0);
    r = overlay->resizers().back();
    ASSERT_EQ(r->host, col(5));
    // This is the form x of the viewport's last pixel, the furthest the guide line may go.
    const int inner = grid->viewport()->mapTo(&form, QPoint(grid->viewport()->width() - 1, 0)).x();
    QTest::mousePress(r, Qt::LeftButton, {}, QPoint(5, y));
    QTest::mouseMove(r, at(2000));
    EXPECT_EQ(form.findChild<QWidget*>(u"lneDbghResizer"_s)->x(), inner);
    QTest::mouseRelease(r, Qt::LeftButton, {}, at(2000));
    EXPECT_EQ(overlay->formX(col(5)) + h->sectionSize(5), inner);
}

TEST_F(Overlay, GroupButtonsRaiseTheirOwnEvents) {
    attach(u"3-4,Fees"_s);
    std::vector<QString> clicks, rights;
    QObject::connect(overlay, &DbHeader::evClick, [&](const QString& s) { clicks.push_back(s); });
    QObject::connect(overlay, &DbHeader::evRightClick, [&](const QString& s) { rights.push_back(s); });
    int menus = 0;
    grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::customContextMenuRequested, [&] { ++menus; });
    // A group belongs to no single header section, so its clicks come from the overlay itself as a
    // two-digit group number, a comma and the title. A right click on a column button goes to the
    // header's own menu instead, which is why menus ends at 1.
    QTest::mouseClick(group(1)->cover, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseClick(group(1)->cover, Qt::RightButton, {}, QPoint(20, 5));
    QTest::mouseClick(col(0)->cover, Qt::RightButton, {}, QPoint(20, 5));
    EXPECT_EQ(clicks, std::vector<QString>{u"01,Fees"_s});
    std::vector<QString> doubles;
    QObject::connect(overlay, &DbHeader::evDblClick, [&](const QString& s) { doubles.push_back(s); });
    std::vector<int> headerDoubles;
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked,
                     [&](int c) { headerDoubles.push_back(c); });
    // Emptied so that what follows counts only clicks raised by the double clicks.
    clicks.clear();
    QTest::mouseDClick(group(1)->cover, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseDClick(col(4)->cover, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(doubles, std::vector<QString>{u"01,Fees"_s});
    EXPECT_EQ(headerDoubles, std::vector<int>{4});
    EXPECT_TRUE(clicks.empty());  // the release that ends a double click is no click
    EXPECT_EQ(rights, std::vector<QString>{u"01,Fees"_s});
    EXPECT_EQ(menus, 1);
}

TEST_F(Overlay, ThemedFacesShowTheirStates) {
    // A column of fixed width gets no resizer, which leaves five of them at the end of the test.
    grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Fixed);
    attach(u"2-3,组"_s, true);
    auto* plain = static_cast<BtnXp*>(col(0));
    auto* member = static_cast<BtnXp*>(col(1));
    auto* g = static_cast<BtnXp*>(group(1));
    // The right divider stops 4 pixels short of the top, except under a group.
    const auto divider = [](BtnXp* b, int y) {
        // Samples the column of pixels second from the right, where the divider is drawn, and
        // drops the alpha byte.
        return b->btnNorm->grab().toImage().pixel(b->width() - 2, y) & 0xFFFFFF;
    };
    EXPECT_EQ(divider(plain, 1), 0xEBEADBu);
    EXPECT_EQ(divider(plain, 10), 0xC7C5B2u);
    EXPECT_EQ(divider(plain, plain->height() - 2), 0xD6D2C2u);
    EXPECT_EQ(divider(member, 1), 0xC7C5B2u);
    // A column's hover face has the orange bar; a group's has none.
    const QImage columnOver = plain->btnOver->grab().toImage();
    const QImage groupOver = g->btnOver->grab().toImage();
    // The blue channel tells the faces apart: the orange bar has little blue, while the near-white
    // group face has a lot.
    EXPECT_LT(qBlue(columnOver.pixel(20, plain->height() - 3)), 0x80);
    EXPECT_GT(qBlue(groupOver.pixel(20, g->height() - 3)), 0xE0);

    // The enter and leave events are sent by hand, so the hover state does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(plain->cover, &enter);
    EXPECT_FALSE(plain->btnOver->isHidden());
    QTest::mousePress(plain->cover, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(plain->btnPush->isHidden());
    QTest::mouseRelease(plain->cover, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(plain->btnPush->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plain->cover, &leave);
    EXPECT_TRUE(plain->btnOver->isHidden());

    // A header that cannot move shows its hover face while pressed, never the pressed one.
    grid->horizontalHeader()->setSectionsMovable(false);
    attach({}, true);
    plain = static_cast<BtnXp*>(col(0));
    QApplication::sendEvent(plain->cover, &enter);
    QTest::mousePress(plain->cover, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(plain->btnPush->isHidden());
    EXPECT_FALSE(plain->btnOver->isHidden());
    QTest::mouseRelease(plain->cover, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(overlay->resizers().size(), 5u);  // the fixed-width column has no resizer
}

TEST(OverlayOnTheAccountsGrid, AClickOnAButtonSortsTheGrid) {
    struct Account {
        QString name;
        Money balance;
    };
    test::Book book;
    book.open();
    std::vector<Account> rows = {{u"现金"_s, *Money::parse(u"100"_s)}, {u"银行"_s, *Money::parse(u"20"_s)}};
    QWidget form;
    form.resize(500, 300);
    controls::XpGrid grid(book.app(), &form);
    // No layout store is set up for this book, so the grid is told not to save its settings.
    grid.autosavesetting = false;
    grid.setColumns(
        std::vector<Column<Account>>{{u"名称"_s, 100, &Account::name}, {u"余额"_s, 90, &Account::balance}});
    grid.setRows(rows);
    grid.setGeometry(5, 5, 400, 200);
    DbHeader overlay(book.app(), &form);
    overlay.setThemes(false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(overlay.mergecols(&grid));
    // The click takes the whole way: cover, header click, then the grid's own sort. The second
    // click on the same button reverses the order.
    QTest::mouseClick(overlay.columnButton(1)->cover, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(grid.sortState(), tamsel::XpGrid::Sort::Ascending);
    EXPECT_EQ(grid.sortColumn(), 1);
    EXPECT_TRUE(overlay.columnButton(1)->showsPicture());  // the sort arrow moves onto the button
    EXPECT_FALSE(overlay.columnButton(0)->showsPicture());
    QTest::mouseClick(overlay.columnButton(1)->cover, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(grid.sortState(), tamsel::XpGrid::Sort::Descending);
    // Repainting that was held back during the sort must be switched on again by the end.
    EXPECT_TRUE(form.updatesEnabled());
}

TEST_F(Overlay, KeepsALockItDidNotTakeAndLeavesNoneOfItsOwn) {
    attach(u"2-3,甲"_s);
    // The test holds the lock itself here. The drag must still reorder the columns and must leave
    // updates off, since it did not turn them off.
    form.setUpdatesEnabled(false);
    drag(group(1), centre(col(3)).x() + 30);
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 1, 2, 4, 5}));
    EXPECT_FALSE(form.updatesEnabled());
    form.setUpdatesEnabled(true);
    // The group starts at 170 on the form and passes column 3 on its left, then starts at 90. The
    // mouse stops at 100, inside it, so column 0 stays first.
    drag(group(1), centre(col(3)).x() - 30);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(form.updatesEnabled());
}

TEST_F(Overlay, AGestureCutShortOrALostGridLeavesNothingBehind) {
    attach(u"2-3,甲"_s);
    QTest::mousePress(overlay->resizers()[0], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(form.findChild<QWidget*>(u"lneDbghResizer"_s), nullptr);
    // The resizer never gets its release, so the new layout has to take the guide line away.
    grid->resize(500, 240);  // lays the overlay out again under the held resizer
    QCoreApplication::processEvents();
    EXPECT_EQ(form.findChild<QWidget*>(u"lneDbghResizer"_s), nullptr);

    BtnBase* b = col(0);
    QTest::mousePress(b->cover, Qt::LeftButton, {}, QPoint(5, 5));
    // The grid goes while a button is held down. The buttons belong to the overlay and outlive it,
    // so the release still has a target and has to clear the shadow without a host.
    delete grid;
    grid = nullptr;
    QTest::mouseRelease(b->cover, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.findChild<QWidget*>(u"dbgh_dragshadow_outer"_s), nullptr);
    EXPECT_EQ(overlay->host(), nullptr);
    // With no host left, redrawing and clicking must both do nothing instead of reaching for the
    // deleted grid.
    overlay->redraw();
    QTest::mouseClick(col(1)->cover, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(OverlayOnAFormNotYetShown, CoversTheHeaderOnceTheLayoutHasPlacedTheGrid) {
    test::Book book;
    QStandardItemModel model(3, 4);
    QWidget form;
    auto* grid = new QTableView(&form);
    grid->setModel(&model);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(20, 30, 20, 20);
    layout->addWidget(grid);
    DbHeader overlay(book.app(), &form);
    overlay.setThemes(false);
    // Attached before the layout has given the grid its place, so a position read only at this
    // moment would be wrong once the form is shown.
    ASSERT_TRUE(overlay.mergecols(grid));
    form.resize(600, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QHeaderView* h = grid->horizontalHeader();
    EXPECT_EQ(overlay.geometry(), QRect(h->mapTo(&form, QPoint(0, 0)), h->size()));
    EXPECT_EQ(overlay.columnButton(3)->geometry(),
              QRect(h->sectionViewportPosition(3), 0, h->sectionSize(3), h->height()));
    EXPECT_EQ(overlay.resizers().front()->cursor().shape(), Qt::BitmapCursor);
    // The layout widens the grid with the form, and the overlay has to follow without a call from
    // outside.
    form.resize(700, 300);
    EXPECT_EQ(overlay.width(), h->width());
}

TEST_F(Overlay, TakesABackgroundPictureOnlyWhenPlain) {
    attach({});
    const QString picture = book.folder() + u"/back.png"_s;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    const QPoint bare(560, 10);  // right of the last column
    // Grabs the overlay anew on each call, so every check sees the current background.
    const auto shown = [&] { return overlay->grab().toImage().pixelColor(bare); };
    // Read before any picture is set, as the colour to return to.
    const QColor plain = shown();
    overlay->setbackground(picture, 1);
    EXPECT_EQ(shown(), QColor(Qt::red));
    overlay->setbackground(QVariant(5), 1);  // no name: nothing changes
    EXPECT_EQ(shown(), QColor(Qt::red));
    // A name with no file behind it clears the picture, unlike a value that is no name, which
    // leaves it in place.
    overlay->setbackground(book.folder() + u"/none.png"_s, u"x"_s);
    EXPECT_EQ(shown(), plain);
    overlay->setbackground(picture);
    EXPECT_EQ(shown(), QColor(Qt::red));

    attach({}, true);
    // A themed overlay ignores the picture and keeps its bare colour.
    overlay->setbackground(picture, 1);
    EXPECT_EQ(shown(), plain);
}
