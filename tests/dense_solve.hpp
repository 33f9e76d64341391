// Linear systems solved by Gauss elimination with partial pivoting, for
// reference solutions in tests: the constants of a closed-form beam from its
// end conditions, or a pile's finite-difference equations written out in
// full. Independent of the engine's solver on purpose.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace quarn::test {

// Solves a x = b (a and b are overwritten) and leaves the sign of det(a) in
// `sign`; a singular system gives sign 0 and a zero solution.
inline std::vector<double> Solve_Dense(std::vector<std::vector<double>>& a, std::vector<double>& b, int& sign) {
    const int n = int(b.size());
    sign = 1;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (p != c) {
            std::swap(a[p], a[c]);
            std::swap(b[p], b[c]);
            sign = -sign;
        }
        if (a[c][c] == 0.0) {
            sign = 0;
            return std::vector<double>(n, 0.0);
        }
        if (a[c][c] < 0.0) sign = -sign;
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            if (f == 0.0) continue;
            for (int j = c; j < n; ++j) a[r][j] -= f * a[c][j];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int j = r + 1; j < n; ++j) s -= a[r][j] * x[j];
        x[r] = s / a[r][r];
    }
    return x;
}

// A 4 x 4 system: a holds it with its right-hand side as the fifth column;
// c receives the solution.
inline void Solve_Dense_4(double a[4][5], double c[4]) {
    std::vector<std::vector<double>> m(4, std::vector<double>(4));
    std::vector<double> b(4);
    for (int r = 0; r < 4; ++r) {
        for (int j = 0; j < 4; ++j) m[r][j] = a[r][j];
        b[r] = a[r][4];
    }
    int sign = 0;
    const std::vector<double> x = Solve_Dense(m, b, sign);
    for (int k = 0; k < 4; ++k) c[k] = x[k];
}

} // namespace quarn::test
