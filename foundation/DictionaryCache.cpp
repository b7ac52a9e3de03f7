#include "foundation/DictionaryCache.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The code point that a whole UTF-8 sequence writes, U+FFFD (as
// QString::fromUtf8 reads them) for bytes that are not one.
char32_t codePointOf(QByteArrayView sequence)
{
    const auto byte = [sequence](qsizetype i) { return static_cast<unsigned char>(sequence[i]); };
    const unsigned char lead = byte(0);
    const qsizetype length = lead < 0x80                 ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
    if (length != sequence.size())
        return U'\uFFFD';
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return U'\uFFFD';
        c = c << 6 | (byte(i) & 0x3F);
    }
    // The shortest form only, and no surrogate.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return U'\uFFFD';
    return c;
}

// The number of bytes of the blank a text in UTF-8 begins (or ends) with, 0
// when it begins (ends) with none. A blank is a character QString::trimmed
// takes off a text: QChar::isSpace says which.
qsizetype iBlankAtFront(QByteArrayView text)
{
    const unsigned char lead = static_cast<unsigned char>(text.front());
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > text.size())
        return 0;
    return QChar::isSpace(codePointOf(text.first(length))) ? length : 0;
}

qsizetype iBlankAtBack(QByteArrayView text)
{
    // The last character begins at the last byte that does not continue
    // another (three continuing bytes at most).
    qsizetype from = text.size() - 1;
    while (from > 0 && text.size() - from < 4 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        --from;
    return QChar::isSpace(codePointOf(text.sliced(from))) ? text.size() - from : 0;
}

// Appends the text with every "´" as "'".
void FixApostrophe(QByteArray &to, QByteArrayView text)
{
    static constexpr std::string_view kAcute = "\xC2\xB4"; // "´" in UTF-8
    std::string_view rest(text.data(), std::size_t(text.size()));
    for (std::size_t at; (at = rest.find(kAcute)) != std::string_view::npos; rest.remove_prefix(at + kAcute.size())) {
        to.append(rest.data(), qsizetype(at));
        to.append('\'');
    }
    to.append(rest.data(), qsizetype(rest.size()));
}

// Folds the letters of the texts from at on to small ones, as
// QString::toCaseFolded folds them. A text of plain ASCII, nearly every
// one, is folded in place.
void vFoldCase(QByteArray &texts, qsizetype at)
{
    char *const begin = texts.data() + at;
    char *const end = texts.data() + texts.size();
    for (char *c = begin; c != end; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            const QByteArray folded = QString::fromUtf8(begin, end - begin).toCaseFolded().toUtf8();
            texts.truncate(at);
            texts += folded;
            return;
        }
        if (*c >= 'A' && *c <= 'Z')
            *c = char(*c - 'A' + 'a');
    }
}

// Appends a text in UTF-8 (a stored one, or one looked up or added) as
// the dictionary reads every text: without the blanks around it (exactly
// those QString::trimmed takes off), its apostrophes "´" as "'"; with key,
// its letters folded to small ones as well: the key the text is found by.
// A key that comes out empty is not appended: false.
bool bAppendText(QByteArray &to, QByteArrayView text, bool key)
{
    qsizetype blank = 0;
    while (!text.isEmpty() && (blank = iBlankAtFront(text)) != 0)
        text = text.sliced(blank);
    while (!text.isEmpty() && (blank = iBlankAtBack(text)) != 0)
        text.chop(blank);
    if (key && text.isEmpty())
        return false;
    const qsizetype at = to.size();
    FixApostrophe(to, text);
    if (key)
        vFoldCase(to, at);
    return true;
}

} // namespace

void CDictionaryCache::clear()
{
    m_texts.clear();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_slots.clear();
    m_slots.shrink_to_fit();
}

void CDictionaryCache::vAppend(QByteArrayView source, QByteArrayView translation)
{
    Entry e;
    e.keyAt = std::uint32_t(m_texts.size());
    if (!bAppendText(m_texts, source, true))
        return;
    e.keyLength = std::uint32_t(m_texts.size()) - e.keyAt;
    e.translationAt = std::uint32_t(m_texts.size());
    bAppendText(m_texts, translation, false);
    e.translationLength = std::uint32_t(m_texts.size()) - e.translationAt;
    m_entries.push_back(e);
}

void CDictionaryCache::vReserve(qsizetype rows)
{
    // A count beyond any dictionary's is not taken at its word.
    rows = std::clamp<qsizetype>(rows, 0, kMaxReservedRows);
    m_entries.reserve(std::size_t(rows));
    m_texts.reserve(rows * kTextBytesPerRow);
}

void CDictionaryCache::vIndex()
{
    // The rows are indexed in the order they came and kept in place, one
    // entry per key: an entry is only ever moved to a place before it.
    const std::size_t rows = m_entries.size();
    m_slots.assign(slotsFor(rows), 0);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const Entry e = m_entries[i];
        const std::size_t slot = slotOf(keyOf(e));
        if (m_slots[slot] == 0) {
            m_entries[kept++] = e;
            m_slots[slot] = std::uint32_t(kept);
            continue;
        }
        Entry &first = m_entries[m_slots[slot] - 1];
        if (first.translationLength == 0) {
            first.translationAt = e.translationAt;
            first.translationLength = e.translationLength;
        }
    }
    m_entries.resize(kept);
}

std::size_t CDictionaryCache::slotOf(std::string_view key) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(key) & mask;
    while (m_slots[slot] != 0 && keyOf(m_entries[m_slots[slot] - 1]) != key)
        slot = (slot + 1) & mask;
    return slot;
}

std::size_t CDictionaryCache::slotsFor(std::size_t entries)
{
    std::size_t size = 16;
    while (size < 2 * entries)
        size *= 2;
    return size;
}

void CDictionaryCache::vRehash(std::size_t entries)
{
    m_slots.assign(slotsFor(entries), 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_slots[slotOf(keyOf(m_entries[i]))] = std::uint32_t(i + 1);
}

void CDictionaryCache::vInsert(const QString &source, const QString &translation)
{
    Entry e;
    e.keyAt = std::uint32_t(m_texts.size());
    if (!bAppendText(m_texts, source.toUtf8(), true))
        return;
    e.keyLength = std::uint32_t(m_texts.size()) - e.keyAt;
    e.translationAt = std::uint32_t(m_texts.size());
    m_texts += translation.toUtf8();
    e.translationLength = std::uint32_t(m_texts.size()) - e.translationAt;
    if (m_slots.size() < 2 * (m_entries.size() + 1))
        vRehash(m_entries.size() + 1);
    const std::size_t slot = slotOf(keyOf(e));
    if (m_slots[slot] != 0) {
        m_entries[m_slots[slot] - 1] = e;
    } else {
        m_entries.push_back(e);
        m_slots[slot] = std::uint32_t(m_entries.size());
    }
}

bool CDictionaryCache::bFind(const QString &source, QString *translation) const
{
    QByteArray key;
    if (m_slots.empty() || !bAppendText(key, source.toUtf8(), true))
        return false;
    const std::uint32_t found = m_slots[slotOf(std::string_view(key.constData(), std::size_t(key.size())))];
    if (found == 0)
        return false;
    const Entry &e = m_entries[found - 1];
    if (translation)
        *translation = QString::fromUtf8(m_texts.constData() + e.translationAt, e.translationLength);
    return true;
}
