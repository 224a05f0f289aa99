#pragma once
// Numbers that the C library formats come out in the C locale's form ("9.7", never "9,7") on this
// thread while an instance lives, whatever locale the program runs in: for a library that writes
// a file's numbers with printf (libxlsxwriter). Other threads, and this thread's other locale
// categories (its texts' encoding, its messages), are left as they are.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <locale.h>
#endif

#include <string>

namespace vorek {

class CNumericLocale {
public:
    // Throws std::bad_alloc when the system cannot make the locale.
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
#ifdef Q_OS_UNIX
    locale_t numeric_;
    locale_t previous_;
#else
    int previousMode_;
    std::string previous_;
#endif
};

} // namespace vorek
