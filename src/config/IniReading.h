#pragma once
// How a key of the configuration file is read, checked and repaired.
//
// A section is read as a table of its keys in read order; each row names the
// key, the setting it fills, its kind, its default, the values it accepts,
// the message shown when the value is refused and what follows the message:
// the key's default, or the end of the program. Reading a row:
// - number and text: the profile text (at most 254 characters; the default
//   text when the key is missing); a non-empty value replaces the setting
//   (a number through Val), an empty one leaves it as it was;
// - integer: the profile integer, which must fit in 16 bits (an overflow
//   failure otherwise); long: the same in 32 bits; flag: true when nonzero;
// - then the check; a refused value shows the key's message followed by the
//   configuration file's path (exclamation icon, title "InitINI").

#include "platform/ProfileFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

enum class OnFailure { UseDefault, EndProgram };
inline constexpr OnFailure UseDefault = OnFailure::UseDefault;
inline constexpr OnFailure EndsProgram = OnFailure::EndProgram;

// The values a key accepts. Number bounds are compared in single precision,
// so a value written exactly as a bound is accepted.
struct Accept {
    enum class Kind { Any, Range, Values, Texts, MaxChars, CharsRange, NotBlank };
    Kind kind = Kind::Any;
    double low = 0;
    double high = 0;
    std::vector<double> values;
    QStringList texts;
    // When set, the check is made only while this holds.
    std::function<bool()> when;

    Accept onlyWhen(std::function<bool()> condition) const;
};

Accept Any();
Accept Between(double low, double high);                     // inclusive bounds
Accept OneOf(std::initializer_list<double> values);          // exactly one of these numbers
Accept OneOfTexts(std::initializer_list<const char*> texts); // exactly, letter case counts
Accept AtMostChars(int count);
Accept CharsBetween(int low, int high);
Accept NotBlank(); // not empty once trimmed of spaces

struct IniKey {
    QString name;
    std::variant<float*, QString*, short*, int*, bool*> setting;
    bool integerHeldAsFlag = false;
    QString defaultText;    // number and text keys
    int defaultInteger = 0; // integer, long and flag keys
    Accept accept;
    QString message;
    OnFailure onFailure = OnFailure::UseDefault;
};

IniKey Number(const QString& name, float& setting, const QString& defaultText,
              Accept accept = Any(), const QString& message = {}, OnFailure onFailure = UseDefault);
IniKey Text(const QString& name, QString& setting, const QString& defaultText,
            Accept accept = Any(), const QString& message = {}, OnFailure onFailure = UseDefault);
IniKey Integer(const QString& name, short& setting, short defaultValue, Accept accept = Any(),
               const QString& message = {}, OnFailure onFailure = UseDefault);
IniKey Long(const QString& name, int& setting, int defaultValue, Accept accept = Any(),
            const QString& message = {}, OnFailure onFailure = UseDefault);
IniKey Flag(const QString& name, bool& setting, bool defaultValue);
// An integer key whose setting holds only whether it is nonzero.
IniKey IntegerFlag(const QString& name, bool& setting, short defaultValue);

// One section of the configuration file.
class IniSection {
public:
    IniSection(const platform::ProfileFile& file, const char* section);

    // Reads the keys in order.
    void read(std::initializer_list<IniKey> keys) const;
    void read(const IniKey& key) const;

    // The raw profile reads, for the few keys with steps of their own.
    QString readText(const QString& key, const QString& defaultValue) const;
    short readInteger(const QString& key, short defaultValue) const; // 16-bit checked

    // `message` followed by the configuration file's path, exclamation icon,
    // title "InitINI".
    static void warn(const QString& message);
    // The same, then the end of the program.
    [[noreturn]] static void fail(const QString& message);
    // A message that names the configuration file itself, then the end of
    // the program.
    [[noreturn]] static void failWithText(const QString& text);

private:
    const platform::ProfileFile& file_;
    QString section_;
};

// Every section, in the order below: later checks and defaults use settings
// read before them.
void ReadConfiguration(const platform::ProfileFile& file);

// Each section's table.
void ReadGeneralSection(const platform::ProfileFile& file);
void ReadSoftwareSection(const platform::ProfileFile& file);
void ReadHardwareSection(const platform::ProfileFile& file);
void ReadImageSection(const platform::ProfileFile& file);
void ReadFaradaySection(const platform::ProfileFile& file);
void ReadCountingSection(const platform::ProfileFile& file);
void ReadPHASection(const platform::ProfileFile& file);
void ReadPlotSection(const platform::ProfileFile& file);
void ReadStandardsSection(const platform::ProfileFile& file);
void ReadSerialSection(const platform::ProfileFile& file);
