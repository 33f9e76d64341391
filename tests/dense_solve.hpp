// A 4 x 4 linear system solved by Gauss elimination with partial pivoting:
// the four constants of a closed-form beam solution from its four end
// conditions. Independent of the engine's solver on purpose.
#pragma once

#include <cmath>
#include <utility>

namespace quarn::test {

// a holds the system with its right-hand side as the fifth column; it is
// overwritten. c receives the solution.
inline void Solve_Dense_4(double a[4][5], double c[4]) {
    for (int k = 0; k < 4; ++k) {
        int piv = k;
        for (int r = k + 1; r < 4; ++r)
            if (std::fabs(a[r][k]) > std::fabs(a[piv][k])) piv = r;
        for (int col = 0; col < 5; ++col) std::swap(a[k][col], a[piv][col]);
        for (int r = k + 1; r < 4; ++r) {
            const double f = a[r][k] / a[k][k];
            for (int col = k; col < 5; ++col) a[r][col] -= f * a[k][col];
        }
    }
    for (int k = 3; k >= 0; --k) {
        double s = a[k][4];
        for (int j = k + 1; j < 4; ++j) s -= a[k][j] * c[j];
        c[k] = s / a[k][k];
    }
}

} // namespace quarn::test
