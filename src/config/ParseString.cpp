// Splitting the comma-separated multi-value texts of the configuration.

#include "config/CodeINIT.h"

#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/Subscript.h"

namespace {

// Walks `text`, handing item after item to `store(entry, item)` (entry is
// 1-based) until `count` entries are filled or the text ends.
template <class Store>
void SplitAtCommas(const QString& title, const QString& text, short count, Store&& store) {
    if (text.isEmpty()) {
        WarnAndSetError(title, QStringLiteral("Empty string"));
        return;
    }
    if (count < 1) {
        WarnAndSetError(title, QStringLiteral("Array count is less than one"));
        return;
    }
    int entry = 1;
    QString item;
    for (const QChar c : text) {
        if (c != kCommaChar) {
            item.append(c);
            continue;
        }
        store(entry, item);
        item.clear();
        if (++entry > count) {
            return;
        }
    }
    store(entry, item);
}

// Entry `entry` (from 1) of a list stored from 0.
template <class T> T& Entry(std::span<T> list, int entry) {
    return At(list, entry - 1);
}

} // namespace

void InitParseStringToString(const QString& text, short count, std::span<QString> list) {
    const QString title = QStringLiteral("InitParseStringToString");
    Procedure(title, [&] {
        SplitAtCommas(title, text, count,
                      [&](int entry, const QString& item) { Entry(list, entry) = item; });
    });
}

void InitParseStringToReal(const QString& text, short count, std::span<float> list) {
    const QString title = QStringLiteral("InitParseStringToReal");
    Procedure(title, [&] {
        SplitAtCommas(title, text, count, [&](int entry, const QString& item) {
            Entry(list, entry) = CSng(Val(item));
        });
    });
}
