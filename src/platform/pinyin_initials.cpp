#include "platform/chinese_text.h"

#include <QChar>
#include <QHash>
#include <QMutex>

#include <unicode/translit.h>
#include <unicode/uscript.h>

#include <memory>

namespace tamsel {

namespace {

// The readings come from ICU: "Han-Latin/Names" reads a character as a surname, "Han-Latin" as anything
// else. A transliteration is slow, so each character's initial is looked up once and then kept.
class Readings {
  public:
    Readings() {
        UErrorCode status = U_ZERO_ERROR;
        surnames_.reset(icu::Transliterator::createInstance("Han-Latin/Names", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) surnames_.reset();
        status = U_ZERO_ERROR;
        common_.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) common_.reset();
    }

    // The capital that starts the character's reading, 0 when ICU has none.
    char16_t initial(char32_t c) {
        auto found = known_.constFind(c);
        if (found != known_.cend()) return *found;
        icu::UnicodeString text;
        text.append(UChar32(c));
        const char16_t letter = firstLetter(common_ ? common_.get() : nullptr, text);
        known_.insert(c, letter);
        return letter;
    }

    // The same for the first character of a name, read as a surname. The character after it counts, since a
    // compound surname such as 长孙 reads its first character by its second; it is 0 when there is none.
    char16_t surnameInitial(char32_t c, char32_t next) {
        const quint64 key = (quint64(c) << 32) | next;
        auto found = surnameKnown_.constFind(key);
        if (found != surnameKnown_.cend()) return *found;
        // ICU reads a surname where a name begins after something that is not a Chinese character.
        icu::UnicodeString text(u' ');
        text.append(UChar32(c));
        if (next) text.append(UChar32(next));
        const char16_t letter = firstLetter(surnames_.get(), text);
        surnameKnown_.insert(key, letter);
        return letter;
    }

    QMutex mutex;

  private:
    static char16_t firstLetter(icu::Transliterator* reader, icu::UnicodeString text) {
        if (!reader) return 0;
        reader->transliterate(text);
        for (int32_t i = 0; i < text.length(); ++i) {
            const char16_t unit = text.charAt(i);
            if (unit == u' ') continue;
            // A tone mark is dropped: ō gives O.
            const QString plain = QChar(unit).decomposition();
            const char16_t base = plain.isEmpty() ? unit : plain.at(0).unicode();
            if (base >= u'a' && base <= u'z') return char16_t(base - u'a' + u'A');
            if (base >= u'A' && base <= u'Z') return base;
            return 0;  // still the character itself: no reading
        }
        return 0;
    }

    std::unique_ptr<icu::Transliterator> surnames_;
    std::unique_ptr<icu::Transliterator> common_;
    QHash<char32_t, char16_t> known_;
    QHash<quint64, char16_t> surnameKnown_;
};

Readings& readings() {
    static Readings r;
    return r;
}

bool isHan(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(UChar32(c), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

}  // namespace

QString topy(const QString& text) {
    const QList<uint> points = text.toUcs4();
    QString out;
    out.reserve(text.size());
    Readings& r = readings();
    const QMutexLocker lock(&r.mutex);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        char16_t letter = 0;
        if (c >= 0x80 && isHan(c)) {
            if (i == 0) {
                const char32_t next = points.size() > 1 && isHan(points[1]) ? points[1] : 0;
                letter = r.surnameInitial(c, next);
            } else {
                letter = r.initial(c);
            }
        }
        if (letter)
            out += QChar(letter);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

}  // namespace tamsel
