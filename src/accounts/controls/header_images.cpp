/*
 * Builds the small picture files that the header buttons are drawn with and puts them on disk
 * where they are missing. Pixel data is kept as text runs in one table; a file name leads to its
 * table entry, the runs are expanded into pixel values, and those are packed into a bitmap byte by
 * byte. Constructing an Images object does this at once for the group, normal, hover and pressed
 * sets. The resize cursor, the marker GIF and the hover PNG go through the same existence check
 * but are drawn in code or held as bytes.
 */
#include "accounts/controls/header_images.h"

#include "platform/whole_file.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

namespace {

// A picture's rows, top row first; a row is a list of runs "k×colour" written "4xEBEADB" or a single
// "EBEADB". Mask pixels are four hexadecimal digits of a 5-5-5 value.
struct Picture {
    // Must not be empty, and all rows must expand to the same number of pixels: the encoder takes
    // the width from the first row alone.
    std::vector<QString> rows;
};

std::vector<QString> rep(int n, const QString& row) {
    return std::vector<QString>(size_t(n), row);
}

// The left side is taken by value, so a chain of rep() calls appends to one working copy, top rows
// first.
std::vector<QString> operator+(std::vector<QString> a, const std::vector<QString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and shared afterwards. Corners (1, 3, 7, 9) are 4 × 4 pixels, the top
// and bottom edges 10 × 4, the side edges 4 × 10 and the centre 10 × 10. A name put in one of the
// file lists below needs an entry here, otherwise its contents come out empty.
const std::map<QString, Picture>& pictures() {
    static const std::map<QString, Picture> all = {
        // Normal face: flat, shaded along the bottom, a divider down the right edge.
        {u"ghn_pic_1.bmp"_s, {{u"4xEBEADB"_s, u"4xE2DECD"_s, u"4xD6D2C2"_s, u"4xCBC7B8"_s}}},
        {u"ghn_pic_2.bmp"_s, {{u"10xEBEADB"_s, u"10xE2DECD"_s, u"10xD6D2C2"_s, u"10xCBC7B8"_s}}},
        {u"ghn_pic_4.bmp"_s, {rep(10, u"4xEBEADB"_s)}},
        {u"ghn_pic_5.bmp"_s, {rep(10, u"10xEBEADB"_s)}},
        {u"ghn_pic_6.bmp"_s, {rep(10, u"2xEBEADB C7C5B2 FFFFFF"_s)}},
        {u"ghn_pic_7.bmp"_s, {rep(4, u"4xEBEADB"_s)}},
        {u"ghn_pic_8.bmp"_s, {rep(4, u"10xEBEADB"_s)}},
        // Hover face: near white with an orange bar of rounded ends along the bottom.
        {u"gho_pic_1.bmp"_s,
         {{u"4xFAF9F4"_s, u"F9CC68 FAD587 FCDF9D FBCF70"_s, u"F2E0B5 FBBA2F FCE0A6 FAE4B2"_s,
           u"FFFFFF EFE2C4 F5CC71 FBC553"_s}}},
        {u"gho_pic_1.msk"_s, {rep(3, u"4x0000"_s) + rep(1, u"7FFF 3x0000"_s)}},
        {u"gho_pic_2.bmp"_s,
         {{u"10xFAF9F4"_s, u"FAC042 FCB825 FAAD08 FAAB00 F8A900 F9A900 FAAA00 F4A700 F2A400 F0A400"_s,
           u"FADC9C FCD685 F9C654 FCC247 F6C456 FCC247 F9BC3B F2B83A EDA710 E89F00"_s,
           u"FABC39 FBB521 FAB117 FAB218 F8B31F F9B119 F4AD14 ECA614 E39C05 DD9600"_s}}},
        {u"gho_pic_3.bmp"_s,
         {{u"4xFAF9F4"_s, u"E89E00 E29A00 DE9600 E4C784"_s, u"DF9700 DD9600 E5A010 FFFFFF"_s,
           u"DA9D1A DFBE71 2xFFFFFF"_s}}},
        {u"gho_pic_3.msk"_s, {rep(2, u"4x0000"_s) + rep(1, u"3x0000 7FFF"_s) + rep(1, u"2x0000 2x7FFF"_s)}},
        {u"gho_pic_4.bmp"_s, {rep(7, u"2xFAF8F3 2xFAF9F4"_s) + rep(3, u"4xFAF9F4"_s)}},
        {u"gho_pic_5.bmp"_s, {rep(7, u"10xFAF8F3"_s) + rep(3, u"10xFAF9F4"_s)}},
        {u"gho_pic_7.bmp"_s, {rep(2, u"4xFAF9F4"_s) + rep(2, u"4xFAF8F3"_s)}},
        {u"gho_pic_8.bmp"_s, {rep(2, u"10xFAF9F4"_s) + rep(2, u"10xFAF8F3"_s)}},
        // Pressed face: a dark frame with a shadow along the top and the left.
        {u"ghp_pic_1.bmp"_s, {rep(3, u"A5A597 C1C2B8 D0D1C9 DEDFDA"_s) + rep(1, u"4xA5A597"_s)}},
        {u"ghp_pic_2.bmp"_s,
         {{u"7xDEDFDA 2xDDDED6 DEDED6"_s, u"6xDEDFDA DEDFD9 DDDED6 DEDED6 DDDED6"_s,
           u"3xDEDFDA DEDFD9 3xDEDFDA 3xDDDED6"_s, u"10xA5A597"_s}}},
        {u"ghp_pic_3.bmp"_s,
         {{u"DDDED5 2xDDDED6 A5A597"_s, u"DDDED5 DDDED6 DDDED5 A5A597"_s, u"3xDDDED6 A5A597"_s,
           u"4xA5A597"_s}}},
        {u"ghp_pic_4.bmp"_s, {rep(10, u"A5A597 C1C2B8 D0D1C9 DEDFDA"_s)}},
        {u"ghp_pic_5.bmp"_s,
         {{u"7xDEDFD8 DDDFD6 DDDED6 DEDED5"_s, u"7xDEDFD8 DDDED7 2xDDDED6"_s, u"7xDEDFD8 DDDED7 2xDDDED6"_s,
           u"7xDEDFD8 3xDDDED6"_s, u"7xDEDFD8 DEDED6 2xDDDED6"_s, u"7xDEDFD8 2xDDDED6 DEDED6"_s,
           u"7xDEDFD8 3xDDDED6"_s, u"7xDEDFD8 DDDFD6 DDDED6 DEDED5"_s, u"7xDEDFD8 2xDDDED6 DDDED5"_s,
           u"7xDEDFD8 DDDFD6 DDDED6 DEDED6"_s}}},
        {u"ghp_pic_6.bmp"_s,
         {{u"3xDDDED6 A5A597"_s, u"DDDFD6 2xDDDED6 A5A597"_s, u"DDDFD6 2xDDDED6 A5A597"_s,
           u"DDDED6 DDDED5 DDDDD6 A5A597"_s, u"3xDDDED6 A5A597"_s, u"2xDDDED6 DEDED6 A5A597"_s,
           u"3xDDDED6 A5A597"_s, u"2xDDDED6 DEDED6 A5A597"_s, u"2xDDDED6 DDDED5 A5A597"_s,
           u"DDDED5 2xDDDED6 A5A597"_s}}},
        {u"ghp_pic_7.bmp"_s,
         {rep(1, u"A5A597 3xC1C2B8"_s) + rep(1, u"A5A597 C1C2B8 2xD0D1C9"_s) +
          rep(2, u"A5A597 C1C2B8 D0D1C9 DEDFDA"_s)}},
        {u"ghp_pic_8.bmp"_s,
         {{u"7xC1C2B8 C1C2B6 2xC1C1B6"_s, u"7xD0D1C9 D0D0C6 2xCFD0C6"_s, u"7xDEDFDA 2xDDDED6 DDDFD6"_s,
           u"7xDEDFD8 DDDFD6 2xDDDED6"_s}}},
        {u"ghp_pic_9.bmp"_s,
         {{u"3xC1C1B6 A5A597"_s, u"3xCFD0C6 A5A597"_s, u"3xDDDED6 A5A597"_s, u"2xDDDED6 DDDED5 A5A597"_s}}},
        // Group pictures: a dividing line along the bottom, and the divider carried into the top corner.
        {u"gghn_pic_1.bmp"_s, {rep(2, u"4xEBEADB"_s) + rep(1, u"4xC7C5B2"_s) + rep(1, u"4xFFFFFF"_s)}},
        {u"gghn_pic_2.bmp"_s, {rep(2, u"10xEBEADB"_s) + rep(1, u"10xC7C5B2"_s) + rep(1, u"10xFFFFFF"_s)}},
        {u"gghn_pic_3.bmp"_s,
         {rep(2, u"2xEBEADB C7C5B2 FFFFFF"_s) + rep(1, u"3xC7C5B2 FFFFFF"_s) +
          rep(1, u"2xFFFFFF C7C5B2 FFFFFF"_s)}},
        {u"gghn_pic_9.bmp"_s, {rep(4, u"2xEBEADB C7C5B2 FFFFFF"_s)}},
    };
    return all;
}

// Expands one row from left to right: "2xEBEADB C7C5B2 FFFFFF" gives four values, the first two
// equal.
std::vector<quint32> pixelsOf(const QString& row) {
    std::vector<quint32> out;
    for (const QString& run : row.split(u' ', Qt::SkipEmptyParts)) {
        // Hexadecimal digits never include "x", so finding one is enough to tell a counted run
        // from a single pixel.
        const qsizetype x = run.indexOf(u'x');
        const int count = x < 0 ? 1 : run.left(x).toInt();
        const quint32 value = (x < 0 ? run : run.mid(x + 1)).toUInt(nullptr, 16);
        out.insert(out.end(), size_t(count), value);
    }
    return out;
}

// Writes the low byte first on any host, as the bitmap and cursor formats require. The length is
// passed explicitly because the bytes may be zero.
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Produces a complete BMP: 54 bytes of headers, the pixel rows, then two zero bytes. Pictures use
// 24 bits a pixel and masks 16.
QByteArray encode(const Picture& picture, bool mask) {
    std::vector<std::vector<quint32>> rows;
    for (const QString& row : picture.rows) rows.push_back(pixelsOf(row));
    const int height = int(rows.size());
    const int width = int(rows.front().size());
    const int bytesPerPixel = mask ? 2 : 3;
    // BMP rows are padded to a multiple of four bytes: 10 pixels of 3 bytes make 30, rounded up to
    // 32, while 4 pixels make 12 and need no padding.
    const int stride = (width * bytesPerPixel + 3) / 4 * 4;
    const int pixelBytes = stride * height;

    QByteArray out;
    out.append("BM", 2);
    // The whole file size, closing bytes included. A 4 × 4 picture has 48 pixel bytes, so 104 is
    // written here and 50 as the image size further down.
    put32(out, quint32(54 + pixelBytes + 2));
    put16(out, 0);
    put16(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, quint32(width));
    // A positive height tells readers that the bottom row is stored first, which is why the loop
    // below runs backwards.
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, quint16(bytesPerPixel * 8));
    // No compression; at 16 bits a pixel this also means the 5-5-5 layout that the mask values are
    // written in.
    put32(out, 0);
    // The image size counts the two closing zero bytes.
    put32(out, quint32(pixelBytes + 2));
    // Resolution across and down in pixels per metre, about 96 per inch.
    put32(out, 3779);
    put32(out, 3779);
    put32(out, 0);
    put32(out, 0);
    for (int r = height - 1; r >= 0; --r) {
        const qsizetype start = out.size();
        for (quint32 p : rows[size_t(r)]) {
            if (mask) {
                put16(out, quint16(p));
            } else {
                // Colours are stored blue, green, red, so EBEADB becomes the bytes DB EA EB.
                out.append(char(p & 0xFF));
                out.append(char((p >> 8) & 0xFF));
                out.append(char((p >> 16) & 0xFF));
            }
        }
        while (out.size() - start < stride) out.append('\0');
    }
    out.append(2, '\0');
    return out;
}

// Writes a file only when none of that name exists; a file that cannot be written is left for the next
// attach.
void writeMissing(const QString& path, const QByteArray& contents) {
    // An existing file is kept whatever it holds, so a change to the picture table reaches a
    // folder only after the old file there is deleted.
    if (QFile::exists(path)) return;
    (void)writeWholeFile(path, contents);
}

// The files of each generator, in the order it writes them; a mask right after its picture.
QStringList filesOf(const QString& prefix, const QStringList& numbers) {
    QStringList names;
    for (const QString& n : numbers) names << prefix + u"_pic_"_s + n;
    return names;
}

// The group pictures carry the normal face's prefix behind a "g".
const QStringList kGroupFiles = filesOf(u"gghn"_s, {u"1.bmp"_s, u"2.bmp"_s, u"3.bmp"_s, u"9.bmp"_s});
const QStringList kNormFiles =
    filesOf(u"ghn"_s, {u"1.bmp"_s, u"2.bmp"_s, u"4.bmp"_s, u"5.bmp"_s, u"6.bmp"_s, u"7.bmp"_s, u"8.bmp"_s});
// Only pictures 1 and 3 have masks, since only those two corners have pixels to cut away.
const QStringList kOverFiles = filesOf(u"gho"_s, {u"1.bmp"_s, u"1.msk"_s, u"2.bmp"_s, u"3.bmp"_s, u"3.msk"_s,
                                                  u"4.bmp"_s, u"5.bmp"_s, u"7.bmp"_s, u"8.bmp"_s});
const QStringList kPushFiles = filesOf(u"ghp"_s, {u"1.bmp"_s, u"2.bmp"_s, u"3.bmp"_s, u"4.bmp"_s, u"5.bmp"_s,
                                                  u"6.bmp"_s, u"7.bmp"_s, u"8.bmp"_s, u"9.bmp"_s});

}  // namespace

