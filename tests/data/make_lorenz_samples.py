#!/usr/bin/env python3
"""Writes Quorl50Volt.txt: a measured-looking signal for state recovery, made from the x
coordinate of a Lorenz run (sigma 10, rho 28, beta 8/3) sampled every 0.1 time units after the
start-up has died away, divided by 5 (the plot multiplies it back), 501 samples.

    python3 tests/data/make_lorenz_samples.py > tests/data/Quorl50Volt.txt
"""


def rates(x, y, z):
    return 10 * (y - x), 28 * x - x * z - y, x * y - 8 / 3 * z


def step(s, h):
    k1 = rates(*s)
    k2 = rates(*(a + h / 2 * k for a, k in zip(s, k1)))
    k3 = rates(*(a + h / 2 * k for a, k in zip(s, k2)))
    k4 = rates(*(a + h * k for a, k in zip(s, k3)))
    return tuple(a + h / 6 * (p + 2 * q + 2 * r + w) for a, p, q, r, w in zip(s, k1, k2, k3, k4))


state, h = (1.0, 1.0, 20.0), 0.001
for _ in range(10000):  # 10 time units of transient
    state = step(state, h)
for i in range(501):
    print(f"{state[0] / 5:.6f}")
    for _ in range(100):
        state = step(state, h)
