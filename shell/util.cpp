#include "shell/util.h"

#include <sstream>

// Each character counts (code - 48) times its place value, whatever it is.
// The running sum is kept in 64 bits so that long words cannot overflow;
// the result is then cut to int. Places past 10^12 add nothing, so only the
// last 13 characters are looked at.
int sti(const std::string& s)
{
    bool negative = !s.empty() && s[0] == '-';
    long long n = (long long)s.size();
    long long sum = 0;
    long long place = 1;
    for (long long i = n - 1; i >= (negative ? 1 : 0) && place <= 1000000000000LL; i--) {
        signed char c = (signed char)s[i];
        sum += (long long)(c - 48) * place;
        place *= 10;
    }
    if (negative)
        sum = -sum;
    return (int)(unsigned int)(unsigned long long)sum;
}

void setstring(std::string& s, const char* text)
{
    if (s.capacity() > longtext)
        std::string(text).swap(s);
    else
        s = text;
}

bool inbox(int x1, int y1, int x2, int y2, int px, int py)
{
    return x1 <= px && px < x2 && y1 <= py && py < y2;
}

double diff(double a, double b)
{
    if (a > b)
        return a - b;
    if (b > a)
        return b - a;
    return 0.0;
}

int backwards(int dir)
{
    switch (dir) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    }
    return -1;
}

std::string its(int n)
{
    std::ostringstream out;
    out << n;
    return out.str();
}
