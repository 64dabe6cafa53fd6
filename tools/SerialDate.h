#pragma once

// Dates as the host stores them: days since 1899-12-30 (proleptic Gregorian calendar).

#include <cstdint>
#include <string>

namespace kanvelion {

struct CivilDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

CivilDate civilFromSerial(int64_t serial);
int64_t serialFromCivil(int year, int month, int day);

// A currency amount (units of 1/10000) in plain decimals: "1.25", "-0.0005", "3".
std::string currencyDigits(int64_t tenThousandths);

}  // namespace kanvelion