// The folder is joined to file names without a separator, so it has to end in one.
Images::Images(QString folder) : picPath(std::move(folder)) {
    ready = chkpics();
}

bool Images::chkpics() {
    // Each result is stored before they are combined; calling the generators inside the && chain
    // would skip the later sets after a false.
    const bool group = genpicGroup();
    const bool norm = genpicNorm();
    const bool over = genpicOver();
    const bool push = genpicPush();
    return group && norm && over && push;
}

bool Images::genpicGroup() {
    return generate(kGroupFiles);
}

bool Images::genpicNorm() {
    return generate(kNormFiles);
}

bool Images::genpicOver() {
    return generate(kOverFiles);
}

bool Images::genpicPush() {
    return generate(kPushFiles);
}

bool Images::generate(const QStringList& files) {
    for (const QString& name : files) writeMissing(picPath + name, fileContents(name));
    return true;
}

QStringList Images::fileNames() {
    return kGroupFiles + kNormFiles + kOverFiles + kPushFiles;
}

// An unknown name gives an empty array. The suffix alone decides between the mask and the picture
// encoding.
QByteArray Images::fileContents(const QString& name) {
    const auto it = pictures().find(name);
    if (it == pictures().end()) return {};
    return encode(it->second, name.endsWith(u".msk"_s));
}

