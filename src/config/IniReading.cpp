/*
 * Builds the key rows that section readers pass to IniSection and carries out the read, check and
 * repair for each one. The Accept builders set a kind and its bounds, and the row builders store a
 * pointer to the caller's setting together with its default and failure policy. IniSection::read
 * visits that pointer's type, reads the profile value and checks it with the Accepted overload for
 * that type. A refused value shows a warning and then either ends the program or restores the
 * default. Every setting must outlive its row, and the configuration file's path must already be
 * set, because each warning appends it.
 */
#include "config/IniReading.h"

#include "config/FileLocations.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/TextRules.h"

#include <algorithm>
#include <type_traits>

namespace {

// Each warning from this file uses this title.
const QString kTitle = QStringLiteral("InitINI");

// For float settings the bounds are narrowed to float first: with Between(0, 0.1) a value read as
// 0.1f (0.1000000015) would exceed the double 0.1, but it equals static_cast<float>(0.1) and is
// accepted.
template <class T> bool InRange(T value, const Accept& accept) {
    if constexpr (std::is_same_v<T, float>) {
        return value >= static_cast<float>(accept.low) && value <= static_cast<float>(accept.high);
    } else {
        return value >= accept.low && value <= accept.high;
    }
}

// Text-only kinds such as MaxChars or Texts fall to the default branch, so they accept any number.
bool Accepted(float value, const Accept& accept) {
    switch (accept.kind) {
    case Accept::Kind::Range:
        return InRange(value, accept);
    case Accept::Kind::Values:
        return std::find(accept.values.begin(), accept.values.end(), double{value}) !=
               accept.values.end();
    default:
        return true;
    }
}

// Short settings are widened to int before they reach this overload, so both integer kinds share
// it.
bool Accepted(int value, const Accept& accept) {
    switch (accept.kind) {
    case Accept::Kind::Range:
        return InRange(value, accept);
    case Accept::Kind::Values:
        return std::find(accept.values.begin(), accept.values.end(), double(value)) !=
               accept.values.end();
    default:
        return true;
    }
}

// Number-only kinds such as Range or Values accept any text. Lengths are QString sizes, so with
// AtMostChars(64) a name of 65 characters is refused.
bool Accepted(const QString& value, const Accept& accept) {
    switch (accept.kind) {
    case Accept::Kind::Texts:
        return accept.texts.contains(value, Qt::CaseSensitive);
    case Accept::Kind::MaxChars:
        return static_cast<double>(value.size()) <= accept.high;
    case Accept::Kind::CharsRange:
        return static_cast<double>(value.size()) >= accept.low &&
               static_cast<double>(value.size()) <= accept.high;
    case Accept::Kind::NotBlank:
        return !TrimSpaces(value).isEmpty();
    default:
        return true;
    }
}

// Fills only the fields common to every kind; each row builder then sets the setting pointer and
// its default.
IniKey MakeKey(const QString& name, const QString& message, Accept accept, OnFailure onFailure) {
    IniKey key;
    key.name = name;
    key.message = message;
    key.accept = std::move(accept);
    key.onFailure = onFailure;
    return key;
}

} // namespace

// Returns a changed copy, so the same Accept can be reused without a condition. The condition is
// evaluated at read time, after the value has been stored.
Accept Accept::onlyWhen(std::function<bool()> condition) const {
    Accept copy = *this;
    copy.when = std::move(condition);
    return copy;
}

Accept Any() {
    return {};
}

Accept Between(double low, double high) {
    Accept accept;
    accept.kind = Accept::Kind::Range;
    accept.low = low;
    accept.high = high;
    return accept;
}

// Integers compare exactly once they are converted to double.
Accept OneOf(std::initializer_list<double> values) {
    Accept accept;
    accept.kind = Accept::Kind::Values;
    accept.values = values;
    return accept;
}

Accept OneOfTexts(std::initializer_list<const char*> texts) {
    Accept accept;
    accept.kind = Accept::Kind::Texts;
    for (const char* text : texts) {
        accept.texts.append(QLatin1String(text));
    }
    return accept;
}

// Only the upper bound is set, because the MaxChars check ignores low.
Accept AtMostChars(int count) {
    Accept accept;
    accept.kind = Accept::Kind::MaxChars;
    accept.high = count;
    return accept;
}

Accept CharsBetween(int low, int high) {
    Accept accept;
    accept.kind = Accept::Kind::CharsRange;
    accept.low = low;
    accept.high = high;
    return accept;
}

Accept NotBlank() {
    Accept accept;
    accept.kind = Accept::Kind::NotBlank;
    return accept;
}

// The default stays as text and goes through Val both when the key is read and when the row is
// repaired.
IniKey Number(const QString& name, float& setting, const QString& defaultText, Accept accept,
              const QString& message, OnFailure onFailure) {
    IniKey key = MakeKey(name, message, std::move(accept), onFailure);
    key.setting = &setting;
    key.defaultText = defaultText;
    return key;
}

