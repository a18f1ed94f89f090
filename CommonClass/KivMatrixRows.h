#pragma once

#include <cstddef>

// Steps of the affine maps on an N x N matrix in the row-vector convention (a point is [p 1] * m). Each step
// multiplies the matrix from the right, so it acts on every row alike.

template <std::size_t N>
void KivSetIdentity(double (&m)[N][N])
{
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

// Translation: coordinate column k gains the last column times offset[k].
template <std::size_t N>
void KivTranslateRows(double (&m)[N][N], const double (&offset)[N - 1])
{
    for (auto& row : m)
        for (std::size_t k = 0; k + 1 < N; ++k) row[k] += row[N - 1] * offset[k];
}

// Rotation in the plane of columns i and j, turning i towards j: row[i] <- row[i] c - row[j] s,
// row[j] <- row[j] c + row[i] s, both from the old values.
template <std::size_t N>
void KivRotateColumns(double (&m)[N][N], std::size_t i, std::size_t j, double c, double s)
{
    for (auto& row : m) {
        const double mi = row[i];
        const double mj = row[j];
        row[i] = mi * c - mj * s;
        row[j] = mj * c + mi * s;
    }
}