QByteArray resizeCursorFile() {
    // A 32 × 32 two-colour cursor: a black double arrow west and east through a vertical bar, outlined in
    // white, its hot spot in the middle.
    constexpr int n = 32;
    // One character a pixel: "." is transparent, "B" black and "W" white.
    char shape[n][n];
    for (auto& row : shape)
        for (char& c : row) c = '.';
    for (int y = 8; y <= 23; ++y) shape[y][15] = shape[y][16] = 'B';
    for (int x = 5; x <= 26; ++x) shape[15][x] = shape[16][x] = 'B';
    // The arrow heads widen towards the middle: at i = 0 they fill rows 15 and 16 of columns 3 and
    // 28, at i = 4 rows 11 to 20 of columns 7 and 24.
    for (int i = 0; i <= 4; ++i)
        for (int y = 15 - i; y <= 16 + i; ++y) shape[y][3 + i] = shape[y][28 - i] = 'B';
    char outlined[n][n];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            outlined[y][x] = shape[y][x];
            if (shape[y][x] != '.') continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int yy = y + dy, xx = x + dx;
                    // A transparent pixel turns white when any of its eight neighbours is black.
                    // The bounds test is needed because pixels on the border have neighbours
                    // outside the grid.
                    if (yy >= 0 && yy < n && xx >= 0 && xx < n && shape[yy][xx] == 'B') outlined[y][x] = 'W';
                }
        }

    QByteArray image;  // colour bits, then the transparency mask, both bottom row first, 1 bit a pixel
    put32(image, 40);
    put32(image, n);
    // The cursor format counts the colour bits and the mask together, so the height is doubled to
    // 64.
    put32(image, n * 2);
    put16(image, 1);
    put16(image, 1);
    put32(image, 0);
    // Two planes of 32 rows at 4 bytes each, 256 bytes; such rows are already aligned and need no
    // padding.
    put32(image, 2 * n * 4);
    put32(image, 0);
    put32(image, 0);
    put32(image, 2);
    put32(image, 0);
    // The palette: colour bit 0 means black and 1 means white.
    put32(image, 0x000000);
    put32(image, 0xFFFFFF);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = n - 1; y >= 0; --y)
            for (int byte = 0; byte < n / 8; ++byte) {
                quint8 bits = 0;
                for (int b = 0; b < 8; ++b) {
                    const char c = outlined[y][byte * 8 + b];
                    // White sets only the colour bit, black sets neither, and transparent sets
                    // only the mask bit. Setting both would invert the screen beneath instead of
                    // leaving it alone.
                    const bool on = pass == 0 ? c == 'W' : c == '.';
                    // The leftmost pixel is the highest bit: column 15 falls in byte 1 as 0x01.
                    if (on) bits |= quint8(0x80 >> b);
                }
                image.append(char(bits));
            }

    QByteArray out;
    put16(out, 0);
    put16(out, 2);  // a cursor
    put16(out, 1);
    out.append(char(n));
    out.append(char(n));
    out.append(char(2));
    out.append('\0');
    // The hot spot, across and then down.
    put16(out, 16);
    put16(out, 16);
    // The image is 40 header bytes, 8 palette bytes and 256 bits bytes, 304 in all. It starts at
    // 22, after the 6-byte file header and this one 16-byte directory entry.
    put32(out, quint32(image.size()));
    put32(out, 22);
    out.append(image);
    return out;
}

