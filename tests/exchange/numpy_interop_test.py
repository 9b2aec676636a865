#!/usr/bin/env python3
"""Round trips between korvanel-cli and numpy: .npy in both element orders and
format versions 1 to 3, .npz archives both ways, and complex text that
numpy.loadtxt reads and numpy.savetxt writes; with pandas, its CSV files with
and without the index column and its complex text; with scipy, Matrix
Market. Every element is compared by its bits. Exits 77 (skipped) when numpy
is not installed; the pandas and scipy parts say so when they are skipped.

Usage: numpy_interop_test.py KORVANEL_CLI"""
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
except ImportError:
    print("numpy is not installed: the numpy round trips are skipped")
    sys.exit(77)

CLI = sys.argv[1]
failures = []
passed = 0


def run(*args):
    done = subprocess.run([CLI, "-q", *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"korvanel-cli {' '.join(args)}: {done.stderr.strip()}")
    return done


def same_bits(name, got, want):
    got = np.asarray(got)
    want = np.asarray(want)
    ok = got.shape == want.shape and got.dtype == want.dtype and \
        got.tobytes(order="C") == want.tobytes(order="C")
    global passed
    if ok:
        passed += 1
    else:
        failures.append(f"{name}: {got.dtype}{got.shape} differs from {want.dtype}{want.shape}")
    print(("ok   " if ok else "FAIL ") + name)


def check(name, action):
    try:
        action()
    except AssertionError as error:
        failures.append(f"{name}: {error}")
        print("FAIL " + name)


def awkward(shape, complex_values, seed):
    """Random doubles over the whole range with zeros of both signs,
    subnormals, infinities and a NaN mixed in."""
    rng = np.random.default_rng(seed)
    def part():
        x = rng.standard_normal(shape) * 10.0 ** rng.integers(-300, 300, shape)
        flat = x.reshape(-1)
        specials = [-0.0, 5e-324, np.inf, -np.inf, np.nan, 0.1, 1.7976931348623157e308]
        for k, value in enumerate(specials[: flat.size]):
            flat[(k * 7) % flat.size] = value
        return x
    if not complex_values:
        return part()
    values = np.empty(shape, dtype=complex)
    values.real, values.imag = part(), part()
    return values


with tempfile.TemporaryDirectory() as folder:
    path = lambda name: os.path.join(folder, name)

    # numpy writes, korvanel reads and writes back, numpy compares the bits.
    for name, array in [
        ("real C order", awkward((5, 3), False, 1)),
        ("complex C order", awkward((4, 6), True, 2)),
        ("real Fortran order", np.asfortranarray(awkward((3, 7), False, 3))),
        ("complex Fortran order", np.asfortranarray(awkward((6, 2), True, 4))),
        ("big-endian real", awkward((2, 2), False, 5).astype(">f8")),
    ]:
        def trip(array=array, name=name):
            np.save(path("in.npy"), array)
            run("--import", "A=" + path("in.npy"), "-e", "A", "--export", "A=" + path("out.npy"))
            same_bits("npy " + name, np.load(path("out.npy")), array.astype(array.dtype.newbyteorder("<")))
        check("npy " + name, trip)

    for version in [(1, 0), (2, 0), (3, 0)]:
        def versioned(version=version):
            array = awkward((3, 3), True, 6)
            with open(path("v.npy"), "wb") as out:
                np.lib.format.write_array(out, array, version=version)
            run("--import", "A=" + path("v.npy"), "-e", "A", "--export", "A=" + path("v-out.npy"))
            same_bits(f"npy format version {version[0]}", np.load(path("v-out.npy")), array)
        check(f"npy format version {version}", versioned)

    # A whole workspace: numpy.load(ws)["A"] is register A.
    def workspace():
        a, b = awkward((4, 4), False, 7), awkward((2, 5), True, 8)
        np.savez(path("in.npz"), A=a, B=b, notes=np.arange(3))
        with open(path("script"), "w") as out:
            out.write(f":import all {path('in.npz')}\n:export all {path('ws.npz')}\n")
        run("-f", path("script"))
        with np.load(path("ws.npz")) as ws:
            same_bits("npz register A", ws["A"], a)
            same_bits("npz register B", ws["B"], b)
            if len([name for name in ws.files if len(name) == 1]) != 25:
                failures.append("npz: not every register was written: " + ",".join(ws.files))
    check("npz workspace", workspace)

    def single_npz():
        a = awkward((3, 2), True, 9)
        np.savez_compressed(path("one.npz"), a)
        run("--import", "C=" + path("one.npz"), "-e", "C", "--export", "C=" + path("c.npz"))
        with np.load(path("c.npz")) as archive:
            same_bits("npz of one array, compressed", archive["C"], a)
    check("npz of one array", single_npz)

    # Text: numpy.loadtxt(dtype=complex) reads --complex-format j; savetxt's
    # own text reads back here. Finite values: text has no NaN payloads.
    def text():
        array = np.random.default_rng(10).standard_normal((4, 3)) * (1 + 1j)
        array[0, 0] = complex(-0.0, -2.5e-300)
        np.save(path("t.npy"), array)
        run("--import", "A=" + path("t.npy"), "-e", "A", "--complex-format", "j",
            "--export", "A=" + path("t.csv"))
        same_bits("loadtxt of --complex-format j",
                  np.loadtxt(path("t.csv"), dtype=complex, delimiter=","), array)
        np.savetxt(path("s.csv"), array, delimiter=",")
        run("--import", "A=" + path("s.csv"), "-e", "A", "--export", "A=" + path("s.npy"))
        same_bits("savetxt complex text", np.load(path("s.npy")), array)
    check("complex text", text)

    # pandas' CSV: the column numbers as a header, the index column, and its
    # complex text; and what is exported with --complex-format j read back.
    try:
        import pandas as pd
    except ImportError:
        pd = None
        print("pandas is not installed: the pandas round trips are skipped")
    if pd is not None:
        def frames():
            real = np.random.default_rng(11).standard_normal((5, 3))
            frame = pd.DataFrame(real)
            frame.to_csv(path("noindex.csv"), index=False)
            frame.to_csv(path("index.csv"))
            for name in ["noindex.csv", "index.csv"]:
                run("--import", "A=" + path(name), "-e", "A", "--export", "A=" + path("f.npy"))
                same_bits("pandas to_csv " + name, np.load(path("f.npy")), real)
            cplx = awkward((3, 2), True, 12)
            cplx[np.isnan(cplx.real) | np.isinf(cplx.real) | np.isnan(cplx.imag) | np.isinf(cplx.imag)] = 1 - 2j
            pd.DataFrame(cplx).to_csv(path("complex.csv"), index=False)
            run("--import", "A=" + path("complex.csv"), "-e", "A", "--export", "A=" + path("c.npy"))
            same_bits("pandas complex text", np.load(path("c.npy")), cplx)
            run("--import", "A=" + path("c.npy"), "-e", "A", "--complex-format", "j",
                "--export", "A=" + path("back.csv"))
            read = pd.read_csv(path("back.csv"), header=None).applymap(complex).to_numpy()
            same_bits("pandas reads --complex-format j", read, cplx)
        check("pandas", frames)

    try:
        import scipy.io
    except ImportError:
        scipy = None
        print("scipy is not installed: the Matrix Market round trips through scipy are skipped")
    if scipy is not None:
        def market():
            array = np.random.default_rng(13).standard_normal((4, 3)) * (1 + 0.5j)
            scipy.io.mmwrite(path("s.mtx"), array, precision=17)
            run("--import", "A=" + path("s.mtx"), "-e", "A", "--export", "A=" + path("s.mm"))
            same_bits("scipy Matrix Market", scipy.io.mmread(path("s.mm")), array)
        check("scipy", market)

if failures:
    print("\n".join(failures))
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
