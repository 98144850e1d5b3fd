/*
 * The C locale's name is copied at once, since setlocale may overwrite its returned string, and
 * savedQtLocale_ takes Qt's default at construction; the destructor restores both.
 */
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>

ScopedLocale::ScopedLocale(const char* name) : savedCLocale_(std::setlocale(LC_ALL, nullptr)) {
    if (std::setlocale(LC_ALL, name) == nullptr) {
        ADD_FAILURE() << "the locale " << name << " is not installed (generate it with locale-gen)";
        return;
    }
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, savedCLocale_.c_str());
    QLocale::setDefault(savedQtLocale_);
}
