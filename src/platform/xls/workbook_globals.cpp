#include "platform/xls/workbook_globals.h"

#include <glib.h>

#include <cstdint>

namespace tamsel::biff {

namespace {

constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kBoundSheet = 0x0085;

uint16_t u16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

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

std::string fromCodePage(const unsigned char* p, size_t n, int codePage) {
    std::string raw(reinterpret_cast<const char*>(p), n);
    const std::string charset = codePage == 936 ? std::string("GBK") : "CP" + std::to_string(codePage);
    gsize written = 0;
    gchar* converted = g_convert(raw.data(), gssize(n), "UTF-8", charset.c_str(), nullptr, &written, nullptr);
    if (!converted) return raw;
    std::string out(converted, written);
    g_free(converted);
    return out;
}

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

}  // namespace

bool readGlobals(const std::string& stream, Globals& g) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
    const size_t size = stream.size();
    if (size < 8 || u16(data) != kBof) return false;
    const size_t bofLength = u16(data + 2);
    if (bofLength < 4 || 4 + bofLength > size) return false;
    const uint16_t version = u16(data + 4);
    g.version = version == 0x0600 ? 8 : 5;
    size_t at = 4 + bofLength;
    while (at + 4 <= size) {
        const uint16_t type = u16(data + at);
        const size_t length = u16(data + at + 2);
        const unsigned char* body = data + at + 4;
        if (at + 4 + length > size) break;
        at += 4 + length;
        if (type == kEof) break;
        if (type == kFilePass) {
            g.encrypted = true;
            break;
        }
        if (type == kCodePage && length >= 2) {
            g.codePage = u16(body);
        } else if (type == kWindow1 && length >= 12) {
            g.activeTab = u16(body + 10);
        } else if (type == kBoundSheet && length >= 7) {
            const uint32_t offset = uint32_t(body[0]) | (uint32_t(body[1]) << 8) | (uint32_t(body[2]) << 16) |
                                    (uint32_t(body[3]) << 24);
            g.sheets.push_back({sheetName(body + 6, length - 6, g), body[5], offset});
        }
    }
    if (g.activeTab < 0 || size_t(g.activeTab) >= g.sheets.size()) g.activeTab = 0;
    return true;
}

namespace {

// Walks the records of one substream, from its BOF to the EOF that closes it (a chart embedded in a sheet
// brings a BOF and EOF of its own).
bool wholeSubstream(const unsigned char* data, size_t size, size_t at) {
    constexpr size_t kLongestRecord = 8224;
    if (at + 4 > size || u16(data + at) != kBof) return false;
    int depth = 0;
    while (at + 4 <= size) {
        const uint16_t type = u16(data + at);
        const size_t length = u16(data + at + 2);
        // No record of these versions has the number 0: a run of zeros is damage.
        if (type == 0 || length > kLongestRecord || at + 4 + length > size) return false;
        at += 4 + length;
        if (type == kBof) ++depth;
        if (type == kEof && --depth == 0) return true;
    }
    return false;
}

}  // namespace

bool readsToItsEnd(const std::string& stream, const Globals& g) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
    if (!wholeSubstream(data, stream.size(), 0)) return false;
    for (const SheetEntry& sheet : g.sheets)
        if (sheet.type == 0 && !wholeSubstream(data, stream.size(), sheet.offset)) return false;
    return true;
}

int activeSheetIndex(const Globals& g, const std::vector<std::string>& readerNames) {
    if (size_t(g.activeTab) >= g.sheets.size()) return 0;
    const std::string& active = g.sheets[size_t(g.activeTab)].name;
    for (size_t i = 0; i < readerNames.size(); ++i)
        if (readerNames[i] == active) return int(i);
    return 0;
}

}  // namespace tamsel::biff
