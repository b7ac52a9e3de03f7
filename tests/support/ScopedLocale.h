#pragma once
// The C library's locale set for a scope, the locale before it coming back
// at its end. Qt sets it from the user's environment when an application
// starts, so a test that needs a given one sets it itself.

#include <clocale>
#include <cstring>
#include <initializer_list>
#include <string>

class ScopedLocale
{
public:
    // The first of `names` this machine has, for every category.
    explicit ScopedLocale(std::initializer_list<const char *> names) : m_before(std::setlocale(LC_ALL, nullptr))
    {
        for (const char *name : names)
            if (std::setlocale(LC_ALL, name)) {
                m_name = name;
                break;
            }
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_before.c_str()); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

    // The locale set; empty where the machine has none of them.
    const std::string &name() const { return m_name; }

private:
    std::string m_before;
    std::string m_name;
};

// The locale of an Italian or a German user, whose decimal separator is a
// comma; scripts/setup.sh makes both.
class ScopedCommaLocale : public ScopedLocale
{
public:
    ScopedCommaLocale() : ScopedLocale({"it_IT.UTF-8", "de_DE.UTF-8"}) {}
};

// The system's text of an error number in the C locale, as a program that
// never sets its locale (tovira_regsvr) writes it.
inline std::string cLocaleErrorText(int error)
{
    const ScopedLocale c({"C"});
    return std::strerror(error);
}
