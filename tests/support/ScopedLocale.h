#pragma once
// Puts the process under a desktop locale for one test, the way a user's
// session does: the C library's locale (strtod, printf, ...) and Qt's default
// locale both follow it. The previous locale comes back at the end of the
// scope. A locale that is not installed fails the test (it never skips): the
// test machines generate de_DE.UTF-8.

#include <QLocale>

#include <string>

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string savedCLocale_;
    QLocale savedQtLocale_;
};

// A locale whose decimal separator is a comma.
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";
