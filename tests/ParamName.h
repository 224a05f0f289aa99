#pragma once
// Names a parameterised test after its case's `name`, in the letters, digits and underscores
// GoogleTest allows, so that ctest lists the same names on every run.

#include <cctype>
#include <string>

namespace vorek::testing {

struct ParamName {
    template <class Info> std::string operator()(const Info& info) const {
        std::string name;
        for (const char* p = info.param.name; *p != 0; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

} // namespace vorek::testing
