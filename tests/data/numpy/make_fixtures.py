#!/usr/bin/env python3
"""Writes the numpy fixtures of tests/exchange/NumpyFiles_test.cpp; run in
this folder with Debian 12's python3-numpy (1.24): python3 make_fixtures.py"""
import numpy as np

real = np.array([[1.5, -2.0, 0.25], [4.0, 5e-324, -0.0]])
cplx = np.asfortranarray(np.array([[1 + 2j, -3.5j], [0.5 - 0j, 7 + 8j]]))
np.save("real_c.npy", real)
np.save("complex_f.npy", cplx)
with open("real_v3.npy", "wb") as out:
    np.lib.format.write_array(out, np.array([[1.0, 2.0], [3.0, 4.0]]), version=(3, 0))
np.save("int64.npy", np.arange(4).reshape(2, 2))
np.save("three_d.npy", np.zeros((2, 2, 2)))
np.save("vector.npy", np.array([1.0, 2.0, 3.0]))
np.savez("arrays.npz", A=real, B=cplx)
np.savetxt("savetxt_complex.txt", cplx)