QByteArray emptyMarkerFile() {
    // A 1 × 1 GIF whose only pixel is transparent.
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                        0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The size is given because the data contains zero bytes, and the array is copied into the
    // result.
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

// A single light blue at 187 of 255 opacity, so stretching it to a button's size changes nothing
// in its look.
QImage dragShadowImage() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(qRgba(188, 210, 244, 187));
    return image;
}

void writeOverlayFiles(const QString& picPath, const QString& emptyMarker) {
    writeMissing(picPath + u"resize_we.cur"_s, resizeCursorFile());
    QString marker = emptyMarker;
    // The marker's suffix is replaced, not extended: "blank.png" is written as "blank.gif", and a
    // name without a dot just gains ".gif".
    const qsizetype dot = marker.lastIndexOf(u'.');
    marker = (dot < 0 ? marker : marker.left(dot)) + u".gif"_s;
    writeMissing(picPath + marker, emptyMarkerFile());
    // Checked here as well, so that the image is not drawn and compressed when the file is already
    // there.
    if (!QFile::exists(picPath + u"dbgh_hover_2k.png"_s)) {
        QImage hover(20, 20, QImage::Format_ARGB32);
        hover.fill(qRgba(255, 255, 255, 128));
        QByteArray png;
        // The buffer writes straight into png, which therefore has to be declared before it and
        // outlive it.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        hover.save(&buffer, "PNG");
        writeMissing(picPath + u"dbgh_hover_2k.png"_s, png);
    }
}

}  // namespace tamsel::controls
