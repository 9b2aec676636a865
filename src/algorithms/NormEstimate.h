#pragma once
// The 1-norm of a linear map known only through its products with vectors:
// the estimator of Hager as Higham refined it (LAPACK's xLACN2). A few
// products with the map and its adjoint, so O(n²) for a map given by factors
// already made (an inverse through triangular solves, a residual through
// matrix-vector products). The estimate is a lower bound, in practice within
// a factor of 3 of the norm; exact when the map takes one input.

#include <cstdint>
#include <functional>

#include "algorithms/DenseMatrix.h"

// A linear map applied to one vector (an n x 1 dense matrix).
using CLinearMap = std::function<CDenseMatrix(const CDenseMatrix&)>;

// ‖map‖₁ for a map from inputs-vectors; adjoint is its conjugate transpose.
// NaN when a product is NaN, infinity when one overflows.
double EstimateNorm1(std::uint32_t inputs, const CLinearMap& map, const CLinearMap& adjoint);
