/*
 * Decodes the BIFF records of a workbook stream straight from its bytes, each record being a
 * two-byte type, a two-byte length and a body. readGlobals must run first: it fills the Globals
 * from which the other functions take sheet offsets, version, code page, date system and number
 * formats. With these, readsToItsEnd tests whether the record chains are whole, readOwnCells turns
 * formula results and truth values into text, and activeSheetIndex finds the active sheet in
 * another reader's list. Nothing is kept between calls.
 */
#include "platform/xls/workbook_globals.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tamsel::biff {

namespace {

constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kDateMode = 0x0022;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kContinue = 0x003C;
// This record and the two after it may stand between a formula and its STRING record, so
// readOwnCells steps over them.
constexpr uint16_t kSharedFormula = 0x04BC;
constexpr uint16_t kArray = 0x0221;
constexpr uint16_t kTable = 0x0236;

// Reads little-endian bytes one by one, which works at odd addresses and on a host of either byte
// order: 09 08 gives 0x0809. Two bytes must be there; the callers check the length.
uint16_t u16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// Appends one code point as one to four bytes, the lead byte telling how many follow. U+4E2D takes
// the three-byte branch and becomes E4 B8 AD.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// `units` counts 16-bit units, not characters. A surrogate pair is joined into one code point and
// uses up two of them: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
std::string fromUtf16(const unsigned char* p, size_t units) {
    std::string out;
    for (size_t i = 0; i < units; ++i) {
        uint32_t cp = u16(p + 2 * i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units) {
            const uint32_t low = u16(p + 2 * (i + 1));
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Converts text of the older format to UTF-8. Code page 936 goes by the name GBK, the others by
// their number, such as CP1252. When the conversion fails, the bytes come back unchanged.
std::string fromCodePage(const unsigned char* p, size_t n, int codePage) {
    std::string raw(reinterpret_cast<const char*>(p), n);
    const std::string charset = codePage == 936 ? std::string("GBK") : "CP" + std::to_string(codePage);
    gsize written = 0;
    gchar* converted = g_convert(raw.data(), gssize(n), "UTF-8", charset.c_str(), nullptr, &written, nullptr);
    if (!converted) return raw;
    // The length comes from `written`, so a NUL inside the text does not cut it short.
    std::string out(converted, written);
    g_free(converted);
    return out;
}

// The first byte is the character count. In BIFF8 a flags byte follows whose low bit means 16-bit
// units; without it each byte is a code point up to U+00FF. The count is cut to the bytes the
// record has, so a wrong count shortens the name and does not read past the body.
std::string sheetName(const unsigned char* p, size_t n, const Globals& g) {
    if (n < 1) return {};
    const size_t cch = p[0];
    if (g.version >= 8) {
        if (n < 2) return {};
        const bool wide = p[1] & 0x01;
        const size_t avail = n - 2;
        if (wide) return fromUtf16(p + 2, std::min(cch, avail / 2));
        std::string out;
        for (size_t i = 0; i < std::min(cch, avail); ++i) appendUtf8(out, p[2 + i]);
        return out;
    }
    return fromCodePage(p + 1, std::min(cch, n - 1), g.codePage);
}

// A number format's text: BIFF8 writes a 16-bit count and a flags byte, BIFF5 a count byte in the code page.
std::string formatText(const unsigned char* p, size_t n, const Globals& g) {
    if (g.version >= 8) {
        if (n < 3) return {};
        const size_t cch = u16(p);
        const bool wide = p[2] & 0x01;
        const size_t avail = n - 3;
        if (wide) return fromUtf16(p + 3, std::min(cch, avail / 2));
        std::string out;
        for (size_t i = 0; i < std::min(cch, avail); ++i) appendUtf8(out, p[3 + i]);
        return out;
    }
    if (n < 1) return {};
    return fromCodePage(p + 1, std::min<size_t>(p[0], n - 1), g.codePage);
}

}  // namespace

bool readGlobals(const std::string& stream, Globals& g) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
    const size_t size = stream.size();
    // Eight bytes are the header and the first four bytes of the BOF body, the least that holds
    // the version read below.
    if (size < 8 || u16(data) != kBof) return false;
    const size_t bofLength = u16(data + 2);
    if (bofLength < 4 || 4 + bofLength > size) return false;
    const uint16_t version = u16(data + 4);
    // Only 0x0600 is taken for BIFF8; every other value is handled as the older layout.
    g.version = version == 0x0600 ? 8 : 5;
    size_t at = 4 + bofLength;
    while (at + 4 <= size) {
        const uint16_t type = u16(data + at);
        const size_t length = u16(data + at + 2);
        const unsigned char* body = data + at + 4;
        // A record that runs past the end stops the walk, but the result is still true with what
        // was gathered so far. readsToItsEnd is the test that notices such a break.
        if (at + 4 + length > size) break;
        at += 4 + length;
        if (type == kEof) break;
        // The record bodies after this one are encrypted, so the walk ends here. The caller has to
        // look at `encrypted` before it relies on the sheet list.
        if (type == kFilePass) {
            g.encrypted = true;
            break;
        }
        if (type == kCodePage && length >= 2) {
            // Names and formats are decoded as they are met, so in the older layout this value
            // affects only the records after it; until then 1252 holds.
            g.codePage = u16(body);
        } else if (type == kDateMode && length >= 2) {
            g.date1904 = u16(body) == 1;
        } else if (type == kFormat && length >= 3) {
            g.formats[u16(body)] = formatText(body + 2, length - 2, g);
        } else if (type == kXf && length >= 4) {
            // The position in this vector is the style index that cells refer to, so the order of
            // the records must be kept.
            g.xfFormats.push_back(u16(body + 2));
        } else if (type == kWindow1 && length >= 12) {
            g.activeTab = u16(body + 10);
        } else if (type == kBoundSheet && length >= 7) {
            // Byte by byte, the little-endian position of the sheet's BOF, counted from the start
            // of the stream. The casts come before the shifts because a high byte moved by 24
            // would not fit a signed int.
            const uint32_t offset = uint32_t(body[0]) | (uint32_t(body[1]) << 8) | (uint32_t(body[2]) << 16) |
                                    (uint32_t(body[3]) << 24);
            // Byte 5 is the sheet type and the name begins at byte 6, which is why at least seven
            // bytes are asked for.
            g.sheets.push_back({sheetName(body + 6, length - 6, g), body[5], offset});
        }
    }
    // An index beyond the list falls back to the first tab. With no sheets it is 0 as well, so
    // users of it must still check the list.
    if (g.activeTab < 0 || size_t(g.activeTab) >= g.sheets.size()) g.activeTab = 0;
    return true;
}

namespace {

// Walks the records of one substream, from its BOF to the EOF that closes it (a chart embedded in a sheet
// brings a BOF and EOF of its own).
bool wholeSubstream(const unsigned char* data, size_t size, size_t at) {
    // A longer record counts as damage even when it would fit into the stream.
    constexpr size_t kLongestRecord = 8224;
    if (at + 4 > size || u16(data + at) != kBof) return false;
    int depth = 0;
    while (at + 4 <= size) {
        const uint16_t type = u16(data + at);
        const size_t length = u16(data + at + 2);
        // No record of these versions has the number 0: a run of zeros is damage.
        if (type == 0 || length > kLongestRecord || at + 4 + length > size) return false;
        at += 4 + length;
        // The sequence BOF, BOF, EOF, EOF takes the depth through 1, 2, 1, 0, so the EOF of an
        // embedded chart does not end the sheet.
        if (type == kBof) ++depth;
        if (type == kEof && --depth == 0) return true;
    }
    return false;
}

}  // namespace

// The chain at offset 0 covers the global records. Then each worksheet is walked from its own
// offset; sheets of other types are not tested.
bool readsToItsEnd(const std::string& stream, const Globals& g) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
    if (!wholeSubstream(data, stream.size(), 0)) return false;
    for (const SheetEntry& sheet : g.sheets)
        if (sheet.type == 0 && !wholeSubstream(data, stream.size(), sheet.offset)) return false;
    return true;
}

// Tab numbers cannot be used directly, since the reader's list may leave tabs out. With tabs
// Chart, A, B and active tab 2 the name is B, which is index 1 in a list of A, B.
int activeSheetIndex(const Globals& g, const std::vector<std::string>& readerNames) {
    if (size_t(g.activeTab) >= g.sheets.size()) return 0;
    const std::string& active = g.sheets[size_t(g.activeTab)].name;
    for (size_t i = 0; i < readerNames.size(); ++i)
        if (readerNames[i] == active) return int(i);
    return 0;
}

namespace {

enum class NumberLook { Number, Date, DateTime, Time };

// What a number format makes of a number: letters of the date or the time outside quoted text, escapes and
// bracketed colours or conditions ("[h]" of elapsed hours is a time).
NumberLook lookOfFormat(const std::string& format) {
    std::string lower = format;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("general", 0) == 0) return NumberLook::Number;
    bool date = false, time = false, minutesOrMonth = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = char(std::tolower(static_cast<unsigned char>(format[i])));
        if (c == '"') {
            // Jumps to the closing quote, so the letters in 0"day" do not make a date. An unclosed
            // quote ends the scan with what was found before it.
            const size_t close = format.find('"', i + 1);
            if (close == std::string::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // These three characters take the next one as a literal, a padding width or a fill, so
            // it must not be read as a date letter: 0\d stays a number.
            ++i;
        } else if (c == '[') {
            const size_t close = format.find(']', i + 1);
            if (close == std::string::npos) break;
            const std::string inside = format.substr(i + 1, close - i - 1);
            if (!inside.empty() && std::tolower(static_cast<unsigned char>(inside[0])) == 'h') time = true;
            i = close;
        } else if (c == ';') {
            break;  // the first section decides
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            minutesOrMonth = true;
        }
    }
    // "m" is the minutes beside hours or seconds, else the month.
    if (minutesOrMonth && !time) date = true;
    // Thus yyyy-mm-dd hh:mm is a DateTime, h:mm a Time, yyyy/m a Date and 0.00 a Number.
    if (date && time) return NumberLook::DateTime;
    if (time) return NumberLook::Time;
    return date ? NumberLook::Date : NumberLook::Number;
}

// Goes from the cell's style index to a format index and from there to the look. A format text in
// the workbook takes precedence over the built-in meaning of the same index; an unknown style
// reads as a plain number.
NumberLook lookOfStyle(const Globals& g, uint16_t xf) {
    if (xf >= g.xfFormats.size()) return NumberLook::Number;
    const uint16_t format = g.xfFormats[xf];
    if (const auto own = g.formats.find(format); own != g.formats.end()) return lookOfFormat(own->second);
    // The built-in formats of dates and times, with those of the Chinese editions.
    if ((format >= 14 && format <= 17) || (format >= 27 && format <= 31) || (format >= 34 && format <= 36) ||
        (format >= 50 && format <= 58))
        return NumberLook::Date;
    if (format == 22) return NumberLook::DateTime;
    if ((format >= 18 && format <= 21) || (format >= 32 && format <= 33) || (format >= 45 && format <= 47))
        return NumberLook::Time;
    return NumberLook::Number;
}

// A date serial as the sheet shows it. The 1900 system counts a 29 February 1900 that never was.
std::string dateText(double serial, bool date1904, NumberLook look) {
    // The test is negated so that NaN fails it too. In the 1900 system serial 2958465 is
    // 9999-12-31, the last day with a four-digit year. The empty result tells readOwnCells to show
    // the number instead.
    if (!(serial >= 0 && serial < 2958466)) return {};
    long days = long(std::floor(serial));
    long seconds = std::lround((serial - double(days)) * 86400.0);
    // Rounding can reach a full day: 1.999999 gives 86399.91 seconds, rounded to 86400, and
    // becomes day 2 at 00:00:00 rather than an hour of 24.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    // Days since 1970-01-01, then the civil calendar's year, month and day.
    const long since1970 = date1904 ? days - 24107 : days - (days < 61 ? 25568 : 25569);
    // Counts from 1 March of year 0, so that a leap day is the last day of its year. Serial 45292
    // in the 1900 system is day 19723 since 1970: z is 739191, era 5, doe 8706, yoe 23, doy 306
    // and mp 10, which gives day 1, month 1 and year 23 + 2000 + 1, or 2024-01-01.
    const long z = since1970 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buf[96];
    if (look == NumberLook::Time) {
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else if (look == NumberLook::DateTime) {
        std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld %02ld:%02ld:%02ld", year, month, day,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", year, month, day);
    }
    return buf;
}

// Builds the 64 bits from the highest byte down, then copies them into a double; memcpy avoids the
// alignment and aliasing trouble of a pointer cast.
double ieee(const unsigned char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The text of a formula's STRING record, with the CONTINUE records that carry the rest of a long one.
bool stringResult(const unsigned char* data, size_t size, size_t at, const Globals& g, std::string& out) {
    if (at + 4 > size || u16(data + at) != kString) return false;
    size_t length = u16(data + at + 2);
    const unsigned char* body = data + at + 4;
    if (at + 4 + length > size) return false;
    if (g.version < 8) {
        // In the older layout the whole text must lie in this one record; no continuation is
        // followed.
        if (length < 2 || 2 + size_t(u16(body)) > length) return false;
        out = fromCodePage(body + 2, u16(body), g.codePage);
        return true;
    }
    if (length < 3) return false;
    // `left` counts characters still wanted while `avail` counts bytes in the current piece, so
    // the two meet only through the character width.
    size_t left = u16(body);
    bool wide = body[2] & 0x01;
    const unsigned char* p = body + 3;
    size_t avail = length - 3;
    size_t next = at + 4 + length;
    std::string text;
    while (left > 0) {
        const size_t width = wide ? 2 : 1;
        // With 5000 wide characters and a record of 8224 bytes, 8221 bytes are available: 4110
        // characters come from here and 890 from the next piece.
        const size_t n = std::min(left, avail / width);
        if (wide) {
            text += fromUtf16(p, n);
        } else {
            for (size_t i = 0; i < n; ++i) appendUtf8(text, p[i]);
        }
        left -= n;
        if (left == 0) break;
        // The rest follows in a CONTINUE record that begins with the width of its characters.
        if (next + 5 > size || u16(data + next) != kContinue) return false;
        length = u16(data + next + 2);
        if (length < 1 || next + 4 + length > size) return false;
        wide = data[next + 4] & 0x01;
        p = data + next + 5;
        avail = length - 1;
        // Moves on even when the piece held no characters, so the loop cannot stay on one record.
        next += 4 + length;
    }
    // `out` is set only on success; a failed read leaves the cell's text empty.
    out = std::move(text);
    return true;
}

}  // namespace

// Walks one worksheet from its BOF and gathers formulas and BOOLERR records by place. A broken
// chain just ends the walk and returns the cells found so far, so a caller that must not lose rows
// needs readsToItsEnd as well. `numberText` is called without a test and must not be null.
std::map<CellPlace, OwnCell> readOwnCells(const std::string& stream, const Globals& g, uint32_t offset,
                                          std::string (*numberText)(double)) {
    std::map<CellPlace, OwnCell> cells;
    const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
    const size_t size = stream.size();
    size_t at = offset;
    if (at + 4 > size || u16(data + at) != kBof) return cells;
    int depth = 0;
    while (at + 4 <= size) {
        const uint16_t type = u16(data + at);
        const size_t length = u16(data + at + 2);
        const unsigned char* body = data + at + 4;
        if (at + 4 + length > size) break;
        const size_t next = at + 4 + length;
        if (type == kBof) ++depth;
        if (type == kEof && --depth == 0) break;
        // Records of a chart inside the sheet are not the sheet's cells.
        if (depth == 1 && (type == kFormula || type == kBoolErr) && length >= 6) {
            // Both record types begin with row, column and style index, two bytes each, hence the
            // minimum of six bytes.
            const CellPlace place{u16(body), u16(body + 2)};
            const uint16_t xf = u16(body + 4);
            OwnCell cell;
            if (type == kBoolErr) {
                if (length < 8) {
                    cell.kind = OwnCell::Unreadable;
                } else if (body[7] == 0) {
                    // Byte 7 tells an error code from a truth value. For an error the cell keeps
                    // its default kind, Empty.
                    cell = {OwnCell::Logical, body[6] ? "TRUE" : "FALSE"};
                }
            } else if (length < 20) {
                cell.kind = OwnCell::Unreadable;
            } else if (u16(body + 12) != 0xFFFF) {
                // Bytes 6 to 13 hold the result as a double. If the last two are FFFF they hold a
                // tagged value instead; as a double that pattern would be a NaN, so it cannot be
                // mistaken for a finite result.
                const double v = ieee(body + 6);
                const NumberLook look = lookOfStyle(g, xf);
                if (!std::isfinite(v)) {
                    cell.kind = OwnCell::Unreadable;
                } else if (look == NumberLook::Number) {
                    cell = {OwnCell::Number, numberText(v)};
                } else {
                    const OwnCell::Kind kind = look == NumberLook::Date       ? OwnCell::Date
                                               : look == NumberLook::DateTime ? OwnCell::DateTime
                                                                              : OwnCell::Time;
                    cell = {kind, dateText(v, g.date1904, look)};
                    // A number out of the calendar's reach shows as the number.
                    if (cell.text.empty()) cell = {OwnCell::Number, numberText(v)};
                }
            } else {
                // In a tagged value byte 6 tells the kind, and byte 8 holds the truth value where
                // there is one.
                switch (body[6]) {
                    case 0: {  // text, in the STRING record that follows the formula's shared parts
                        // Should a skipped record's length lead past the end, the loop stops and
                        // stringResult refuses the position, which makes the cell Unreadable.
                        size_t string = next;
                        while (string + 4 <= size &&
                               (u16(data + string) == kSharedFormula || u16(data + string) == kArray ||
                                u16(data + string) == kTable))
                            string += 4 + u16(data + string + 2);
                        cell.kind = stringResult(data, size, string, g, cell.text) ? OwnCell::Text
                                                                                   : OwnCell::Unreadable;
                        break;
                    }
                    case 1:
                        cell = {OwnCell::Logical, body[8] ? "TRUE" : "FALSE"};
                        break;
                    case 2:  // an error value (#DIV/0!, #N/A) shows as nothing
                    case 3:  // the empty text
                        break;
                    default:
                        cell.kind = OwnCell::Unreadable;
                }
            }
            // Cells with nothing to show are stored too, so the map has an entry for every such
            // record it met. Of two records for one place the later wins.
            cells[place] = std::move(cell);
        }
        at = next;
    }
    return cells;
}

}  // namespace tamsel::biff
