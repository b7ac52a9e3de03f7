#pragma once
// The texts the dictionary holds in memory: each source text with its
// translation, found by its key. One rule makes a text its key, for a text
// read from the database, one looked up and one added alike: the text
// without the blanks around it (exactly those QString::trimmed takes off),
// its apostrophes "´" as "'", its letters folded to small ones as
// QString::toCaseFolded folds them. The rule works on the texts' UTF-8, as
// the database stores them, so a stored text is read without a string of
// its own. A dictionary of thousands of texts may be read whole (by a start
// that names every product, or once a text is not found) and is then kept
// for the whole run, so the texts lie in one buffer (UTF-8), the entries in
// one array and a hashed index of their keys in another, rather than two
// strings and a node of their own per entry.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class CDictionaryCache
{
public:
    void clear();
    qsizetype size() const { return qsizetype(m_entries.size()); }

    // Loading: vAppend takes the rows as they come, their texts as the
    // database stores them (UTF-8): the source text is read as its key, the
    // translation without the blanks around it and with "´" as "'"; a row
    // whose key is empty is left out. vIndex indexes
    // them once the last has come; of several rows with one source text the
    // first translation that is not empty stays (an empty one when none has
    // any). Nothing can be found between the two.
    void vAppend(QByteArrayView source, QByteArrayView translation);
    void vIndex();
    // Room for so many rows before they come: a dictionary's texts are read
    // into memory that does not move as it fills (the room a row's texts
    // may take is a generous mean; more is found as needed, and room never
    // written takes no memory).
    void vReserve(qsizetype rows);

    // A source text with its translation (kept as given), in an indexed
    // cache; a source text it holds already takes this translation. A text
    // whose key is empty is not taken.
    void vInsert(const QString &source, const QString &translation);

    // True when the cache holds the source text (a text with the same key);
    // its translation (perhaps empty) in *translation.
    bool bFind(const QString &source, QString *translation) const;

private:
    struct Entry
    {
        std::uint32_t keyAt = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t translationAt = 0;
        std::uint32_t translationLength = 0;
    };
    std::string_view keyOf(const Entry &e) const { return {m_texts.constData() + e.keyAt, e.keyLength}; }
    // The slot of the index that holds key, or the empty slot where it
    // would go (the index has an empty slot at least).
    std::size_t slotOf(std::string_view key) const;
    // The size of an index for so many entries: a power of two, twice as
    // many slots at least.
    static std::size_t slotsFor(std::size_t entries);
    // An index of slotsFor(entries) slots, of every entry.
    void vRehash(std::size_t entries);
    // The mean room reserved for a row's two texts (a dictionary's rows
    // hold under 50 bytes on average).
    static constexpr qsizetype kTextBytesPerRow = 64;
    static constexpr qsizetype kMaxReservedRows = 1'000'000;

    QByteArray m_texts;
    std::vector<Entry> m_entries;
    // Open addressing: a slot holds the number of an entry plus one, 0 when
    // it is empty; a key's slot is the first, from its hash on, that holds
    // it or is empty.
    std::vector<std::uint32_t> m_slots;
};