IniKey Text(const QString& name, QString& setting, const QString& defaultText, Accept accept,
            const QString& message, OnFailure onFailure) {
    IniKey key = MakeKey(name, message, std::move(accept), onFailure);
    key.setting = &setting;
    key.defaultText = defaultText;
    return key;
}

IniKey Integer(const QString& name, short& setting, short defaultValue, Accept accept,
               const QString& message, OnFailure onFailure) {
    IniKey key = MakeKey(name, message, std::move(accept), onFailure);
    key.setting = &setting;
    key.defaultInteger = defaultValue;
    return key;
}

IniKey Long(const QString& name, int& setting, int defaultValue, Accept accept,
            const QString& message, OnFailure onFailure) {
    IniKey key = MakeKey(name, message, std::move(accept), onFailure);
    key.setting = &setting;
    key.defaultInteger = defaultValue;
    return key;
}

// A flag has no message and accepts anything, so it never warns or repairs.
IniKey Flag(const QString& name, bool& setting, bool defaultValue) {
    IniKey key = MakeKey(name, {}, Any(), UseDefault);
    key.setting = &setting;
    key.defaultInteger = defaultValue ? 1 : 0;
    return key;
}

// The raw integer default is kept for the profile read, so a default of 5 still yields true, and
// the value read is passed through the 16-bit check.
IniKey IntegerFlag(const QString& name, bool& setting, short defaultValue) {
    IniKey key = Flag(name, setting, defaultValue != 0);
    key.integerHeldAsFlag = true;
    key.defaultInteger = defaultValue;
    return key;
}

// Only a reference to the file is held, so the file must outlive the section.
IniSection::IniSection(const platform::ProfileFile& file, const char* section)
    : file_(file), section_(QLatin1String(section)) {}

QString IniSection::readText(const QString& key, const QString& defaultValue) const {
    return file_.readText(section_, key, defaultValue);
}

short IniSection::readInteger(const QString& key, short defaultValue) const {
    return CInt(file_.readInteger(section_, key, defaultValue));
}

// Static, so code without an IniSection can still report a key with the file's path.
void IniSection::warn(const QString& message) {
    ShowWarning(kTitle, message + Files().ConfigurationFile);
}

void IniSection::fail(const QString& message) {
    warn(message);
    EndProgram();
}

// The path is not appended here; the text must name the file itself.
void IniSection::failWithText(const QString& text) {
    ShowWarning(kTitle, text);
    EndProgram();
}

// The order matters, because a later row's onlyWhen condition may read settings filled by earlier
// rows.
void IniSection::read(std::initializer_list<IniKey> keys) const {
    for (const IniKey& key : keys) {
        read(key);
    }
}

void IniSection::read(const IniKey& key) const {
    // Read and store by kind; `accepted` checks the stored setting and
    // `repair` gives it the key's default.
    bool accepted = true;
    // Captures the key by reference; it is only called before this call returns, while the key is
    // still alive.
    std::function<void()> repair;
    std::visit(
        [&](auto* setting) {
            using T = std::remove_pointer_t<decltype(setting)>;
            if constexpr (std::is_same_v<T, float>) {
                // A missing key yields the default text. A key that is present but empty leaves
                // the previous value in place, and that value is what gets checked.
                const QString value = readText(key.name, key.defaultText);
                if (!value.isEmpty()) {
                    *setting = CSng(Val(value));
                }
                // The stored value is checked, not the text, so a missing key checks its own
                // default.
                accepted = Accepted(*setting, key.accept);
                repair = [&key, setting] { *setting = CSng(Val(key.defaultText)); };
            } else if constexpr (std::is_same_v<T, QString>) {
                const QString value = readText(key.name, key.defaultText);
                if (!value.isEmpty()) {
                    *setting = value;
                }
                accepted = Accepted(*setting, key.accept);
                repair = [&key, setting] { *setting = key.defaultText; };
            } else if constexpr (std::is_same_v<T, short>) {
                *setting = CInt(file_.readInteger(section_, key.name, key.defaultInteger));
                // The short is widened so the int overload of Accepted applies.
                accepted = Accepted(int{*setting}, key.accept);
                repair = [&key, setting] { *setting = static_cast<short>(key.defaultInteger); };
            } else if constexpr (std::is_same_v<T, int>) {
                *setting = file_.readInteger(section_, key.name, key.defaultInteger);
                accepted = Accepted(*setting, key.accept);
                repair = [&key, setting] { *setting = key.defaultInteger; };
            } else {
                // Flags set no repair and leave accepted true, so the steps after the visit return
                // at once.
                int value = file_.readInteger(section_, key.name, key.defaultInteger);
                if (key.integerHeldAsFlag) {
                    value = CInt(value);
                }
                *setting = value != 0;
            }
        },
        key.setting);
    // A row whose condition currently fails is not checked at all, whatever its value.
    if (accepted || (key.accept.when && !key.accept.when())) {
        return;
    }
    warn(key.message);
    // The warning has already been shown, so ending the program never leaves a refused value
    // silent.
    if (key.onFailure == OnFailure::EndProgram) {
        EndProgram();
    }
    // With UseDefault the setting takes the row's default, and reading goes on with the next key.
    repair();
}
