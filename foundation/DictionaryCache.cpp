#include "foundation/DictionaryCache.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// Appends the text in UTF-8; with fold, its letters folded to small ones as
// QString::toCaseFolded folds them (the key a source text is found by). A
// text of plain ASCII, nearly every one, is written straight in.
void vAppendUtf8(QByteArray &to, const QString &text, bool fold)
{
    const qsizetype at = to.size();
    to.resize(at + text.size());
    char *out = to.data() + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            to.truncate(at);
            to += (fold ? text.toCaseFolded() : text).toUtf8();
            return;
        }
        *out++ = char(fold && u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u);
    }
}

// Appends a text as the database stores it (UTF-8) and as the dictionary
// reads every text: without the blanks around it, its apostrophes "´" as
// "'"; with fold, its letters folded to small ones as vAppendUtf8 folds
// them. A source text that comes out empty is not appended: false.
bool bAppendStored(QByteArray &to, QByteArrayView text, bool fold)
{
    // The blanks QString::trimmed takes off a text looked up (the ASCII
    // ones; a stored text has no others around it in practice).
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    if (fold && text.isEmpty())
        return false;
    const qsizetype at = to.size();
    static constexpr char kAcute[] = "\xC2\xB4"; // "´" in UTF-8
    if (std::string_view(text.data(), std::size_t(text.size())).find(kAcute) != std::string_view::npos)
        to += text.toByteArray().replace(kAcute, "'");
    else
        to += text;
    if (!fold)
        return true;
    char *const begin = to.data() + at;
    char *const end = to.data() + to.size();
    for (char *c = begin; c != end; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            const QByteArray folded = QString::fromUtf8(begin, end - begin).toCaseFolded().toUtf8();
            to.truncate(at);
            to += folded;
            break;
        }
        if (*c >= 'A' && *c <= 'Z')
            *c = char(*c - 'A' + 'a');
    }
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

CDictionaryCache::Entry CDictionaryCache::entryOf(const QString &source, const QString &translation)
{
    Entry e;
    e.keyAt = std::uint32_t(m_texts.size());
    vAppendUtf8(m_texts, source, true);
    e.keyLength = std::uint32_t(m_texts.size()) - e.keyAt;
    e.translationAt = std::uint32_t(m_texts.size());
    vAppendUtf8(m_texts, translation, false);
    e.translationLength = std::uint32_t(m_texts.size()) - e.translationAt;
    return e;
}

void CDictionaryCache::vAppend(QByteArrayView source, QByteArrayView translation)
{
    Entry e;
    e.keyAt = std::uint32_t(m_texts.size());
    if (!bAppendStored(m_texts, source, true))
        return;
    e.keyLength = std::uint32_t(m_texts.size()) - e.keyAt;
    e.translationAt = std::uint32_t(m_texts.size());
    bAppendStored(m_texts, translation, false);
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
    const Entry e = entryOf(source, translation);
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
    vAppendUtf8(key, source, true);
    const std::string_view wanted(key.constData(), std::size_t(key.size()));
    if (m_slots.empty())
        return false;
    const std::uint32_t found = m_slots[slotOf(wanted)];
    if (found == 0)
        return false;
    const Entry &e = m_entries[found - 1];
    if (translation)
        *translation = QString::fromUtf8(m_texts.constData() + e.translationAt, e.translationLength);
    return true;
}
