// [Serial]: the serial port of the instrument link.

#include "config/IniReading.h"
#include "config/Settings.h"

void ReadSerialSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Serial");
    SerialSettings& s = Settings().Serial;
    // clang-format off
    ini.read({
        Integer("Port",        s.Port,        1, Between(1, 4), "Serial Port is out of range in "),
        Integer("HandShaking", s.HandShaking, 1, Between(0, 3), "Serial HandShaking is out of range in "),
    });
    // The TRACOR interface must be told explicitly to use no handshaking.
    if (Settings().Hardware.InterfaceType == 4 && s.HandShaking != 0) {
        // This check sits between the two reads because it needs the HandShaking value just stored
        // and InterfaceType from [Hardware]. Example: interface type 4 with no HandShaking key
        // gets the default 1 and fails.
        IniSection::fail(QStringLiteral("TRACOR interface requires no serial port handshaking in "));
    }
    // Baud is held in a short, which the range 110 to 19200 fits. Parity must be one of the five
    // letters listed.
    ini.read({
        Integer("Baud",        s.Baud,        9600, Between(110, 19200),                 "Serial Baud is out of range in "),
        Text   ("Parity",      s.Parity,      "N",  OneOfTexts({"E", "M", "N", "O", "S"}), "Serial Parity out of range in "),
        Integer("DataBits",    s.DataBits,    8,    Between(4, 8),                       "Serial DataBits is out of range in "),
        Integer("StopBits",    s.StopBits,    1,    Between(1, 2),                       "Serial StopBits is out of range in "),
    });
    // clang-format on
}
