#pragma once
// The text form of a 32-bit float as the game shows it (balances, prices, log lines).
#include <string>

// The shortest decimal text that reads back as the same float: 10 -> "10", 99.5 -> "99.5",
// 0.1f -> "0.1". Magnitudes from 1e15 up and below 1e-5 use E notation ("3.4028235E+38",
// "1E-06"); NaN and the infinities read "NaN", "Infinity" and "-Infinity".
std::string FloatToText(float value);
