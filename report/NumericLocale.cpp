#include "report/NumericLocale.h"

#include <clocale>
#include <new>

namespace vorek {

#ifdef Q_OS_UNIX

CNumericLocale::CNumericLocale() {
    // This thread's locale as it is (the global one, unless the thread has its own), with the C
    // numbers.
    const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (current == static_cast<locale_t>(nullptr))
        throw std::bad_alloc();
    numeric_ = newlocale(LC_NUMERIC_MASK, "C", current);
    if (numeric_ == static_cast<locale_t>(nullptr)) {
        freelocale(current);
        throw std::bad_alloc();
    }
    previous_ = uselocale(numeric_);
}

CNumericLocale::~CNumericLocale() {
    uselocale(previous_);
    freelocale(numeric_);
}

#else

CNumericLocale::CNumericLocale()
    : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    // The thread starts from a copy of the global locale.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    previous_ = numeric != nullptr ? numeric : "C";
    std::setlocale(LC_NUMERIC, "C");
}

CNumericLocale::~CNumericLocale() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    _configthreadlocale(previousMode_);
}

#endif

} // namespace vorek
