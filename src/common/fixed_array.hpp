// Fixed-size arrays indexed from 1, as every table of the engine is.
// Storage of an Array is column-major, so the first index varies fastest; a
// CurveArray keeps the last index fastest, so that the points of one curve
// lie together and a run that fills one curve writes a few pages, not one
// page a point. With QUARN_BOUNDS_CHECKS an index outside its range aborts
// with the place named; without it an access is a plain offset.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace quarn {

[[noreturn]] inline void Bounds_Failure(long index, long extent, int dim) {
    std::fprintf(stderr, "quarn: table index %ld outside 1..%ld (dimension %d)\n",
                 index, extent, dim);
    std::abort();
}

enum class Layout { FirstFastest, LastFastest };

template <Layout L, class T, int... Dims>
class IndexedArray {
    static_assert(sizeof...(Dims) >= 1 && sizeof...(Dims) <= 3, "one to three dimensions");
    static_assert(((Dims > 0) && ...), "extents are positive");

    static constexpr int kExt[] = {Dims...};
    static constexpr std::size_t kSize = (std::size_t(Dims) * ...);

public:
    static constexpr int Rank = sizeof...(Dims);

    static constexpr int extent(int dim) { return kExt[dim - 1]; }
    static constexpr std::size_t size() { return kSize; }

    template <class... Ix>
    T& operator()(Ix... ix) {
        static_assert(sizeof...(Ix) == Rank, "one index per dimension");
        return data_[offset(static_cast<long>(ix)...)];
    }
    template <class... Ix>
    const T& operator()(Ix... ix) const {
        static_assert(sizeof...(Ix) == Rank, "one index per dimension");
        return data_[offset(static_cast<long>(ix)...)];
    }

    // Set every element.
    void fill(const T& v) {
        for (auto& e : data_) e = v;
    }

    T* begin() { return data_; }
    T* end() { return data_ + kSize; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + kSize; }

private:
    static long check(long i, int dim) {
#if QUARN_BOUNDS_CHECKS
        if (i < 1 || i > kExt[dim]) Bounds_Failure(i, kExt[dim], dim + 1);
#else
        (void)dim;
#endif
        return i - 1;
    }
    static std::size_t offset(long i) { return std::size_t(check(i, 0)); }
    static std::size_t offset(long i, long j) {
        if constexpr (L == Layout::FirstFastest)
            return std::size_t(check(i, 0) + long(kExt[0]) * check(j, 1));
        else
            return std::size_t(check(i, 0) * long(kExt[1]) + check(j, 1));
    }
    static std::size_t offset(long i, long j, long k) {
        if constexpr (L == Layout::FirstFastest)
            return std::size_t(check(i, 0) +
                               long(kExt[0]) * (check(j, 1) + long(kExt[1]) * check(k, 2)));
        else
            return std::size_t((check(i, 0) * long(kExt[1]) + check(j, 1)) * long(kExt[2]) +
                               check(k, 2));
    }

    T data_[kSize]{};
};

template <class T, int... Dims>
using Array = IndexedArray<Layout::FirstFastest, T, Dims...>;

template <class T, int... Dims>
using CurveArray = IndexedArray<Layout::LastFastest, T, Dims...>;

} // namespace quarn
