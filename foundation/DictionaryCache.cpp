#include "foundation/DictionaryCache.h"

#include <algorithm>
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
    while (text.startsWith(' '))
        text = text.sliced(1);
    while (text.endsWith(' '))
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

void CDictionaryCache::vOrder()
{
    // The rows of one key stay in the order they came (their keys lie in
    // that order in the buffer).
    std::sort(m_entries.begin(), m_entries.end(), [this](const Entry &a, const Entry &b) {
        const int order = keyOf(a).compare(keyOf(b));
        return order != 0 ? order < 0 : a.keyAt < b.keyAt;
    });
    std::size_t kept = 0;
    for (const Entry &e : m_entries) {
        Entry *last = kept ? &m_entries[kept - 1] : nullptr;
        if (!last || keyOf(*last) != keyOf(e)) {
            m_entries[kept++] = e;
        } else if (last->translationLength == 0) {
            last->translationAt = e.translationAt;
            last->translationLength = e.translationLength;
        }
    }
    m_entries.resize(kept);
}

std::vector<CDictionaryCache::Entry>::const_iterator CDictionaryCache::lowerBound(std::string_view key) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                            [this](const Entry &e, std::string_view k) { return keyOf(e) < k; });
}

void CDictionaryCache::vInsert(const QString &source, const QString &translation)
{
    const Entry e = entryOf(source, translation);
    const auto at = lowerBound(keyOf(e));
    if (at != m_entries.end() && keyOf(*at) == keyOf(e))
        m_entries[std::size_t(at - m_entries.begin())] = e;
    else
        m_entries.insert(at, e);
}

bool CDictionaryCache::bFind(const QString &source, QString *translation) const
{
    QByteArray key;
    vAppendUtf8(key, source, true);
    const std::string_view wanted(key.constData(), std::size_t(key.size()));
    const auto it = lowerBound(wanted);
    if (it == m_entries.end() || keyOf(*it) != wanted)
        return false;
    if (translation)
        *translation = QString::fromUtf8(m_texts.constData() + it->translationAt, it->translationLength);
    return true;
}
